/*
 * Stages the scene in which the boss kills the character and then shows the game over screen.
 * ExecuteActual slides both actors to the centre, starts the character's death and then the boss's
 * part, and subscribes to their events. Those events toggle the spoon and shake the camera along
 * the way. The two completion events may arrive in either order; the second starts the wait that
 * leads to ShowGameOver.
 */
#include "bosses/junkyard/junkyard_victory_from_kill_command.hpp"

#include <stdexcept>

#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/character_event_actions.hpp"
#include "bosses/common/boss_command_actions.hpp"
#include "bosses/junkyard/junkyard_boss_event_actions.hpp"
#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"
#include "platform/tween/tween.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

namespace {

// The lambdas hold a Ref, not a raw pointer, so if the actor goes away during the tween the getter
// yields 0 and the setter does nothing.
platform::tween::Tween CentreX(const platform::Ref<AbstractActor>& actor, float duration) {
    return platform::tween::to([actor] { return actor ? actor->VirtualPositionX() : 0.0f; },
                               [actor](float x) {
                                   if (AbstractActor* a = actor.get()) a->SetVirtualPositionX(x);
                               },
                               0.0f, duration)
        .ease(platform::tween::Ease::InOutQuad);
}

}  // namespace

void JunkyardVictoryFromKillCommand::ExecuteActual() {
    namespace tw = platform::tween;
    BossBaseVictoryFromKillCommand::ExecuteActual();
    kvo::zeph::Boss* boss = Boss();
    if (kvo::zeph::GameDataManager* registry = GameDataManager()) m_Character = registry->Character;
    kvo::zeph::Character* character = m_Character.get();
    // Returns before anything below is subscribed, though the base class part has already run.
    if (!boss || !character) return;
    BossCommandActions::SetFace(boss, BossAnimationConstants::TRIGGER_FACE_ANGRY_FACE);
    Orient(0.0f, 1.0f, tw::Ease::InOutQuad);
    Move(BOSS_OFFSET_TO_SYNC_ANIMATIONS, BOSS_SYNC_SPEED, tw::Ease::InOutQuad);
    // An alignment still running would write the same X positions as the new one, so it is stopped
    // first.
    if (m_AlignSequence.isActive()) DeltaTimeManager::DisposeSequence(m_AlignSequence);
    tw::Sequence sequence = tw::sequence();
    // Both tweens start at 0 and run side by side, so the pair takes ALIGN_DURATION, not twice
    // that.
    sequence.insert(0.0f, CentreX(platform::Ref<AbstractActor>(character), ALIGN_DURATION));
    sequence.insert(0.0f, CentreX(platform::Ref<AbstractActor>(boss), ALIGN_DURATION));
    // Drops the finished sequence, so later checks of m_AlignSequence find none to dispose.
    sequence.target(this).onComplete([this] { m_AlignSequence = {}; });
    m_AlignSequence = sequence;
    DeltaTimeManager::RegisterSequence(m_AlignSequence);

    BossCommandActions::TransitionCamera(CameraMode::CHARACTER_DEATH_BY_BOSS, boss);
    // Hooked up before DeathByBoss, since an event raised during that call would otherwise be
    // missed and the scene could not complete.
    character->OnDeathByBossComplete.add(this, &JunkyardVictoryFromKillCommand::HandleCharacterComplete);
    m_CharacterEvents = character->AnimationEvents();
    if (CharacterEventActions* events = m_CharacterEvents.get())
        events->OnCharacterThrown.add(this, &JunkyardVictoryFromKillCommand::HandleOnCharacterThrown);
    character->DeathByBoss(CHARACTER_DEATH_TRIGGER);
    // DeathByBoss can end with this command disposed. Going on would subscribe handlers after
    // Unsubscribe had already run.
    if (IsDisposed()) return;
    // With another type of event actions the cast gives null: the spoon is not toggled, but the
    // completion path still works.
    m_Relay = dynamic_cast<JunkyardBossEventActions*>(boss->AnimationEvents());
    if (JunkyardBossEventActions* relay = m_Relay.get()) {
        relay->OnBossSpawnSpoon.add(this, &JunkyardVictoryFromKillCommand::HandleOnBossSpawnSpoon);
        relay->OnBossHideSpoon.add(this, &JunkyardVictoryFromKillCommand::HandleOnBossHideSpoon);
    }
    // Subscribed before the call for the same reason as the character's event.
    boss->OnCharacterDeathByBossComplete.add(this, &JunkyardVictoryFromKillCommand::HandleBossComplete);
    boss->CharacterDeathByBoss();
}

