#pragma once
// The intensity values of the City boss's aimed shots (engine and tire): the loop lengths, the
// lock time of the aim and the shot's modifier, and the telegraph target's timings derived from
// them and from the shot's approximate flight time.
#include <memory>

#include "bosses/common/attack_intensity_vo.hpp"
#include "bosses/projectile_modifier_vo.hpp"

namespace kvo::zeph {

class CityShotIntensityVO : public AttackIntensityVO {
public:
    float TelegraphLoopDuration = 0.0f;
    float TelegraphTargetLockTiming = 0.0f;
    float AttackLoopDuration = 0.0f;
    float TelegraphTargetLocationDuration = 0.0f;
    float TelegraphTargetBlinkThreshold = 0.0f;
    std::shared_ptr<kvo::zeph::ProjectileModifierVO> ProjectileModifierVO;

    float AdjustedShotApproximateDuration() const { return m_AdjustedShotApproximateDuration; }
    float TelegraphTargetAdjustTiming() const { return TelegraphLoopDuration - TelegraphTargetLockTiming; }

protected:
    CityShotIntensityVO(const char* attackID, AttackIntensity intensity, float baseShotApproximateDuration);

    void SetEasyIntensityValues() override { SetValues(2.0f, 1.5f, 1.0f); }
    void SetMediumIntensityValues() override { SetValues(1.66f, 1.17f, 1.17f); }
    // 1.34, not 1.33.
    void SetHardIntensityValues() override { SetValues(1.33f, 0.84f, 1.34f); }
    void SetNightmareIntensityValues() override { SetValues(1.0f, 0.5f, 1.5f); }

private:
    void SetValues(float telegraphLoopDuration, float lockTiming, float speedModifier);
    void GenerateProjectileModifierVO(float damageModifier, float speedModifier);
    void CommonVariableValues();

    float m_BaseShotApproximateDuration;
    float m_AdjustedShotApproximateDuration = 0.0f;
};

}  // namespace kvo::zeph
