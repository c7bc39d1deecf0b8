/*
 * Checks the stage rows that PopulateStageData::Populate appends to a caller's list. A literal
 * table gives the expected rows in append order, and the first test walks table and list side by
 * side by index. The second test starts from a list with one element and shows that Populate adds
 * behind it without clearing it.
 */
#include "content/populate_stage_data.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kvo::zeph::test {
namespace {

struct StageRow {
    EpisodeStageType stage;
    // Position and enumeration value differ: NIGHTMARE has the value 5 but stands in the eleventh
    // row, and STAGE_6 in the sixth row has the value 6. Pinning the number catches a reordered
    // enumeration, which comparing the enumerators alone would miss.
    int32_t value;  // the enumeration value
    float bossHealth;
    float attackInterval;
    float minionInterval;
    int32_t minionLimit;
    int32_t goal;
    float goalReward;
    float luck;
    float healthTimer;
    // Not unique: STAGE_6 and NIGHTMARE_RERUN1 share CP_STAGE_DIFFICULTY_RERUN_1, so a key does
    // not identify a stage.
    std::string difficultyKey;
};

using enum EpisodeStageType;

// In the order the rows are appended.
const std::vector<StageRow> kStages = {
    {STAGE_1, 0, 1, 3, 10, 1, 600, 1, 0.5f, 1, "CP_STAGE_DIFFICULTY_1"},
    {STAGE_2, 1, 1.2f, 2.75f, 10, 1, 800, 1.5f, 0.6f, 2, "CP_STAGE_DIFFICULTY_2"},
    {STAGE_3, 2, 1.4f, 2.5f, 10, 1, 1000, 2, 0.7f, 3, "CP_STAGE_DIFFICULTY_3"},
    {STAGE_4, 3, 1.6f, 2, 10, 2, 1200, 2.5f, 0.8f, 4, "CP_STAGE_DIFFICULTY_4"},
    {STAGE_5, 4, 1.8f, 1.5f, 10, 2, 1500, 3, 0.9f, 5, "CP_STAGE_DIFFICULTY_5"},
    {STAGE_6, 6, 2, 1.25f, 8, 3, 2000, 3.5f, 1, 6, "CP_STAGE_DIFFICULTY_RERUN_1"},
    {STAGE_7, 7, 2.2f, 1, 6, 4, 2500, 4, 1.1f, 7, "CP_STAGE_DIFFICULTY_RERUN_2"},
    {STAGE_8, 8, 2.4f, 0.75f, 4, 5, 3000, 4.5f, 1.2f, 8, "CP_STAGE_DIFFICULTY_RERUN_3"},
    {STAGE_9, 9, 2.6f, 0.5f, 2, 6, 3500, 3, 1.3f, 9, "CP_STAGE_DIFFICULTY_RERUN_4"},
    {STAGE_10, 10, 2.8f, 0.25f, 1, 7, 4000, 3, 1.4f, 10, "CP_STAGE_DIFFICULTY_RERUN_5"},
    {NIGHTMARE, 5, 2, 1, 1, 6, 0, 0, 1, 5, "CP_STAGE_DIFFICULTY_NIGHTMARE"},
    {NIGHTMARE_RERUN1, 11, 2.5f, 0.8f, 0.8f, 8, 0, 0, 1.2f, 7, "CP_STAGE_DIFFICULTY_RERUN_1"},
    {NIGHTMARE_RERUN2, 12, 3, 0.6f, 0.6f, 10, 0, 0, 1.4f, 9, "CP_STAGE_DIFFICULTY_RERUN_2"},
    {NIGHTMARE_RERUN3, 13, 3.5f, 0.4f, 0.4f, 12, 0, 0, 1.6f, 11, "CP_STAGE_DIFFICULTY_RERUN_3"},
    {NIGHTMARE_RERUN4, 14, 4, 0.2f, 0.2f, 14, 0, 0, 1.8f, 13, "CP_STAGE_DIFFICULTY_RERUN_4"},
    {NIGHTMARE_RERUN5, 15, 4.5f, 0.1f, 0.1f, 16, 0, 0, 2, 15, "CP_STAGE_DIFFICULTY_RERUN_5"},
};

TEST(PopulateStageDataTest, SixteenRowsInTableOrderWithTheTablesValues) {
    std::vector<std::shared_ptr<StageDefinition>> list;
    PopulateStageData::Populate(list);
    // Fatal, since the loop below indexes the list by the table's length.
    ASSERT_EQ(list.size(), kStages.size());
    for (size_t i = 0; i < kStages.size(); ++i) {
        const StageRow& row = kStages[i];
        const StageDefinition& s = *list[i];
        // Counts from 1, so index 10 is reported as row 11.
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_EQ(s.Stage, row.stage);
        EXPECT_EQ(int32_t(s.Stage), row.value);
        EXPECT_FLOAT_EQ(s.BossHealthMultiplier, row.bossHealth);
        EXPECT_FLOAT_EQ(s.BossAttackInterval, row.attackInterval);
        EXPECT_FLOAT_EQ(s.MinionSpawnInterval, row.minionInterval);
        EXPECT_EQ(s.MinionSpawnLimit, row.minionLimit);
        EXPECT_EQ(s.VuzezEdirGoalRequirement, row.goal);
        EXPECT_FLOAT_EQ(s.GoalRewardMultiplier, row.goalReward);
        EXPECT_FLOAT_EQ(s.LuckMultiplier, row.luck);
        EXPECT_FLOAT_EQ(s.HealthPickUpSpawnTimerMultiplier, row.healthTimer);
        EXPECT_EQ(s.DifficultyKey, row.difficultyKey);
    }
}

TEST(PopulateStageDataTest, AppendsBehindWhatTheListHolds) {
    std::vector<std::shared_ptr<StageDefinition>> list = {std::make_shared<StageDefinition>()};
    PopulateStageData::Populate(list);
    // One element that was there before plus sixteen appended rows.
    ASSERT_EQ(list.size(), 17u);
    // Index 1 holds the first appended row because index 0 still belongs to the earlier element.
    EXPECT_EQ(list[1]->DifficultyKey, "CP_STAGE_DIFFICULTY_1");
}

}  // namespace
}  // namespace kvo::zeph::test
