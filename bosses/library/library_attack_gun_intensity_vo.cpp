/*
 * Holds the gun's tuning table and fills the record from it during construction.
 */
#include "bosses/library/library_attack_gun_intensity_vo.hpp"

namespace kvo::zeph {

const AimedShotIntensityVO::Table LibraryAttackGunIntensityVO::VALUES = {{
    {1.75f, 1.25f, 1.0f, 1.0f},
    {1.6f, 1.1f, 1.0f, 1.17f},
    {1.4f, 0.95f, 1.0f, 1.34f},
    {1.25f, 0.75f, 1.0f, 1.5f},
}};

LibraryAttackGunIntensityVO::LibraryAttackGunIntensityVO(AttackIntensity intensity)
    : AimedShotIntensityVO(intensity, VALUES, BASE_SHOT_APPROXIMATE_DURATION) {
    // Called here, not in the base constructor, where a virtual call would not reach this class's
    // override.
    SetValuesPerIntensity();
}

void LibraryAttackGunIntensityVO::CommonVariableValues() {
    AttackLoopDuration = ATTACK_LOOP_DURATION;
    AimedShotIntensityVO::CommonVariableValues();
}

}  // namespace kvo::zeph
