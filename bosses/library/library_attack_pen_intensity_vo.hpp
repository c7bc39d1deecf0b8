#pragma once
// The Library pen's numbers per intensity; its attack loop lasts as long as its telegraph loop.
#include "bosses/common/aimed_shot_intensity_vo.hpp"

namespace kvo::zeph {

class LibraryAttackPenIntensityVO : public AimedShotIntensityVO {
public:
    static constexpr float BASE_SHOT_APPROXIMATE_DURATION = 1.7f;
    static const Table VALUES;

    explicit LibraryAttackPenIntensityVO(AttackIntensity intensity);

    float AttackLoopDuration() const { return TelegraphLoopDuration; }
};

}  // namespace kvo::zeph
