/*
 * Fills the record from the table row of its intensity: the plain timings are copied first, then
 * the projectile modifier is built, and last come the values derived from both.
 */
#include "bosses/common/aimed_shot_intensity_vo.hpp"

namespace kvo::zeph {

// The table is kept by reference, so it has to outlive the record; no row is read until
// SetValuesPerIntensity() runs.
AimedShotIntensityVO::AimedShotIntensityVO(AttackIntensity intensity, const Table& table,
                                           float baseShotDuration, float locationExtra)
    : AttackIntensityVO(intensity),
      m_Table(table),
      m_BaseShotApproximateDuration(baseShotDuration),
      m_LocationExtra(locationExtra) {}

void AimedShotIntensityVO::Apply(const Values& values) {
    TelegraphLoopDuration = values.TelegraphLoopDuration;
    TelegraphTargetLockTiming = values.TelegraphTargetLockTiming;
    GenerateProjectileModifierVO(values.DamageModifier, values.SpeedModifier);
    CommonVariableValues();
}

void AimedShotIntensityVO::GenerateProjectileModifierVO(float damageModifier, float speedModifier) {
    ProjectileModifierVO = std::make_shared<kvo::zeph::ProjectileModifierVO>(damageModifier, speedModifier);
}

void AimedShotIntensityVO::CommonVariableValues() {
    // With a base flight of 1.0, speed factor 2, loop 1.0, lock timing 0.75 and no extra, the
    // flight becomes 0.5, the target's duration 1.5 and the threshold 0.5.
    m_AdjustedShotApproximateDuration = m_BaseShotApproximateDuration / ProjectileModifierVO->SpeedModifier;
    TelegraphTargetLocationDuration =
        m_AdjustedShotApproximateDuration + TelegraphLoopDuration + m_LocationExtra;
    TelegraphTargetBlinkThreshold = TelegraphTargetLockTiming / TelegraphTargetLocationDuration;
}

}  // namespace kvo::zeph
