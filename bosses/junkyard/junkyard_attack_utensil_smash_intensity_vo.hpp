#pragma once
#include "bosses/junkyard/junkyard_utensil_intensity_vo.hpp"

namespace kvo::zeph {

// The smash's: its wave takes about 1.45 s at speed 1.
class JunkyardAttackUtensilSmashIntensityVO : public JunkyardUtensilIntensityVO {
public:
    static constexpr float BASE_SHOT_APPROXIMATE_DURATION = 1.45f;
    static constexpr float EXTRA_TARGET_DURATION = 0.0f;
    explicit JunkyardAttackUtensilSmashIntensityVO(AttackIntensity intensity);
};

}  // namespace kvo::zeph
