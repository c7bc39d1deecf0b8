#pragma once
// The Pirate shooting's numbers per intensity; its target lasts through the attack loop too.
#include "bosses/common/aimed_shot_intensity_vo.hpp"

namespace kvo::zeph {

class PirateAttackShootingIntensityVO : public AimedShotIntensityVO {
public:
    static constexpr float BASE_SHOT_APPROXIMATE_DURATION = 0.7f;
    static constexpr float ATTACK_LOOP_DURATION = 0.3f;
    static const Table VALUES;

    explicit PirateAttackShootingIntensityVO(AttackIntensity intensity);

    float AttackLoopDuration() const { return ATTACK_LOOP_DURATION; }
};

}  // namespace kvo::zeph
