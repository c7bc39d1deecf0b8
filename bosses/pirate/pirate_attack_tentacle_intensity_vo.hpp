#pragma once
// The Pirate tentacle's numbers per intensity.
#include "bosses/common/aimed_shot_intensity_vo.hpp"

namespace kvo::zeph {

class PirateAttackTentacleIntensityVO : public AimedShotIntensityVO {
public:
    static constexpr float BASE_SHOT_APPROXIMATE_DURATION = 1.25f;

    explicit PirateAttackTentacleIntensityVO(AttackIntensity intensity);
};

}  // namespace kvo::zeph
