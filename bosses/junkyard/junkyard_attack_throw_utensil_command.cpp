/*
 * Spawns a random utensil and gives it to a throw controller, which carries it on from there. The
 * spawn hook creates the controller and the throw hook later tells it to begin, so the spawn has
 * to come first. Disposal drops this command's share of the controller.
 */
#include "bosses/junkyard/junkyard_attack_throw_utensil_command.hpp"

#include "actors/projectile.hpp"
#include "bosses/junkyard/junkyard_utensil_throw_controller.hpp"
#include "platform/core/random.hpp"
#include "run/constants/boss_animation_constants.hpp"

namespace kvo::zeph {

JunkyardAttackThrowUtensilCommand::JunkyardAttackThrowUtensilCommand(AttackIntensity intensity)
    : JunkyardUtensilAttackCommand(intensity,
                                   std::make_shared<JunkyardAttackUtensilThrowIntensityVO>(intensity)) {
    // The cast holds because this constructor has just passed that very type to the base; the loop
    // length, 0.3 s, is declared only there.
    AttackLoopDuration =
        static_cast<const JunkyardAttackUtensilThrowIntensityVO&>(IntensityVO()).AttackLoopDuration();
    IntroStartAnimationTrigger = BossAnimationConstants::TRIGGER_JUNKYARD_JAVELIN_START;
    AttackStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_FINISH;
    EndStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_FINISH;
}

void JunkyardAttackThrowUtensilCommand::HandleOnSpawnProjectile() {
    const char* id = PROJECTILE_IDS[size_t(platform::random().range(0, int32_t(PROJECTILE_IDS.size())))];
    Projectile* utensil = SpawnProjectile(id, IntensityVO().ProjectileModifierVO, TargetLane(), SPAWN_HEIGHT);
    if (!utensil) return;
    m_ThrowController =
        ProjectileController::Start<JunkyardUtensilThrowController>(utensil, Boss(), Character());
    OnShouldAddActor.raise(utensil);
    // The logic counts as complete once the utensil is spawned; it does not wait for the throw or
    // the landing.
    OnBossAttackLogicComplete();
}

void JunkyardAttackThrowUtensilCommand::HandleOnThrowProjectile() {
    // There is no controller if the spawn failed, but the boss still turns back to the middle.
    if (m_ThrowController) m_ThrowController->BeginThrow(TargetLane());
    OrientToMiddle(1.0f);
}

void JunkyardAttackThrowUtensilCommand::DisposeSelf() {
    // The thrown utensil outlives the attack.
    m_ThrowController = nullptr;
    JunkyardUtensilAttackCommand::DisposeSelf();
}

}  // namespace kvo::zeph
