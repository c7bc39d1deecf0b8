#pragma once
// The numbers of an attack that aims at the character's lane with a telegraph target and then
// shoots into it: the telegraph loop and its lock timing, the projectile's modifier, and the
// target's duration and blink threshold derived from the shot's approximate flight time.
#include <array>
#include <memory>

#include "bosses/common/attack_intensity_vo.hpp"
#include "bosses/projectile_modifier_vo.hpp"

namespace kvo::zeph {

class AimedShotIntensityVO : public AttackIntensityVO {
public:
    struct Values {
        float TelegraphLoopDuration;
        float TelegraphTargetLockTiming;
        float DamageModifier;
        float SpeedModifier;
    };
    using Table = std::array<Values, 4>;

    float TelegraphLoopDuration = 0.0f;
    float TelegraphTargetLockTiming = 0.0f;
    float TelegraphTargetLocationDuration = 0.0f;
    float TelegraphTargetBlinkThreshold = 0.0f;
    std::shared_ptr<kvo::zeph::ProjectileModifierVO> ProjectileModifierVO =
        std::make_shared<kvo::zeph::ProjectileModifierVO>();

    float AdjustedShotApproximateDuration() const { return m_AdjustedShotApproximateDuration; }
    float TelegraphTargetAdjustTiming() const { return TelegraphLoopDuration - TelegraphTargetLockTiming; }

protected:
    // `baseShotDuration` is the flight time at speed factor 1; `locationExtra` is added to the
    // target's duration after the flight and the telegraph loop.
    AimedShotIntensityVO(AttackIntensity intensity, const Table& table, float baseShotDuration,
                         float locationExtra = 0.0f);

    void SetEasyIntensityValues() override { Apply(m_Table[0]); }
    void SetMediumIntensityValues() override { Apply(m_Table[1]); }
    void SetHardIntensityValues() override { Apply(m_Table[2]); }
    void SetNightmareIntensityValues() override { Apply(m_Table[3]); }

    void GenerateProjectileModifierVO(float damageModifier, float speedModifier);
    virtual void CommonVariableValues();

private:
    void Apply(const Values& values);

    const Table& m_Table;
    float m_BaseShotApproximateDuration;
    float m_LocationExtra;
    float m_AdjustedShotApproximateDuration = 0.0f;
};

}  // namespace kvo::zeph
