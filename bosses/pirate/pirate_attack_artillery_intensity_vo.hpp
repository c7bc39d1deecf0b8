#pragma once
// The Pirate gold pillar artillery's numbers per intensity.
#include "bosses/common/artillery_intensity_vo.hpp"

namespace kvo::zeph {

class PirateAttackArtilleryIntensityVO : public ArtilleryIntensityVO {
public:
    explicit PirateAttackArtilleryIntensityVO(AttackIntensity intensity) : ArtilleryIntensityVO(intensity) {}
};

}  // namespace kvo::zeph
