#include "run/definitions/difficulty_scaling.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/reset.hpp"
#include "platform/math/math_util.hpp"

namespace kvo::zeph {
namespace {

DifficultyScaling::TierSource s_TierSource = nullptr;

constexpr int32_t kLastImpossibleTier =
    DifficultyScaling::MAX_DIFFICULTY_LEVEL + DifficultyScaling::ADD_IMPOSSIBLE_LEVELS;

int32_t ResolveTier(int32_t tier) {
    return tier == -1 ? DifficultyScaling::GetDefaultScalingTier() : tier;
}

// Position on the main curves, 0 to 1 over tiers 0 to 15.
float MainT(int32_t tier) {
    return static_cast<float>(std::clamp(tier, 0, DifficultyScaling::MAX_DIFFICULTY_LEVEL)) /
           static_cast<float>(DifficultyScaling::MAX_DIFFICULTY_LEVEL);
}

// Position on the impossible curves, 0 up to tier 15, then 0.2 per tier up to 1 at tier 20.
float ImpossibleS(int32_t tier) {
    const int32_t m = std::min(tier, kLastImpossibleTier);
    if (m < DifficultyScaling::MAX_DIFFICULTY_LEVEL + 1) return 0.0f;
    return static_cast<float>(m - DifficultyScaling::MAX_DIFFICULTY_LEVEL) /
           static_cast<float>(DifficultyScaling::ADD_IMPOSSIBLE_LEVELS);
}

float Lerp(float a, float b, float x) {
    return a + (b - a) * std::clamp(x, 0.0f, 1.0f);
}

}  // namespace

PLATFORM_RESET_HOOK(kvo_zeph_DifficultyScaling) {
    s_TierSource = nullptr;
}

int32_t DifficultyScaling::GetDefaultScalingTier() {
    return s_TierSource ? s_TierSource() : 0;
}

void DifficultyScaling::SetDefaultTierSource(TierSource source) {
    s_TierSource = source;
}

float DifficultyScaling::GetBossHealthMultiplier(int32_t difficultyScalingTier) {
    return Lerp(1.0f, 2.0f, MainT(ResolveTier(difficultyScalingTier)));
}

float DifficultyScaling::GetBossAttackInterval(int32_t difficultyScalingTier) {
    return Lerp(1.0f, 0.2f, MainT(ResolveTier(difficultyScalingTier)));
}

float DifficultyScaling::GetBossSecondaryAttackFrequency(int32_t difficultyScalingTier) {
    return Lerp(0.5f, 1.0f, MainT(ResolveTier(difficultyScalingTier)));
}

float DifficultyScaling::GetMinionSpawnInterval(int32_t difficultyScalingTier) {
    return Lerp(10.0f, 0.5f, MainT(ResolveTier(difficultyScalingTier)));
}

int32_t DifficultyScaling::GetAddMinionSpawnLimit(int32_t difficultyScalingTier) {
    return platform::floorToInt(Lerp(0.0f, 10.0f, MainT(ResolveTier(difficultyScalingTier))));
}

float DifficultyScaling::GetHealthPickUpSpawnTimerMultiplier(int32_t difficultyScalingTier) {
    return Lerp(1.0f, 6.0f, MainT(ResolveTier(difficultyScalingTier)));
}

float DifficultyScaling::GetCharacterSpeedMultiplier(int32_t difficultyScalingTier) {
    return Lerp(1.0f, 2.0f, ImpossibleS(ResolveTier(difficultyScalingTier)));
}

float DifficultyScaling::GetProjectileSpeedMultiplier(int32_t difficultyScalingTier) {
    return Lerp(1.0f, 1.25f, MainT(ResolveTier(difficultyScalingTier)));
}

float DifficultyScaling::GetAbilityCooldownMultiplier(int32_t difficultyScalingTier) {
    const int32_t tier = ResolveTier(difficultyScalingTier);
    if (tier >= kLastImpossibleTier) return 100.0f;
    return Lerp(1.0f, 2.0f, ImpossibleS(tier));
}

float DifficultyScaling::GetDamageReceivedMultiplier(int32_t difficultyScalingTier) {
    const int32_t tier = ResolveTier(difficultyScalingTier);
    if (tier >= kLastImpossibleTier) return 100.0f;
    return Lerp(1.0f, 10.0f, ImpossibleS(tier));
}

AttackIntensity DifficultyScaling::GetScaledAttackIntensity(AttackIntensity orig,
                                                            int32_t difficultyScalingTier) {
    const float t = MainT(ResolveTier(difficultyScalingTier));
    const bool easyOrMedium = orig == AttackIntensity::EASY || orig == AttackIntensity::MEDIUM;
    if (t <= 0.25f) return orig;
    if (t <= 0.5f) return easyOrMedium ? AttackIntensity::MEDIUM : orig;
    if (t <= 0.75f) return easyOrMedium ? AttackIntensity::HARD : orig;
    return AttackIntensity::NIGHTMARE;
}

}  // namespace kvo::zeph
