/*
 * Runs the smash as a chain of hooks that share one held utensil and one wave controller. The
 * spawn hook puts a random utensil in the boss's hand and grows it, and the end of the telegraph
 * stops the lane following. The attack loop then shakes the camera and starts the wave in the
 * target lane. The first actor the wave asks to add makes the boss turn back, and the end of that
 * turn reports the attack logic as complete. The utensil shrinks on completion but is culled only
 * on release, at disposal or before a new spawn.
 */
#include "bosses/junkyard/junkyard_attack_smash_utensil_command.hpp"

#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "actors/projectile.hpp"
#include "bosses/common/boss_command_actions.hpp"
#include "bosses/junkyard/junkyard_utensil_smash_wave_controller.hpp"
#include "platform/core/random.hpp"
#include "platform/core/transform.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/modules/lane_module.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

JunkyardAttackSmashUtensilCommand::JunkyardAttackSmashUtensilCommand(AttackIntensity intensity)
    : JunkyardUtensilAttackCommand(intensity,
                                   std::make_shared<JunkyardAttackUtensilSmashIntensityVO>(intensity)) {
    // The attack loop takes its length from the telegraph value of the chosen intensity.
    AttackLoopDuration = IntensityVO().TelegraphLoopDuration;
    IntroStartAnimationTrigger = BossAnimationConstants::TRIGGER_JUNKYARD_SMASH_START;
    AttackStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_FINISH;
    EndStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_FINISH;
    // Without a boss the reference stays null, and the held utensil is then never moved to the
    // hand.
    if (kvo::zeph::Boss* boss = Boss()) m_SpawnTransform = boss->GetWeaponSpawnTransformByID(SPAWN_SLOT_ID);
}

void JunkyardAttackSmashUtensilCommand::HandleTelegraphLoopComplete() {
    StopFollowingLane();
}

// ---- The held utensil --------------------------------------------------------------------------

void JunkyardAttackSmashUtensilCommand::HandleOnSpawnProjectile() {
    // The index must stay within 0 to 2, so this relies on the draw leaving out its upper bound of
    // 3.
    const char* id =
        HELD_PROJECTILE_IDS[size_t(platform::random().range(0, int32_t(HELD_PROJECTILE_IDS.size())))];
    // An earlier utensil goes first; once the member is overwritten, its handlers could no longer
    // be removed.
    ReleaseHeldUtensil();
    // The held utensil gets no projectile modifier, while the wave gets the one from the intensity
    // values.
    Projectile* utensil = SpawnProjectile(id, nullptr, TargetLane(), 0.0f);
    if (!utensil) return;
    m_HeldUtensil = utensil;
    utensil->OnSelfUpdating.add(this, &JunkyardAttackSmashUtensilCommand::HandleHeldUtensilUpdating);
    utensil->OnShouldBeCulled.add(this, &JunkyardAttackSmashUtensilCommand::HandleHeldUtensilCulled);
    OnShouldAddActor.raise(utensil);
    // Starts at zero so that the tween grows it from nothing to full size in 0.5 s.
    utensil->transform().setLocalScale(platform::Vec3(0.0f));
    ScaleHeldUtensil(1.0f, HELD_SCALE_UP_DURATION, platform::tween::Ease::OutQuad);
}

// Copies the hand's pose on each update of the utensil, so it follows the animation without being
// parented. Position and orientation are separate transforms, and either may be missing.
void JunkyardAttackSmashUtensilCommand::HandleHeldUtensilUpdating(float deltaTime) {
    (void)deltaTime;
    Projectile* utensil = m_HeldUtensil.get();
    const platform::Transform* hand = m_SpawnTransform.get();
    if (!utensil || !hand) return;
    if (platform::Transform* position = utensil->Position.get()) position->setPosition(hand->position());
    if (platform::Transform* orientation = utensil->Orientation.get())
        orientation->setRotation(hand->rotation());
}

// The scale tween writes to the utensil's transform, so it ends with the cull. The reference and
// the subscriptions stay until ReleaseHeldUtensil.
void JunkyardAttackSmashUtensilCommand::HandleHeldUtensilCulled(AbstractActor* actor) {
    (void)actor;
    DisposeScaleTween();
}

