#include "bosses/pirate/pirate_attack_tentacle_intensity_vo.hpp"

#include "bosses/pirate/pirate_attack_shooting_intensity_vo.hpp"

namespace kvo::zeph {

// The same telegraph timings and modifiers as the shooting attack.
PirateAttackTentacleIntensityVO::PirateAttackTentacleIntensityVO(AttackIntensity intensity)
    : AimedShotIntensityVO(intensity, PirateAttackShootingIntensityVO::VALUES,
                           BASE_SHOT_APPROXIMATE_DURATION) {
    SetValuesPerIntensity();
}

}  // namespace kvo::zeph
