#pragma once
// The City boss's engine shot: after the shared aim it fires its car engine down the locked lane;
// the boss turns back to the middle when the engine starts back, and ends the attack when the
// engine's flight is over.
#include <memory>

#include "bosses/city/city_attack_engine_intensity_vo.hpp"
#include "bosses/city/city_shot_attack_command.hpp"

namespace kvo::zeph {

class CityEngineShotController;
class ProjectileController;

class CityAttackEngineCommand : public CityShotAttackCommand {
public:
    static constexpr const char* PROJECTILE_ID = "projectile_engine";
    static constexpr const char* SPAWN_SLOT_ID = "spawn_car_engine";

    explicit CityAttackEngineCommand(AttackIntensity intensity);

    CityEngineShotController* EngineShotController() const { return m_EngineShotController.get(); }

protected:
    void HandleOnSpawnProjectile() override;
    void HandleAttackComplete() override;
    void DisposeSelf() override;

private:
    void GenerateEngineAttack();
    void HandleOnProjectileReturning();
    void InternalHandleOnShotComplete(ProjectileController* controller);
    void EndAttack();
    void UnsubscribeController();

    std::shared_ptr<CityEngineShotController> m_EngineShotController;
};

}  // namespace kvo::zeph
