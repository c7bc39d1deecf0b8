/*
 * Declares the gun's table and adds an attack loop length to the shared aimed-shot values.
 */
#pragma once
// The Library gun's numbers per intensity.
#include "bosses/common/aimed_shot_intensity_vo.hpp"

namespace kvo::zeph {

class LibraryAttackGunIntensityVO : public AimedShotIntensityVO {
public:
    static constexpr float BASE_SHOT_APPROXIMATE_DURATION = 1.8f;
    // Equals the two 0.25 gaps between the gun's three shots.
    static constexpr float ATTACK_LOOP_DURATION = 0.5f;
    static const Table VALUES;

    explicit LibraryAttackGunIntensityVO(AttackIntensity intensity);

    float AttackLoopDuration = 0.0f;

protected:
    void CommonVariableValues() override;
};

}  // namespace kvo::zeph
