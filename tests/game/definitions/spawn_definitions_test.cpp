#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/codec/json/json.hpp"
#include "run/definitions/minion_spawn_definition.hpp"
#include "run/definitions/spawn_pattern_definition.hpp"
#include "tests/game/definitions/test_content.hpp"

namespace kvo::zeph {
namespace {

namespace json = platform::codec::json;

std::vector<float> Depths(const SpawnPatternDefinition& pattern) {
    std::vector<float> depths;
    for (const auto& item : pattern.Items) depths.push_back(item->GridPos.z);
    return depths;
}

TEST(SpawnDefinitionTest, ReadsTimersWeightsAndModesWithPatternsSortedByDepth) {
    auto definition = test::MakeTestGameDefinition();
    const auto& spawn = definition->SpawnDefinition;
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->WeaponTimerDefinition->MaxTime, 6.0f);
    EXPECT_EQ(spawn->CollectableDefinition->MinTime, 30.0f);
    ASSERT_TRUE(spawn->WeaponSizeWeightDefinition->Weights.has_value());
    EXPECT_EQ(spawn->WeaponSizeWeightDefinition->Weights->at(2)->Weight, 2);
    ASSERT_NE(spawn->ObstacleModeDataMap.find("WALKERS"), nullptr);
    EXPECT_FALSE(spawn->ObstacleModeDataMap.at("WALKERS")->AllowMirroring);
    EXPECT_EQ(spawn->ObstacleModeDataMap.find("FLYERS"), nullptr);

    const auto& patterns = spawn->DefaultSpawnData->Patterns;
    ASSERT_EQ(patterns.size(), 2u);
    EXPECT_EQ(Depths(*patterns[0]), (std::vector<float>{0.0f, 2.0f, 3.0f}));
    EXPECT_EQ(patterns[0]->Items[0]->ItemType, SpawnPatternItemType::VUZEZ_EDIR);
    EXPECT_EQ(patterns[0]->GridDepth(), 3.0f);
    EXPECT_TRUE(patterns[0]->IsSingleLane());
    EXPECT_EQ(patterns[1]->Priority, SpawnPatternPriority::UNCOMMON);
    EXPECT_FALSE(patterns[1]->IsSingleLane());
}

TEST(SpawnDefinitionTest, AWeightListStaysAbsentUntilSet) {
    auto weights = json::decode<SpawnWeightDefinition>(R"({"LuckMultiplier": 2})");
    ASSERT_TRUE(weights.ok());
    EXPECT_FALSE(weights->Weights.has_value());
}

TEST(SpawnPatternDefinitionTest, EmptyPatternIsSingleLaneAtDepthZeroAndNullItemsFail) {
    SpawnPatternDefinition pattern;
    pattern.HandleAfterJSONDecode();
    EXPECT_TRUE(pattern.IsSingleLane());
    EXPECT_EQ(pattern.GridDepth(), 0.0f);

    pattern.Items.push_back(
        std::make_shared<SpawnPatternItem>(SpawnPatternItemType::DANGER, 1.0f, 0.0f, 4.0f));
    pattern.Items.push_back(nullptr);
    EXPECT_THROW(pattern.HandleAfterJSONDecode(), std::invalid_argument);
}

TEST(MinionSpawnDefinitionTest, EveryConstructorSetsTheMinionIDFromTheType) {
    const MinionSpawnDefinition flyer(MinionType::FLYER, 1.5f);
    EXPECT_EQ(flyer.MinionID, "minion_flyer");
    ASSERT_NE(flyer.ModifierVO, nullptr);
    EXPECT_EQ(flyer.ModifierVO->SpeedModifier, 1.0f);
    EXPECT_EQ(flyer.TriggerTime, 1.5f);

    const MinionSpawnDefinition walker(MinionType::WALKER);
    EXPECT_EQ(walker.MinionID, "minion_goomba");
    EXPECT_EQ(walker.TriggerTime, 0.0f);

    auto modifier = std::make_shared<MinionModifierVO>(2.0f);
    const MinionSpawnDefinition jumper(MinionType::JUMPER, modifier, 0.25f);
    EXPECT_EQ(jumper.MinionID, "minion_jumper");
    EXPECT_EQ(jumper.ModifierVO, modifier);
}

}  // namespace
}  // namespace kvo::zeph
