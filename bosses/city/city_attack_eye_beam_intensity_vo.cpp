/*
 * Checks the intensity before the base is built, then sets both loop lengths to match it.
 */
#include "bosses/city/city_attack_eye_beam_intensity_vo.hpp"

namespace kvo::zeph {

CityAttackEyeBeamIntensityVO::CityAttackEyeBeamIntensityVO(AttackIntensity intensity)
    : AttackIntensityVO((RequireKnownIntensity("boss_city_attack_eyebeam", intensity), intensity)) {
    SetValuesPerIntensity();
}

}  // namespace kvo::zeph
