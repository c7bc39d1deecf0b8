#pragma once
// The Library artillery's numbers per intensity.
#include "bosses/common/artillery_intensity_vo.hpp"

namespace kvo::zeph {

class LibraryAttackArtilleryIntensityVO : public ArtilleryIntensityVO {
public:
    explicit LibraryAttackArtilleryIntensityVO(AttackIntensity intensity) : ArtilleryIntensityVO(intensity) {}
};

}  // namespace kvo::zeph
