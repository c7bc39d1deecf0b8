#pragma once
// The intensity values of the City boss's eye beam: the two loop lengths, and the telegraph
// target's duration and flash threshold derived from them.
#include "bosses/common/attack_intensity_vo.hpp"

namespace kvo::zeph {

class CityAttackEyeBeamIntensityVO : public AttackIntensityVO {
public:
    static constexpr float EXTRA_DURATION = 0.5f;
    static constexpr float RELATIVE_TELEGRAPH_FLASH_THRESHOLD = 0.5f;

    explicit CityAttackEyeBeamIntensityVO(AttackIntensity intensity);

    float TelegraphLoopDuration = 0.0f;
    float AttackLoopDuration = 0.0f;

    float TelegraphTargetDuration() const {
        return TelegraphLoopDuration + AttackLoopDuration + EXTRA_DURATION;
    }
    float RelativeTelegraphFlashThreshold() const { return RELATIVE_TELEGRAPH_FLASH_THRESHOLD; }

protected:
    void SetEasyIntensityValues() override { SetValues(1.25f); }
    void SetMediumIntensityValues() override { SetValues(1.1f); }
    void SetHardIntensityValues() override { SetValues(0.95f); }
    void SetNightmareIntensityValues() override { SetValues(0.8f); }

private:
    // Both loops last as long.
    void SetValues(float loopDuration) {
        TelegraphLoopDuration = loopDuration;
        AttackLoopDuration = loopDuration;
    }
};

}  // namespace kvo::zeph
