#pragma once
// The intensity values the Junkyard boss's utensil attacks share: how long it aims, when the aim
// locks and the modifier of what it fires, and the telegraph target's timings derived from them
// and from the attack's approximate travel time.
#include <memory>

#include "bosses/common/attack_intensity_vo.hpp"
#include "bosses/projectile_modifier_vo.hpp"

namespace kvo::zeph {

class JunkyardUtensilIntensityVO : public AttackIntensityVO {
public:
    float TelegraphLoopDuration = 0.0f;
    float TelegraphTargetLockTiming = 0.0f;
    float TelegraphTargetLocationDuration = 0.0f;
    float TelegraphTargetBlinkThreshold = 0.0f;
    std::shared_ptr<kvo::zeph::ProjectileModifierVO> ProjectileModifierVO;

    float AdjustedShotApproximateDuration() const { return m_AdjustedShotApproximateDuration; }
    float TelegraphTargetAdjustTiming() const { return TelegraphLoopDuration - TelegraphTargetLockTiming; }

protected:
    // The telegraph target lasts the travel time, the telegraph and the extra time.
    JunkyardUtensilIntensityVO(const char* attackID, AttackIntensity intensity,
                               float baseShotApproximateDuration, float extraTargetDuration);

    void SetEasyIntensityValues() override { SetValues(2.0f, 1.5f, 1.0f); }
    void SetMediumIntensityValues() override { SetValues(1.5f, 1.1f, 1.125f); }
    void SetHardIntensityValues() override { SetValues(1.0f, 0.66f, 1.25f); }
    void SetNightmareIntensityValues() override { SetValues(0.5f, 0.125f, 1.5f); }

private:
    void SetValues(float telegraphLoopDuration, float lockTiming, float speedModifier);
    void GenerateProjectileModifierVO(float damageModifier, float speedModifier);
    void CommonVariableValues();

    float m_BaseShotApproximateDuration;
    float m_ExtraTargetDuration;
    float m_AdjustedShotApproximateDuration = 0.0f;
};

}  // namespace kvo::zeph
