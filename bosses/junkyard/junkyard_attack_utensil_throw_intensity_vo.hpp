#pragma once
#include "bosses/junkyard/junkyard_utensil_intensity_vo.hpp"

namespace kvo::zeph {

// The throw's: its flight takes about 1.55 s at speed 1; its target stays 0.3 s longer.
class JunkyardAttackUtensilThrowIntensityVO : public JunkyardUtensilIntensityVO {
public:
    static constexpr float BASE_SHOT_APPROXIMATE_DURATION = 1.55f;
    static constexpr float EXTRA_TARGET_DURATION = 0.3f;
    explicit JunkyardAttackUtensilThrowIntensityVO(AttackIntensity intensity);

    // The attack loop always lasts 0.3 s.
    float AttackLoopDuration() const { return 0.3f; }
};

}  // namespace kvo::zeph
