/*
 * Checks the timers, weights and bonus that the spawn data builder writes into an empty
 * definition. Two tables name the fields through member pointers, so one test body serves all
 * timers and another all weights, with a new definition built for each case. The last test also
 * pins what the builder must leave untouched.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/populate_spawn_data.hpp"

namespace kvo::zeph::test {
namespace {

struct TimerRow {
    std::string name;
    // Points to a member of the definition, not to an object; the test applies it to the
    // definition it has just built.
    std::shared_ptr<SpawnTimerDefinition> SpawnDefinition::*field;
    float minTime;
    float maxTime;
};

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
const std::vector<TimerRow> kTimers = {
    {"Weapon", &SpawnDefinition::WeaponTimerDefinition, 4, 6},
    {"ExtraVuzezEdir", &SpawnDefinition::ExtraVuzezEdirTimerDefinition, 5, 10},
    {"Health", &SpawnDefinition::HealthTimerDefinition, 45, 60},
    {"Energy", &SpawnDefinition::EnergyTimerDefinition, 20, 40},
    {"Collectable", &SpawnDefinition::CollectableDefinition, 20, 40},
};

struct WeightRow {
    std::string name;
    std::shared_ptr<SpawnWeightDefinition> SpawnDefinition::*field;
    float luckMultiplier;
    // Weight first, then value: {5, 2} means weight 5 for the value 2.
    std::vector<std::pair<int32_t, int32_t>> pairs;
};

const std::vector<WeightRow> kWeights = {
    // SMALL, MEDIUM, LARGE.
    {"WeaponSize", &SpawnDefinition::WeaponSizeWeightDefinition, 1, {{5, 0}, {4, 1}, {2, 2}}},
    // X2, X4, X6.
    {"VuzezEdir", &SpawnDefinition::VuzezEdirWeightDefinition, 1, {{5, 2}, {2, 4}, {1, 6}}},
    // COMMON, UNCOMMON, RARE.
    {"PatternPriority", &SpawnDefinition::PatternPriorityWeightDefinition, 0, {{80, 0}, {19, 1}, {1, 2}}},
};

SpawnDefinition Built() {
    SpawnDefinition vo;
    PopulateSpawnData::Populate(vo);
    return vo;
}

class SpawnTimerTest : public ::testing::TestWithParam<TimerRow> {};

// The luck scale is the same 0.5 for all five timers and therefore not in the table.
TEST_P(SpawnTimerTest, HasItsRangeAndHalfLuckScale) {
    const SpawnDefinition vo = Built();
    const auto& timer = vo.*(GetParam().field);
    // Stops here on an unset timer, before the lines below dereference it.
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->MinTime, GetParam().minTime);
    EXPECT_EQ(timer->MaxTime, GetParam().maxTime);
    EXPECT_EQ(timer->LuckScale, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Timers, SpawnTimerTest, ::testing::ValuesIn(kTimers),
                         [](const auto& info) { return info.param.name; });

class SpawnWeightTest : public ::testing::TestWithParam<WeightRow> {};

TEST_P(SpawnWeightTest, HasItsPairsInRollOrder) {
    const SpawnDefinition vo = Built();
    const auto& weights = vo.*(GetParam().field);
    ASSERT_NE(weights, nullptr);
    EXPECT_EQ(weights->LuckMultiplier, GetParam().luckMultiplier);
    // The list is optional, so it has to be present before it is read.
    ASSERT_TRUE(weights->Weights.has_value());
    // Copies the pairs out in stored order, because the comparison is meant to fail on a changed
    // order as well as on changed numbers.
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const auto& pair : *weights->Weights) pairs.emplace_back(pair->Weight, pair->Value);
    EXPECT_EQ(pairs, GetParam().pairs);
}

INSTANTIATE_TEST_SUITE_P(Weights, SpawnWeightTest, ::testing::ValuesIn(kWeights),
                         [](const auto& info) { return info.param.name; });

// The default set and the map of mode sets must still be empty after this builder has run.
TEST(SpawnDataTest, SetsTheWeaponTimerBonusAndLeavesThePatternsAlone) {
    const SpawnDefinition vo = Built();
    EXPECT_EQ(vo.TraitWeaponTimerBonus, 0.5f);
    EXPECT_EQ(vo.DefaultSpawnData, nullptr);
    EXPECT_TRUE(vo.ObstacleModeDataMap.empty());
}

}  // namespace
}  // namespace kvo::zeph::test
