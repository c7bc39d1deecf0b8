#include "bosses/city/city_attack_engine_intensity_vo.hpp"

namespace kvo::zeph {

CityAttackEngineIntensityVO::CityAttackEngineIntensityVO(AttackIntensity intensity)
    : CityShotIntensityVO("boss_city_attack_engine", intensity, BASE_SHOT_APPROXIMATE_DURATION) {
    SetValuesPerIntensity();
}

}  // namespace kvo::zeph
