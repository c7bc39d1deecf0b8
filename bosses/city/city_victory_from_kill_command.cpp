/*
 * Stages the boss's finishing scene and waits for both actors to end it. ExecuteActual lines them
 * up, switches the camera and starts the character's and the boss's animations, whose completion
 * events set one flag each. Once both flags are set, a short wait leads to the game-over display.
 * Punch events from the animation relay shake the camera but don't affect completion.
 */
#include "bosses/city/city_victory_from_kill_command.hpp"

#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "bosses/city/city_boss_event_actions.hpp"
#include "bosses/common/boss_command_actions.hpp"
#include "platform/tween/tween.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

void CityVictoryFromKillCommand::ExecuteActual() {
    BossBaseVictoryFromKillCommand::ExecuteActual();
    namespace tw = platform::tween;
    kvo::zeph::Boss* boss = Boss();
    if (kvo::zeph::GameDataManager* registry = GameDataManager()) m_Character = registry->Character;
    kvo::zeph::Character* character = m_Character.get();
    if (!boss || !character) return;
    Orient(0.0f, 1.0f, tw::Ease::InOutQuad);
    Move(BOSS_OFFSET_TO_SYNC_ANIMATIONS, BOSS_SYNC_SPEED, tw::Ease::InOutQuad);
    // A sequence still running from an earlier execution would compete for the character's X
    // position.
    if (m_CharacterMoveSequence.isActive()) DeltaTimeManager::DisposeSequence(m_CharacterMoveSequence);
    // The tween callbacks hold their own Ref and test it on each call, so they don't rely on the
    // raw pointer staying valid.
    platform::Ref<kvo::zeph::Character> ref = m_Character;
    tw::Sequence sequence = tw::sequence();
    sequence.append(tw::to([ref] { return ref ? ref->VirtualPositionX() : 0.0f; },
                           [ref](float x) {
                               if (kvo::zeph::Character* c = ref.get()) c->SetVirtualPositionX(x);
                           },
                           0.0f, SLOW_TO_HALT_DURATION)
                        .ease(tw::Ease::InOutQuad));
    // Dropping the finished handle leaves DisposeSelf nothing to stop.
    sequence.target(this).onComplete([this] { m_CharacterMoveSequence = {}; });
    m_CharacterMoveSequence = sequence;
    DeltaTimeManager::RegisterSequence(m_CharacterMoveSequence);
    BossCommandActions::TransitionCamera(CameraMode::CHARACTER_DEATH_BY_BOSS, boss);
    // Subscribed before DeathByBoss, so a completion raised during that call is still heard.
    character->OnDeathByBossComplete.add(this, &CityVictoryFromKillCommand::HandleCharacterComplete);
    character->DeathByBoss(CHARACTER_DEATH_TRIGGER);
    // DeathByBoss can lead to this command's disposal. Going on would add boss handlers after
    // Unsubscribe has already run.
    if (IsDisposed()) return;
    boss->OnCharacterDeathByBossComplete.add(this, &CityVictoryFromKillCommand::HandleBossComplete);
    // The cast gives null when the boss's events are of another type; the scene then plays without
    // shakes.
    m_Relay = dynamic_cast<CityBossEventActions*>(boss->AnimationEvents());
    if (CityBossEventActions* relay = m_Relay.get())
        relay->OnBossPunch.add(this, &CityVictoryFromKillCommand::HandleBossPunch);
    boss->CharacterDeathByBoss();
}

void CityVictoryFromKillCommand::HandleBossPunch() {
    if (CameraRig* camera = BossCommandActions::RunCameraRig())
        camera->ShakeOnce(CameraRig::ShakeIntensity::WEAK, 1.0f);
}

void CityVictoryFromKillCommand::HandleCharacterComplete() {
    m_IsCharacterComplete = true;
    CheckCompletion();
}

void CityVictoryFromKillCommand::HandleBossComplete() {
    m_IsBossComplete = true;
    CheckCompletion();
}

void CityVictoryFromKillCommand::CheckCompletion() {
    // The two completions may arrive in either order; the first one returns here and the second
    // starts the 0.5 delay.
    if (!m_IsCharacterComplete || !m_IsBossComplete) return;
    Wait(CARDS_DELAY, [this] { ShowGameOver(); });
}

void CityVictoryFromKillCommand::Unsubscribe() {
    if (kvo::zeph::Character* character = m_Character.get())
        character->OnDeathByBossComplete.remove(this, &CityVictoryFromKillCommand::HandleCharacterComplete);
    if (kvo::zeph::Boss* boss = Boss())
        boss->OnCharacterDeathByBossComplete.remove(this, &CityVictoryFromKillCommand::HandleBossComplete);
    if (CityBossEventActions* relay = m_Relay.get())
        relay->OnBossPunch.remove(this, &CityVictoryFromKillCommand::HandleBossPunch);
}

void CityVictoryFromKillCommand::DisposeSelf() {
    // The sequence is stopped first because its completion callback captures this. Unsubscribe
    // comes before the references are cleared, since it reaches the character and the relay
    // through them.
    if (m_CharacterMoveSequence.isActive()) DeltaTimeManager::DisposeSequence(m_CharacterMoveSequence);
    m_CharacterMoveSequence = {};
    Unsubscribe();
    m_Character = nullptr;
    m_Relay = nullptr;
    BossBaseVictoryFromKillCommand::DisposeSelf();
}

}  // namespace kvo::zeph
