#pragma once
#include "bosses/city/city_shot_intensity_vo.hpp"

namespace kvo::zeph {

// The engine shot's: the engine reaches the character in about a second at speed 1.
class CityAttackEngineIntensityVO : public CityShotIntensityVO {
public:
    static constexpr float BASE_SHOT_APPROXIMATE_DURATION = 1.0f;
    explicit CityAttackEngineIntensityVO(AttackIntensity intensity);
};

}  // namespace kvo::zeph