void JunkyardVictoryFromKillCommand::ShowSlotChildren(const char* slotID, bool active) {
    const kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    platform::Transform* slot = nullptr;
    try {
        slot = boss->GetWeaponSpawnTransformByID(slotID);
    } catch (const std::out_of_range&) {
        return;  // a model without the slot shows nothing
    }
    // Toggles the objects under the slot, not the slot itself; a null slot ends the loop before it
    // starts.
    for (int i = 0; slot && i < slot->childCount(); ++i) slot->child(i)->object().setActive(active);
}

void JunkyardVictoryFromKillCommand::HandleOnBossSpawnSpoon() {
    ShowSlotChildren(SPOON_SLOT_ID, true);
}

void JunkyardVictoryFromKillCommand::HandleOnBossHideSpoon() {
    ShowSlotChildren(SPOON_SLOT_ID, false);
}

void JunkyardVictoryFromKillCommand::HandleOnCharacterThrown() {
    if (CameraRig* camera = BossCommandActions::RunCameraRig())
        camera->ShakeOnce(CameraRig::ShakeIntensity::MODERATE, 1.0f);
}

void JunkyardVictoryFromKillCommand::HandleCharacterComplete() {
    m_IsCharacterComplete = true;
    CheckCompletion();
}

void JunkyardVictoryFromKillCommand::HandleBossComplete() {
    m_IsBossComplete = true;
    CheckCompletion();
}

void JunkyardVictoryFromKillCommand::CheckCompletion() {
    // If the character finishes first, its call returns here, and the boss's later call passes
    // with both flags set.
    if (!m_IsCharacterComplete || !m_IsBossComplete) return;
    Wait(CARDS_DELAY, [this] { ShowGameOver(); });
}

// Each source is looked up again and skipped if null, so this also works when ExecuteActual
// returned early or an actor is gone.
void JunkyardVictoryFromKillCommand::Unsubscribe() {
    if (kvo::zeph::Character* character = m_Character.get())
        character->OnDeathByBossComplete.remove(this,
                                                &JunkyardVictoryFromKillCommand::HandleCharacterComplete);
    if (kvo::zeph::Boss* boss = Boss())
        boss->OnCharacterDeathByBossComplete.remove(this,
                                                    &JunkyardVictoryFromKillCommand::HandleBossComplete);
    if (CharacterEventActions* events = m_CharacterEvents.get())
        events->OnCharacterThrown.remove(this, &JunkyardVictoryFromKillCommand::HandleOnCharacterThrown);
    if (JunkyardBossEventActions* relay = m_Relay.get()) {
        relay->OnBossSpawnSpoon.remove(this, &JunkyardVictoryFromKillCommand::HandleOnBossSpawnSpoon);
        relay->OnBossHideSpoon.remove(this, &JunkyardVictoryFromKillCommand::HandleOnBossHideSpoon);
    }
}

void JunkyardVictoryFromKillCommand::DisposeSelf() {
    if (m_AlignSequence.isActive()) DeltaTimeManager::DisposeSequence(m_AlignSequence);
    m_AlignSequence = {};
    // Disposal can come between the spawn and hide events, which would leave the spoon visible.
    // The throw slot is cleared as well, although no handler here shows it.
    ShowSlotChildren(SPOON_SLOT_ID, false);
    ShowSlotChildren(THROW_SLOT_ID, false);
    // Needs the three references below to reach the events, so they are cleared only afterwards.
    Unsubscribe();
    m_Character = nullptr;
    m_CharacterEvents = nullptr;
    m_Relay = nullptr;
    BossBaseVictoryFromKillCommand::DisposeSelf();
}

}  // namespace kvo::zeph
