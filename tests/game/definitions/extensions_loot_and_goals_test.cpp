#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/random.hpp"
#include "run/definitions/collectable_util.hpp"
#include "run/definitions/goal_util.hpp"
#include "tests/game/definitions/extensions_fake_application.hpp"

using namespace kvo::zeph;

namespace {

class LootTableTest : public test::ExtensionsTest {
protected:
    std::shared_ptr<CollectableDefinition> Add(const std::string& id, float chance,
                                               const std::string& owned = "", const std::string& event = "") {
        auto collectable = std::make_shared<CollectableDefinition>();
        collectable->ID = id;
        collectable->DropChance = chance;
        collectable->OwnedID = owned;
        collectable->SeasonalEvent = event;
        content().CollectableDefinitions.push_back(collectable);
        return collectable;
    }
    // The value the next uniform draw of the engine's generator will give.
    static float NextValue() {
        platform::RandomGenerator copy = platform::random();
        return copy.value();
    }
    // Reseeds until the next draw falls in [low, high).
    float ReseedForNextValue(float low, float high) {
        for (uint32_t seed = 1; seed < 10000; ++seed) {
            reseed(seed);
            const float v = NextValue();
            if (v >= low && v < high) return v;
        }
        ADD_FAILURE() << "no seed gives a draw in range";
        return 0.0f;
    }
};

TEST_F(LootTableTest, ChancesUpToOneKeepTheContentOrder) {
    content().CollectableDefinitions.clear();
    auto first = Add("first", 0.2f);
    auto second = Add("second", 0.3f);
    const auto table = CollectableUtil::GetCollectableLootTable();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_FLOAT_EQ(table[0].first, 0.2f);
    EXPECT_EQ(table[0].second, first);
    EXPECT_FLOAT_EQ(table[1].first, 0.5f);
    EXPECT_EQ(table[1].second, second);

    struct Row {
        float low, high;
        std::shared_ptr<CollectableDefinition> drop;
    };
    const Row rolls[] = {
        {0.0f, 0.2f, first}, {0.2f, 0.5f, second}, {0.6f, 0.61f, nullptr}, {0.5f, 1.0f, nullptr}};
    for (const Row& row : rolls) {
        const float v = ReseedForNextValue(row.low, row.high);
        EXPECT_EQ(CollectableUtil::RollCollectableDrop(), row.drop) << "roll " << v;
    }
    // The first roll built the table and kept it.
    ASSERT_TRUE(app.CollectableLootTable.has_value());
    EXPECT_EQ(app.CollectableLootTable->size(), 2u);
}

TEST_F(LootTableTest, OwnedAndOutOfSeasonCollectablesLeaveTheTable) {
    content().CollectableDefinitions.clear();
    Add("owned", 0.1f, "weapon_owned");
    Add("winter", 0.1f, "weapon_a", "winter");
    Add("summer", 0.1f, "weapon_b", "summer");
    Add("always", 0.1f, "weapon_c");
    app.ownedWeaponSkins = {"weapon_owned"};
    app.activeOfferings = {"summer"};
    CollectableUtil::RegenerateCollectableLootTable();
    ASSERT_TRUE(app.CollectableLootTable.has_value());
    std::vector<std::string> ids;
    for (const auto& [chance, collectable] : *app.CollectableLootTable) ids.push_back(collectable->ID);
    EXPECT_EQ(ids, (std::vector<std::string>{"summer", "always"}));
    EXPECT_FLOAT_EQ(app.CollectableLootTable->back().first, 0.2f);
}

TEST_F(LootTableTest, ChancesAboveOneAreDrawnUntilEveryRollDrops) {
    content().CollectableDefinitions.clear();
    auto a = Add("a", 0.3f);
    auto b = Add("b", 0.9f);

    // The same draws as the table makes: an index over the growing working list per entry.
    reseed(77);
    platform::RandomGenerator probe = platform::random();
    std::vector<std::shared_ptr<CollectableDefinition>> working = {a, b};
    std::vector<std::pair<float, std::string>> expected;
    float running = 0.0f;
    while (running < 1.0f) {
        auto drawn = working[size_t(probe.range(0, int(working.size())))];
        working.push_back(drawn);
        running += drawn->DropChance;
        expected.emplace_back(running, drawn->ID);
    }

    const auto table = CollectableUtil::GetCollectableLootTable();
    ASSERT_EQ(table.size(), expected.size());
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_FLOAT_EQ(table[i].first, expected[i].first);
        EXPECT_EQ(table[i].second->ID, expected[i].second);
    }
    EXPECT_GE(table.back().first, 1.0f);
    for (int i = 0; i < 20; ++i) {
        app.CollectableLootTable.reset();
        EXPECT_NE(CollectableUtil::RollCollectableDrop(), nullptr);
    }
}

TEST_F(LootTableTest, ChancesThatCannotReachTheSumAreContentErrors) {
    for (float bad :
         {-0.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        content().CollectableDefinitions.clear();
        Add("good", 1.5f);
        Add("bad", bad);
        try {
            CollectableUtil::GetCollectableLootTable();
            ADD_FAILURE() << "expected a content error for " << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("[CollectableDefinition bad] - DropChance"),
                      std::string::npos)
                << e.what();
        }
    }
}

class GoalRewardTest : public test::ExtensionsTest {};

TEST_F(GoalRewardTest, RewardsAreScaledAndRoundedToEven) {
    // Goal rewards: win 25, vuzez edir 10, no damage 15; CITY 1.5; STAGE_1 1, STAGE_2 1.5, NIGHTMARE 2.
    struct Row {
        EpisodeStageType stage;
        EpisodeGoal goal;
        int32_t reward;
    };
    const Row table[] = {
        {EpisodeStageType::STAGE_1, EpisodeGoal::WIN, 38},          // 37.5 → 38
        {EpisodeStageType::STAGE_2, EpisodeGoal::WIN, 56},          // 56.25
        {EpisodeStageType::STAGE_1, EpisodeGoal::VUZEZ_EDIR, 4},    // 3 × 1.5 = 4.5 → 4
        {EpisodeStageType::NIGHTMARE, EpisodeGoal::NO_DAMAGE, 45},  // 45
    };
    content().GoalDataDefinition->GoalRewards.set("goal_vuzez_edir", 3);
    for (const Row& row : table) {
        EXPECT_EQ(GoalUtil::GetRewardForEpisodeStage(EpisodeType::CITY, row.stage, row.goal), row.reward);
    }
    content().GoalDataDefinition->GoalRewards.erase("goal_no_damage");
    EXPECT_THROW(GoalUtil::GetRewardForEpisodeStage(EpisodeType::CITY, EpisodeStageType::STAGE_1,
                                                    EpisodeGoal::NO_DAMAGE),
                 std::out_of_range);
}

}  // namespace
