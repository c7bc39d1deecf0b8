/*
 * Throws the tire when the shared shot sequence asks for a projectile, then ties the end of the
 * attack to the boss's turn, so the tire may still be rolling when the logic completes.
 */
#include "bosses/city/city_attack_tire_command.hpp"

#include "actors/projectile.hpp"
#include "bosses/city/city_tire_shot_controller.hpp"
#include "run/constants/boss_animation_constants.hpp"

namespace kvo::zeph {

CityAttackTireCommand::CityAttackTireCommand(AttackIntensity intensity)
    : CityShotAttackCommand(intensity, std::make_shared<CityAttackTireIntensityVO>(intensity)) {
    IntroStartAnimationTrigger = BossAnimationConstants::TRIGGER_CITY_TIRE_START;
    AttackStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_FINISH;
    EndStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_FINISH;
}

void CityAttackTireCommand::HandleOnSpawnProjectile() {
    GenerateTireAttack();
}

void CityAttackTireCommand::GenerateTireAttack() {
    Projectile* projectile = SpawnShot(PROJECTILE_ID, SPAWN_SLOT_ID);
    if (!projectile) return;
    // The controller is started before OnShouldAddActor is raised, so listeners receive a tire
    // that is already being steered.
    m_CityTireShotController =
        ProjectileController::Start<CityTireShotController>(projectile, Boss(), Character());
    OnShouldAddActor.raise(projectile);
    OrientToMiddle([this] { OnBossAttackLogicComplete(); });
}

void CityAttackTireCommand::DisposeSelf() {
    // This class's own reference goes first, then the shared shot state.
    m_CityTireShotController = nullptr;
    CityShotAttackCommand::DisposeSelf();
}

}  // namespace kvo::zeph
