/*
 * Stages the scene after a boss has killed the character, from a Staging that sets its timing and
 * options. ExecuteActual moves the boss and slides the character to X 0, and TriggerKillAnimations
 * starts both kill animations, either along with the slide or at its end. Each animation reports
 * back through its own event and flag; when both flags are set, a short wait leads to the
 * game-over display. DisposeSelf ends the slide and removes the handlers while the character is
 * still known.
 */
#include "bosses/common/boss_staged_victory_from_kill_command.hpp"

#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/character_event_actions.hpp"
#include "bosses/common/boss_face_animation.hpp"
#include "platform/tween/tween.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

void BossStagedVictoryFromKillCommand::ExecuteActual() {
    BossBaseVictoryFromKillCommand::ExecuteActual();
    kvo::zeph::Boss* boss = Boss();
    kvo::zeph::GameDataManager* registry = kvo::zeph::GameDataManager::Instance();
    if (!boss || !registry) return;
    if (m_Staging.Face)
        if (BossFaceAnimation* face = boss->FaceAnimation()) face->ChangeFace(m_Staging.Face);
    Orient(0.0f, 1.0f, Ease::InOutQuad);
    // No callback is passed: the later steps do not wait for the boss to arrive, so the offset and
    // speed have to suit the timing of the animations.
    Move(m_Staging.BossOffsetToSyncAnimations, BOSS_MOVE_SPEED, Ease::InOutQuad);
    m_Character = registry->Character;
    DeltaTimeManager::DisposeSequence(m_CharacterMoveSequence);
    if (kvo::zeph::Character* character = m_Character.get()) {
        // The tween's lambdas hold their own ref and test it on each use, so they depend neither
        // on m_Character nor on the character still being there.
        platform::Ref<kvo::zeph::Character> ref = character;
        m_CharacterMoveSequence = platform::tween::sequence();
        m_CharacterMoveSequence.target(this);
        // Only the sideways position is tweened, from its value at the start to 0. A character at
        // X 3 ends at 0 after SlowToHaltDuration, as does one at -3, and one already at 0 stays
        // there for the same time.
        m_CharacterMoveSequence.insert(
            0.0f, platform::tween::to([ref] { return ref ? ref->VirtualPositionX() : 0.0f; },
                                      [ref](float x) {
                                          if (ref) ref->SetVirtualPositionX(x);
                                      },
                                      0.0f, m_Staging.SlowToHaltDuration)
                      .ease(Ease::InOutQuad));
        // The finished slide is disposed of before the kill animations start. With KillAfterSlide
        // this is the one place that starts them, otherwise the end of ExecuteActual is.
        m_CharacterMoveSequence.onComplete([this] {
            DeltaTimeManager::DisposeSequence(m_CharacterMoveSequence);
            if (m_Staging.KillAfterSlide) TriggerKillAnimations();
        });
        DeltaTimeManager::RegisterSequence(m_CharacterMoveSequence);
    }
    if (CameraRig* rig = registry->CameraRig.get())
        rig->TransitionToMode(CameraMode::CHARACTER_DEATH_BY_BOSS, m_Staging.CameraOnBoss ? boss : nullptr,
                              false);
    if (!m_Staging.KillAfterSlide) TriggerKillAnimations();
}

// Needs both actors, since the scene ends only when each has reported back. Each completion
// handler is added just before the call that starts its animation, so that even an immediate
// answer is heard.
void BossStagedVictoryFromKillCommand::TriggerKillAnimations() {
    kvo::zeph::Character* character = m_Character.get();
    kvo::zeph::Boss* boss = Boss();
    if (!character || !boss) return;
    character->OnDeathByBossComplete.add(this, &BossStagedVictoryFromKillCommand::HandleCharacterComplete);
    if (m_Staging.ShakeWhenThrown)
        if (CharacterEventActions* events = character->AnimationEvents())
            events->OnCharacterThrown.add(this, &BossStagedVictoryFromKillCommand::HandleCharacterThrown);
    character->DeathByBoss(m_Staging.CharacterDeathTrigger);
    boss->OnCharacterDeathByBossComplete.add(this, &BossStagedVictoryFromKillCommand::HandleBossComplete);
    // If the character has already reported its end by now, CheckCompletion has merely returned,
    // because m_IsBossComplete is still false; the boss's own event then completes the pair.
    boss->CharacterDeathByBoss();
}

void BossStagedVictoryFromKillCommand::HandleCharacterThrown() {
    if (kvo::zeph::GameDataManager* registry = kvo::zeph::GameDataManager::Instance())
        if (CameraRig* rig = registry->CameraRig.get())
            rig->ShakeOnce(CameraRig::ShakeIntensity::MODERATE, 1.0f);
}

void BossStagedVictoryFromKillCommand::HandleCharacterComplete() {
    m_IsCharacterComplete = true;
    CheckCompletion();
}

void BossStagedVictoryFromKillCommand::HandleBossComplete() {
    m_IsBossComplete = true;
    CheckCompletion();
}

// The wait counts from the later of the two ends. If the character finishes at 2 s and the boss at
// 3 s, the first call returns and the second leads to the game over at 3.5 s.
void BossStagedVictoryFromKillCommand::CheckCompletion() {
    if (!m_IsCharacterComplete || !m_IsBossComplete) return;
    Wait(KILL_END_WAIT, [this] { ShowGameOver(); });
}

// Takes the character from m_Character, so it has to run before that member is cleared.
void BossStagedVictoryFromKillCommand::Unsubscribe() {
    if (kvo::zeph::Character* character = m_Character.get()) {
        character->OnDeathByBossComplete.remove(this,
                                                &BossStagedVictoryFromKillCommand::HandleCharacterComplete);
        if (CharacterEventActions* events = character->AnimationEvents())
            events->OnCharacterThrown.remove(this, &BossStagedVictoryFromKillCommand::HandleCharacterThrown);
    }
    if (kvo::zeph::Boss* boss = Boss())
        boss->OnCharacterDeathByBossComplete.remove(this,
                                                    &BossStagedVictoryFromKillCommand::HandleBossComplete);
}

void BossStagedVictoryFromKillCommand::DisposeSelf() {
    // Comes first because the slide's completion callback captures this command and could
    // otherwise still start the kill animations.
    DeltaTimeManager::DisposeSequence(m_CharacterMoveSequence);
    Unsubscribe();
    m_Character = nullptr;
    BossBaseVictoryFromKillCommand::DisposeSelf();
}

}  // namespace kvo::zeph
