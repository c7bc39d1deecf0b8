#pragma once
// The multipliers and offsets that make a run harder, from the run's difficulty tier.
//
// Every value exists as a function of a tier, where −1 means the default tier (the current
// run's), and as a property that uses the default tier. Two normalised tier values drive them:
// t = clamp(tier, 0, 15) / 15 for the main curves, and s = (min(tier, 20) − 15) / 5 from tier 16
// on (else 0) for the speed, cooldown and damage curves.
#include <cstdint>

#include "run/constants/attack_intensity.hpp"

namespace kvo::zeph {

class DifficultyScaling {
public:
    DifficultyScaling() = delete;

    // The tier at which the main curves reach their end value.
    static constexpr int32_t MAX_DIFFICULTY_LEVEL = 15;
    // Tiers beyond it that drive the speed, cooldown and damage curves.
    static constexpr int32_t ADD_IMPOSSIBLE_LEVELS = 5;

    // The current run's tier; 0 outside a run.
    static int32_t GetDefaultScalingTier();
    // Where the current run's tier comes from: the run installs its source while it exists
    // (null removes it).
    using TierSource = int32_t (*)();
    static void SetDefaultTierSource(TierSource source);

    static float GetBossHealthMultiplier(int32_t difficultyScalingTier);
    static float GetBossAttackInterval(int32_t difficultyScalingTier);
    static float GetBossSecondaryAttackFrequency(int32_t difficultyScalingTier);
    static float GetMinionSpawnInterval(int32_t difficultyScalingTier);
    static int32_t GetAddMinionSpawnLimit(int32_t difficultyScalingTier);
    static float GetHealthPickUpSpawnTimerMultiplier(int32_t difficultyScalingTier);
    static float GetCharacterSpeedMultiplier(int32_t difficultyScalingTier);
    static float GetProjectileSpeedMultiplier(int32_t difficultyScalingTier);
    static float GetAbilityCooldownMultiplier(int32_t difficultyScalingTier);
    static float GetDamageReceivedMultiplier(int32_t difficultyScalingTier);

    // The attack's intensity raised by the tier: unchanged up to t 0.25, EASY and MEDIUM become
    // MEDIUM up to 0.5 and HARD up to 0.75, and everything becomes NIGHTMARE above.
    static AttackIntensity GetScaledAttackIntensity(AttackIntensity orig, int32_t difficultyScalingTier);

    static float BossHealthMultiplier() { return GetBossHealthMultiplier(-1); }
    static float BossAttackInterval() { return GetBossAttackInterval(-1); }
    static float BossSecondaryAttackFrequency() { return GetBossSecondaryAttackFrequency(-1); }
    static float MinionSpawnInterval() { return GetMinionSpawnInterval(-1); }
    static int32_t AddMinionSpawnLimit() { return GetAddMinionSpawnLimit(-1); }
    static float HealthPickUpSpawnTimerMultiplier() { return GetHealthPickUpSpawnTimerMultiplier(-1); }
    static float CharacterSpeedMultiplier() { return GetCharacterSpeedMultiplier(-1); }
    static float ProjectileSpeedMultiplier() { return GetProjectileSpeedMultiplier(-1); }
    static float AbilityCooldownMultiplier() { return GetAbilityCooldownMultiplier(-1); }
    static float DamageReceivedMultiplier() { return GetDamageReceivedMultiplier(-1); }
};

}  // namespace kvo::zeph
