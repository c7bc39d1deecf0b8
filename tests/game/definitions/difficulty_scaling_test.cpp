#include <gtest/gtest.h>

#include <memory>

#include "platform/testkit/engine_test.hpp"
#include "run/definitions/difficulty_scaling.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "tests/game/definitions/test_content.hpp"

using namespace kvo::zeph;

namespace {

struct TierRow {
    int32_t tier;
    float bossHealth, attackInterval, secondaryFrequency, minionInterval;
    int32_t addMinionLimit;
    float healthTimer, characterSpeed, projectileSpeed, cooldown, damage;
};

// Values from the curves: t = clamp(tier, 0, 15) / 15, s = (min(tier, 20) − 15) / 5 from tier 16.
const TierRow kTiers[] = {
    {-5, 1.0f, 1.0f, 0.5f, 10.0f, 0, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    {0, 1.0f, 1.0f, 0.5f, 10.0f, 0, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    {1, 1.066667f, 0.946667f, 0.533333f, 9.366667f, 0, 1.333333f, 1.0f, 1.016667f, 1.0f, 1.0f},
    {2, 1.133333f, 0.893333f, 0.566667f, 8.733333f, 1, 1.666667f, 1.0f, 1.033333f, 1.0f, 1.0f},
    {7, 1.466667f, 0.626667f, 0.733333f, 5.566667f, 4, 3.333333f, 1.0f, 1.116667f, 1.0f, 1.0f},
    {15, 2.0f, 0.2f, 1.0f, 0.5f, 10, 6.0f, 1.0f, 1.25f, 1.0f, 1.0f},
    {16, 2.0f, 0.2f, 1.0f, 0.5f, 10, 6.0f, 1.2f, 1.25f, 1.2f, 2.8f},
    {19, 2.0f, 0.2f, 1.0f, 0.5f, 10, 6.0f, 1.8f, 1.25f, 1.8f, 8.2f},
    {20, 2.0f, 0.2f, 1.0f, 0.5f, 10, 6.0f, 2.0f, 1.25f, 100.0f, 100.0f},
    {40, 2.0f, 0.2f, 1.0f, 0.5f, 10, 6.0f, 2.0f, 1.25f, 100.0f, 100.0f},
};

void ExpectRow(const TierRow& row, int32_t asked) {
    SCOPED_TRACE("tier " + std::to_string(row.tier));
    EXPECT_NEAR(DifficultyScaling::GetBossHealthMultiplier(asked), row.bossHealth, 1e-5f);
    EXPECT_NEAR(DifficultyScaling::GetBossAttackInterval(asked), row.attackInterval, 1e-5f);
    EXPECT_NEAR(DifficultyScaling::GetBossSecondaryAttackFrequency(asked), row.secondaryFrequency, 1e-5f);
    EXPECT_NEAR(DifficultyScaling::GetMinionSpawnInterval(asked), row.minionInterval, 1e-5f);
    EXPECT_EQ(DifficultyScaling::GetAddMinionSpawnLimit(asked), row.addMinionLimit);
    EXPECT_NEAR(DifficultyScaling::GetHealthPickUpSpawnTimerMultiplier(asked), row.healthTimer, 1e-5f);
    EXPECT_NEAR(DifficultyScaling::GetCharacterSpeedMultiplier(asked), row.characterSpeed, 1e-5f);
    EXPECT_NEAR(DifficultyScaling::GetProjectileSpeedMultiplier(asked), row.projectileSpeed, 1e-5f);
    EXPECT_NEAR(DifficultyScaling::GetAbilityCooldownMultiplier(asked), row.cooldown, 1e-5f);
    EXPECT_NEAR(DifficultyScaling::GetDamageReceivedMultiplier(asked), row.damage, 1e-5f);
}

class DifficultyScalingTest : public platform::testkit::EngineTest {
protected:
    std::shared_ptr<GameDataManager> registry;

    // A run registry whose session holds the tier.
    void StartRun(int32_t tier) {
        registry = std::make_shared<GameDataManager>();
        registry->GameSession = std::make_shared<GameSession>(test::MakeTestGameDefinition());
        registry->GameSession->DifficultyScalingTier = tier;
    }
    void TearDown() override {
        if (registry) registry->Dispose();
        registry.reset();
        EngineTest::TearDown();
    }
};

TEST_F(DifficultyScalingTest, MultipliersFollowTheTierCurves) {
    for (const TierRow& row : kTiers) ExpectRow(row, row.tier);
}

TEST_F(DifficultyScalingTest, OutsideARunTheDefaultTierIsZero) {
    EXPECT_EQ(DifficultyScaling::GetDefaultScalingTier(), 0);
    ExpectRow(kTiers[1], -1);
    EXPECT_FLOAT_EQ(DifficultyScaling::MinionSpawnInterval(), 10.0f);
    EXPECT_FLOAT_EQ(DifficultyScaling::BossSecondaryAttackFrequency(), 0.5f);
    EXPECT_FLOAT_EQ(DifficultyScaling::BossHealthMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(DifficultyScaling::AbilityCooldownMultiplier(), 1.0f);
    EXPECT_EQ(DifficultyScaling::AddMinionSpawnLimit(), 0);
    EXPECT_EQ(DifficultyScaling::GetScaledAttackIntensity(AttackIntensity::EASY, -1), AttackIntensity::EASY);
}

TEST_F(DifficultyScalingTest, TheDefaultTierIsTheRunSessions) {
    StartRun(16);
    EXPECT_EQ(DifficultyScaling::GetDefaultScalingTier(), 16);
    ExpectRow(kTiers[6], -1);
    EXPECT_FLOAT_EQ(DifficultyScaling::DamageReceivedMultiplier(),
                    DifficultyScaling::GetDamageReceivedMultiplier(16));
    registry->Dispose();
    registry.reset();
    EXPECT_EQ(DifficultyScaling::GetDefaultScalingTier(), 0);
}

TEST_F(DifficultyScalingTest, AttackIntensityRisesWithTheTier) {
    using I = AttackIntensity;
    struct Row {
        int32_t tier;
        I easy, medium, hard, nightmare;
    };
    const Row table[] = {
        {0, I::EASY, I::MEDIUM, I::HARD, I::NIGHTMARE},
        {3, I::EASY, I::MEDIUM, I::HARD, I::NIGHTMARE},
        {4, I::MEDIUM, I::MEDIUM, I::HARD, I::NIGHTMARE},
        {7, I::MEDIUM, I::MEDIUM, I::HARD, I::NIGHTMARE},
        {8, I::HARD, I::HARD, I::HARD, I::NIGHTMARE},
        {11, I::HARD, I::HARD, I::HARD, I::NIGHTMARE},
        {12, I::NIGHTMARE, I::NIGHTMARE, I::NIGHTMARE, I::NIGHTMARE},
        {-3, I::EASY, I::MEDIUM, I::HARD, I::NIGHTMARE},
    };
    for (const Row& row : table) {
        SCOPED_TRACE("tier " + std::to_string(row.tier));
        EXPECT_EQ(DifficultyScaling::GetScaledAttackIntensity(I::EASY, row.tier), row.easy);
        EXPECT_EQ(DifficultyScaling::GetScaledAttackIntensity(I::MEDIUM, row.tier), row.medium);
        EXPECT_EQ(DifficultyScaling::GetScaledAttackIntensity(I::HARD, row.tier), row.hard);
        EXPECT_EQ(DifficultyScaling::GetScaledAttackIntensity(I::NIGHTMARE, row.tier), row.nightmare);
    }
}

}  // namespace
