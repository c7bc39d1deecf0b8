/*
 * Fills the timing record of one intensity. The setters feed SetValues, which stores the loop and
 * lock times and builds the projectile modifier before deriving the target's timings from them.
 */
#include "bosses/city/city_shot_intensity_vo.hpp"

namespace kvo::zeph {

// The comma expression rejects an unknown intensity before the base is constructed with it.
CityShotIntensityVO::CityShotIntensityVO(const char* attackID, AttackIntensity intensity,
                                         float baseShotApproximateDuration)
    : AttackIntensityVO((RequireKnownIntensity(attackID, intensity), intensity)),
      m_BaseShotApproximateDuration(baseShotApproximateDuration) {}

void CityShotIntensityVO::SetValues(float telegraphLoopDuration, float lockTiming, float speedModifier) {
    AttackLoopDuration = 1.0f;
    TelegraphLoopDuration = telegraphLoopDuration;
    TelegraphTargetLockTiming = lockTiming;
    GenerateProjectileModifierVO(1.0f, speedModifier);
    CommonVariableValues();
}

void CityShotIntensityVO::GenerateProjectileModifierVO(float damageModifier, float speedModifier) {
    ProjectileModifierVO = std::make_shared<kvo::zeph::ProjectileModifierVO>(damageModifier, speedModifier);
}

void CityShotIntensityVO::CommonVariableValues() {
    // With a base duration of 3 on nightmare: 3 / 1.5 = 2 of flight, 2 + 1 = 3 for the target, and
    // a blink threshold of 0.5 / 3, about 0.17.
    m_AdjustedShotApproximateDuration = m_BaseShotApproximateDuration / ProjectileModifierVO->SpeedModifier;
    TelegraphTargetLocationDuration = m_AdjustedShotApproximateDuration + TelegraphLoopDuration;
    TelegraphTargetBlinkThreshold = TelegraphTargetLockTiming / TelegraphTargetLocationDuration;
}

}  // namespace kvo::zeph
