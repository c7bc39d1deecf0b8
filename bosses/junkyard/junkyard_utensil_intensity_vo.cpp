/*
 * Turns three numbers per intensity into the timings and projectile modifier the utensil attacks
 * read. SetValues stores its inputs first and derives the rest from them, so the order of its
 * steps matters.
 */
#include "bosses/junkyard/junkyard_utensil_intensity_vo.hpp"

namespace kvo::zeph {

// The comma expression runs RequireKnownIntensity before the base constructor receives the
// intensity.
JunkyardUtensilIntensityVO::JunkyardUtensilIntensityVO(const char* attackID, AttackIntensity intensity,
                                                       float baseShotApproximateDuration,
                                                       float extraTargetDuration)
    : AttackIntensityVO((RequireKnownIntensity(attackID, intensity), intensity)),
      m_BaseShotApproximateDuration(baseShotApproximateDuration),
      m_ExtraTargetDuration(extraTargetDuration) {}

void JunkyardUtensilIntensityVO::SetValues(float telegraphLoopDuration, float lockTiming,
                                           float speedModifier) {
    TelegraphLoopDuration = telegraphLoopDuration;
    TelegraphTargetLockTiming = lockTiming;
    // Must precede CommonVariableValues, which divides by this modifier's speed.
    GenerateProjectileModifierVO(1.0f, speedModifier);
    CommonVariableValues();
}

void JunkyardUtensilIntensityVO::GenerateProjectileModifierVO(float damageModifier, float speedModifier) {
    ProjectileModifierVO = std::make_shared<kvo::zeph::ProjectileModifierVO>(damageModifier, speedModifier);
}

void JunkyardUtensilIntensityVO::CommonVariableValues() {
    // With a base of 1.5, no extra time and Nightmare's speed of 1.5, travel is 1.0, the target
    // lasts 1.0 + 0.5 = 1.5, and the threshold is 0.125 / 1.5, about 0.083.
    m_AdjustedShotApproximateDuration = m_BaseShotApproximateDuration / ProjectileModifierVO->SpeedModifier;
    TelegraphTargetLocationDuration =
        m_AdjustedShotApproximateDuration + TelegraphLoopDuration + m_ExtraTargetDuration;
    TelegraphTargetBlinkThreshold = TelegraphTargetLockTiming / TelegraphTargetLocationDuration;
}

}  // namespace kvo::zeph
