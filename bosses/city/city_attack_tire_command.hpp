#pragma once
// The City boss's tire shot: after the shared aim it throws a tire down the locked lane and turns
// back to the middle at once; the attack's logic ends when that turn has finished.
#include <memory>

#include "bosses/city/city_attack_tire_intensity_vo.hpp"
#include "bosses/city/city_shot_attack_command.hpp"

namespace kvo::zeph {

class CityTireShotController;

class CityAttackTireCommand : public CityShotAttackCommand {
public:
    static constexpr const char* PROJECTILE_ID = "projectile_tire";
    static constexpr const char* SPAWN_SLOT_ID = "spawn_car_tire";

    explicit CityAttackTireCommand(AttackIntensity intensity);

    CityTireShotController* TireShotController() const { return m_CityTireShotController.get(); }

protected:
    void HandleOnSpawnProjectile() override;
    void DisposeSelf() override;

private:
    void GenerateTireAttack();

    std::shared_ptr<CityTireShotController> m_CityTireShotController;
};

}  // namespace kvo::zeph