void JunkyardAttackSmashUtensilCommand::ScaleHeldUtensil(float scale, float duration,
                                                         platform::tween::Ease ease) {
    // Growing and shrinking share one handle; ending the old tween first keeps two of them from
    // writing the same scale.
    DisposeScaleTween();
    Projectile* utensil = m_HeldUtensil.get();
    if (!utensil) return;
    m_HeldScaleTween =
        platform::tween::localScale(&utensil->transform(), scale, duration).ease(ease).target(this);
    DeltaTimeManager::RegisterTweener(m_HeldScaleTween);
}

void JunkyardAttackSmashUtensilCommand::DisposeScaleTween() {
    if (m_HeldScaleTween.isActive()) DeltaTimeManager::DisposeTweener(m_HeldScaleTween);
    m_HeldScaleTween = {};
}

// Clears the member and removes both handlers before the cull, so this cull does not come back
// into the command. The scale tween is therefore not ended here; callers deal with it themselves.
void JunkyardAttackSmashUtensilCommand::ReleaseHeldUtensil() {
    Projectile* utensil = m_HeldUtensil.get();
    m_HeldUtensil = nullptr;
    if (!utensil) return;
    utensil->OnSelfUpdating.remove(this, &JunkyardAttackSmashUtensilCommand::HandleHeldUtensilUpdating);
    utensil->OnShouldBeCulled.remove(this, &JunkyardAttackSmashUtensilCommand::HandleHeldUtensilCulled);
    utensil->Cull();
}

// ---- The wave ----------------------------------------------------------------------------------

void JunkyardAttackSmashUtensilCommand::HandleOnBossAttackLoopStart() {
    if (CameraRig* camera = BossCommandActions::RunCameraRig())
        camera->ShakeOnce(CameraRig::ShakeIntensity::STRONG, 1.0f);
    Projectile* wave =
        SpawnProjectile(WAVE_PROJECTILE_ID, IntensityVO().ProjectileModifierVO, TargetLane(), 0.0f);
    if (!wave) return;
    if (LaneModule* lanes = wave->LaneModule()) lanes->SetCurrentLane(TargetLane());
    // The old controller must lose its handler while the member still points to it.
    UnsubscribeWave();
    m_WaveController =
        ProjectileController::Start<JunkyardUtensilSmashWaveController>(wave, Boss(), Character());
    // Subscribed before Play, so an actor raised during that call is not missed.
    m_WaveController->OnShouldAddActor.add(this,
                                           &JunkyardAttackSmashUtensilCommand::HandleWaveShouldAddActor);
    OnShouldAddActor.raise(wave);
    m_WaveController->Play();
}

// Passes the wave's first added actor on and then unsubscribes, so later ones from the same wave
// cannot start the turn or report completion again.
void JunkyardAttackSmashUtensilCommand::HandleWaveShouldAddActor(AbstractActor* actor) {
    OnShouldAddActor.raise(actor);
    UnsubscribeWave();
    OrientToMiddle(TURN_BACK_SPEED_MULTIPLIER, [this] { OnBossAttackLogicComplete(); });
}

void JunkyardAttackSmashUtensilCommand::UnsubscribeWave() {
    if (m_WaveController)
        m_WaveController->OnShouldAddActor.remove(
            this, &JunkyardAttackSmashUtensilCommand::HandleWaveShouldAddActor);
}

// Only shrinks the utensil, in 0.1 s; it still exists at zero scale until it is released.
void JunkyardAttackSmashUtensilCommand::HandleAttackComplete() {
    ScaleHeldUtensil(0.0f, HELD_SCALE_DOWN_DURATION, platform::tween::Ease::InQuad);
}

// The wave is unsubscribed before its pointer is dropped, and the tween is ended explicitly
// because releasing the utensil has already removed the cull handler that would do it.
void JunkyardAttackSmashUtensilCommand::DisposeSelf() {
    ReleaseHeldUtensil();
    UnsubscribeWave();
    m_WaveController = nullptr;
    DisposeScaleTween();
    m_SpawnTransform = nullptr;
    JunkyardUtensilAttackCommand::DisposeSelf();
}

}  // namespace kvo::zeph
