/*
 * Sets up the shared staged death with this boss's values and adds two things: a tween that brings
 * the boss to the middle, and a camera shake at the slow-down. The tween runs beside the base's
 * stages and none of them waits for it, so disposal has to end it separately.
 */
#include "bosses/junkyard/junkyard_death_command.hpp"

#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "platform/core/ref.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

JunkyardDeathCommand::JunkyardDeathCommand()
    : BossStagedDeathCommand({.AnimationSpeed = LOSE_ANIMATION_SPEED,
                              .BossSlowDownDuration = BOSS_STOP_DURATION,
                              .CompleteWait = COMPLETE_DELAY,
                              .StartFace = BossAnimationConstants::TRIGGER_FACE_HURT_FACE,
                              .DeathDistance = DEATH_DISTANCE,
                              .DeathMoveSpeed = DEATH_SPEED,
                              .GetsAngry = false,
                              .IsCameraOnDeathStart = true,
                              .SlowDownEase = std::nullopt}) {}

void JunkyardDeathCommand::ExecuteActual() {
    namespace tw = platform::tween;
    BossStagedDeathCommand::ExecuteActual();
    // The type is written in full because the Boss() method hides the class name inside this
    // class.
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    // To the middle while it drops back.
    DisposeXTween();
    // The callbacks hold this reference and test it on each step, so the tween does nothing
    // harmful if the boss goes away first.
    platform::Ref<kvo::zeph::Boss> ref = boss;
    // The time is fixed, not the speed: from X = 2 or X = 4 the boss reaches 0 in the same 0.5 s.
    m_XTween = tw::to([ref] { return ref ? ref->VirtualPositionX() : 0.0f; },
                      [ref](float x) {
                          if (kvo::zeph::Boss* b = ref.get()) b->SetVirtualPositionX(x);
                      },
                      0.0f, CENTRE_DURATION)
                   .target(this);
    m_XTween.onComplete([this] { m_XTween = {}; });
    DeltaTimeManager::RegisterTweener(m_XTween);
}

// The shake starts before the base carries out its own slow-down; without a camera only the shake
// is left out.
void JunkyardDeathCommand::HandleOnDeathSlowDown() {
    if (kvo::zeph::CameraRig* camera = CameraRig())
        camera->ShakeForDuration(CameraRig::ShakeIntensity::MODERATE, SHAKE_DURATION, 1.0f);
    BossStagedDeathCommand::HandleOnDeathSlowDown();
}

void JunkyardDeathCommand::DisposeXTween() {
    if (m_XTween.isActive()) DeltaTimeManager::DisposeTweener(m_XTween);
    m_XTween = {};
}

// The tween's completion callback writes to this command, so it is ended before the base is
// disposed.
void JunkyardDeathCommand::DisposeSelf() {
    DisposeXTween();
    BossStagedDeathCommand::DisposeSelf();
}

}  // namespace kvo::zeph
