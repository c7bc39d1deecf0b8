#pragma once
#include "bosses/city/city_shot_intensity_vo.hpp"

namespace kvo::zeph {

// The tire shot's: its arc takes about 1.55 s at speed 1.
class CityAttackTireIntensityVO : public CityShotIntensityVO {
public:
    static constexpr float BASE_SHOT_APPROXIMATE_DURATION = 1.55f;
    explicit CityAttackTireIntensityVO(AttackIntensity intensity);
};

}  // namespace kvo::zeph
