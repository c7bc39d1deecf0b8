/*
 * Runs a boss's death from a Staging that supplies its timings, faces and options. ExecuteActual
 * starts the drop back and, if asked for, the large anger; each sets a flag at its end, and
 * CheckIfIntroComplete lets the death begin once both flags are set. The overridden death handlers
 * then stop the stars, slow both actors down and finally wait before completing the command. The
 * boss's animation speed is changed along the way and reset at the death's end and again on
 * disposal.
 */
#include "bosses/common/boss_staged_death_command.hpp"

#include <memory>

#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "bosses/common/boss_event_actions.hpp"
#include "bosses/common/boss_face_animation.hpp"
#include "effects/star_particles.hpp"
#include "platform/tween/tween.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/modules/animation_module.hpp"
#include "run/sessions/abstract_actor_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

namespace {

using Anim = BossAnimationConstants;

// A boss without star particles, or whose stars have no particle system, is passed over.
void PlayStars(kvo::zeph::Boss& boss, bool play) {
    StarParticles* stars = boss.StarParticles();
    platform::render::ParticleSystem* system = stars ? stars->ParticleSystem() : nullptr;
    if (!system) return;
    if (play)
        system->play();
    else
        system->stop();
}

// A null face means that the staging wants no change, so the boss keeps the one it has.
void SetFace(kvo::zeph::Boss& boss, const char* face) {
    if (!face) return;
    if (BossFaceAnimation* animation = boss.FaceAnimation()) animation->ChangeFace(face);
}

}  // namespace

void BossStagedDeathCommand::ExecuteActual() {
    BossBaseDeathCommand::ExecuteActual();
    kvo::zeph::Boss* boss = Boss();
    kvo::zeph::GameDataManager* registry = kvo::zeph::GameDataManager::Instance();
    if (!boss || !registry) return;
    m_CameraRig = registry->CameraRig;
    m_Character = registry->Character;
    if (m_Character) m_Character->Victory();
    boss->PreDeathByCharacter();
    PlayStars(*boss, true);
    if (m_Staging.GetsAngry) {
        if (BossEventActions* events = boss->AnimationEvents()) {
            // Subscribed before the trigger is set, so the event cannot come ahead of the handler.
            // The flag records that there is something for UnsubscribeAngry to remove.
            events->OnBossGetAngryComplete.add(this, &BossStagedDeathCommand::HandleOnGetAngryComplete);
            m_IsSubscribedToAngry = true;
        }
        if (AnimationModule* animation = boss->AnimationModule())
            animation->SetTrigger(Anim::TRIGGER_ANGRY_LARGE);
    } else {
        // With no anger to wait for, its condition counts as met from the start. This is settled
        // before Move is called, so the move's callback can rely on it.
        m_IsAngryComplete = true;
    }
    SetFace(*boss, m_Staging.StartFace);
    Move(m_Staging.DeathDistance, m_Staging.DeathMoveSpeed, Ease::InOutQuad, [this] {
        m_IsMoveComplete = true;
        CheckIfIntroComplete();
    });
    if (m_CameraRig && !m_Staging.IsCameraOnDeathStart)
        m_CameraRig->TransitionToMode(CameraMode::BOSS_DEATH, boss, false);
}

// An override that wants the shared dying path has to call this version: the flag and
// CheckIfIntroComplete are private, so a derived class cannot set off that path itself. One that
// stages its own death has PlayLose at hand.
void BossStagedDeathCommand::HandleOnGetAngryComplete() {
    UnsubscribeAngry();
    m_IsAngryComplete = true;
    CheckIfIntroComplete();
}

// Called at the end of both the move and the anger, in either order. If the anger ends after 2 s
// and the move after 3 s, the first call returns because m_IsMoveComplete is still false, and the
// second starts the death.
void BossStagedDeathCommand::CheckIfIntroComplete() {
    if (!m_IsMoveComplete || !m_IsAngryComplete) return;
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    boss->DeathByCharacter();
    SetFace(*boss, m_Staging.DyingFace);
    PlayLose();
    // Comes last, so an override finds the boss already dying, with its face and animation set.
    HandleOnDying();
}

