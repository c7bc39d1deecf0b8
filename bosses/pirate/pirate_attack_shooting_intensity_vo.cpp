#include "bosses/pirate/pirate_attack_shooting_intensity_vo.hpp"

namespace kvo::zeph {

const AimedShotIntensityVO::Table PirateAttackShootingIntensityVO::VALUES = {{
    {2.0f, 1.5f, 1.0f, 1.0f},
    {1.5f, 1.1f, 1.0f, 1.125f},
    {1.0f, 0.66f, 1.0f, 1.25f},
    {0.5f, 0.125f, 1.0f, 1.5f},
}};

PirateAttackShootingIntensityVO::PirateAttackShootingIntensityVO(AttackIntensity intensity)
    : AimedShotIntensityVO(intensity, VALUES, BASE_SHOT_APPROXIMATE_DURATION, ATTACK_LOOP_DURATION) {
    SetValuesPerIntensity();
}

}  // namespace kvo::zeph
