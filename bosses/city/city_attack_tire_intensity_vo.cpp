/*
 * Gives the shared shot values the tire's base flight time, then fills in the intensity's numbers.
 */
#include "bosses/city/city_attack_tire_intensity_vo.hpp"

namespace kvo::zeph {

CityAttackTireIntensityVO::CityAttackTireIntensityVO(AttackIntensity intensity)
    : CityShotIntensityVO("boss_city_attack_tire", intensity, BASE_SHOT_APPROXIMATE_DURATION) {
    SetValuesPerIntensity();
}

}  // namespace kvo::zeph