void BossStagedDeathCommand::PlayLose() {
    kvo::zeph::Boss* boss = Boss();
    if (AnimationModule* animation = boss ? boss->AnimationModule() : nullptr) {
        animation->SetTrigger(Anim::TRIGGER_LOSE);
        // The speed stays on the boss's animation module beyond this trigger, which is why
        // HandleOnDeathComplete and DisposeSelf both reset it.
        animation->SetAnimationSpeed(m_Staging.AnimationSpeed);
    }
}

void BossStagedDeathCommand::HandleOnDeathStart() {
    // Counterpart of the check at the end of ExecuteActual: the staging flag picks one of the two
    // places, so the camera is not sent to the boss twice.
    if (m_CameraRig && m_Staging.IsCameraOnDeathStart)
        m_CameraRig->TransitionToMode(CameraMode::BOSS_DEATH, Boss(), false);
}

void BossStagedDeathCommand::HandleOnDeathEyes() {
    if (kvo::zeph::Boss* boss = Boss()) PlayStars(*boss, false);
}

void BossStagedDeathCommand::HandleOnDeathSlowDown() {
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    // Ends a sequence left from an earlier slow-down event before the member is overwritten, which
    // would lose the handle.
    DeltaTimeManager::DisposeSequence(m_SpeedSequence);
    // Both sessions are held weakly, so the sequence neither keeps them alive nor touches them
    // once they are gone. Without a character its pointer is empty and the stop has no effect.
    std::weak_ptr<AbstractActorSession> bossSession = boss->Session();
    std::weak_ptr<AbstractActorSession> characterSession =
        m_Character ? m_Character->Session() : std::shared_ptr<AbstractActorSession>();
    m_SpeedSequence = platform::tween::sequence();
    m_SpeedSequence.target(this);
    m_SpeedSequence.insert(0.0f, platform::tween::to(
                                     [bossSession] {
                                         std::shared_ptr<AbstractActorSession> s = bossSession.lock();
                                         return s ? s->Speed : 0.0f;
                                     },
                                     [bossSession](float value) {
                                         if (std::shared_ptr<AbstractActorSession> s = bossSession.lock())
                                             s->Speed = value;
                                     },
                                     0.0f, m_Staging.BossSlowDownDuration));
    // The time counts from the sequence's start, not from the boss's halt. With a
    // BossSlowDownDuration of 1 s, the boss stands still at 1 s and the character stops at 2.5 s.
    m_SpeedSequence.insertCallback(CHARACTER_STOP_TIME, [characterSession] {
        if (std::shared_ptr<AbstractActorSession> s = characterSession.lock()) s->Speed = 0.0f;
    });
    // Set on the sequence and not on the boss's tween, so the ease bears on the timing of the
    // character's stop as well.
    if (m_Staging.SlowDownEase) m_SpeedSequence.ease(*m_Staging.SlowDownEase);
    m_SpeedSequence.onComplete([this] { DeltaTimeManager::DisposeSequence(m_SpeedSequence); });
    DeltaTimeManager::RegisterSequence(m_SpeedSequence);
}

void BossStagedDeathCommand::HandleOnDeathComplete() {
    if (kvo::zeph::Boss* boss = Boss()) {
        if (AnimationModule* animation = boss->AnimationModule()) animation->ResetAnimationSpeed();
        boss->Death();
    }
    // Outside the boss check, so the command still completes if the boss has gone.
    Wait(m_Staging.CompleteWait, [this] { CompleteCommand(); });
}

// Serves both the anger's end and DisposeSelf; the flag makes the second call do nothing.
void BossStagedDeathCommand::UnsubscribeAngry() {
    if (!m_IsSubscribedToAngry) return;
    m_IsSubscribedToAngry = false;
    if (kvo::zeph::Boss* boss = Boss())
        if (BossEventActions* events = boss->AnimationEvents())
            events->OnBossGetAngryComplete.remove(this, &BossStagedDeathCommand::HandleOnGetAngryComplete);
}

void BossStagedDeathCommand::DisposeSelf() {
    UnsubscribeAngry();
    // Covers a command that ends before the death animation does, when HandleOnDeathComplete has
    // not reset the speed.
    if (kvo::zeph::Boss* boss = Boss())
        if (AnimationModule* animation = boss->AnimationModule()) animation->ResetAnimationSpeed();
    DeltaTimeManager::DisposeSequence(m_SpeedSequence);
    m_CameraRig = nullptr;
    m_Character = nullptr;
    BossBaseDeathCommand::DisposeSelf();
}

}  // namespace kvo::zeph
