/*
 * Checks that PopulateDailyRewardsData::Populate yields seven days of rewards, replaces whatever
 * the definition held before, and supports the lookup by streak length.
 */
#include "content/populate_daily_rewards_data.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "run/definitions/daily_rewards_definition.hpp"

namespace kvo::zeph::test {
namespace {

TEST(PopulateDailyRewardsDataTest, SevenDaysOfHundredsAndOneAndAHalfForTheAd) {
    DailyRewardsDefinition rewards;
    // A leftover entry put in beforehand. The size check of 7 below only holds if the builder
    // discards it; appending would give 8.
    rewards.StreakDayReward.push_back(std::make_shared<DailyRewardDayBaconVO>());
    PopulateDailyRewardsData::Populate(rewards);
    EXPECT_FLOAT_EQ(rewards.AdRewardMultiplier, 1.5f);
    ASSERT_EQ(rewards.StreakDayReward.size(), 7u);
    // Days count from 1 while the list counts from 0, so day 3 sits at index 2 and pays 300.
    for (int32_t day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(rewards.StreakDayReward[size_t(day) - 1]->Day, day);
        EXPECT_EQ(rewards.StreakDayReward[size_t(day) - 1]->Quantity(), day * 100);
    }
    // A streak of n days pays day n + 1, and day 7 from then on.
    EXPECT_EQ(rewards.GetVuzezEdirRewardForStreakLength(0), 100);
    // Length 6 is the last one that reaches a new day; length 30 would be day 31 and shows the
    // cap.
    EXPECT_EQ(rewards.GetVuzezEdirRewardForStreakLength(6), 700);
    EXPECT_EQ(rewards.GetVuzezEdirRewardForStreakLength(30), 700);
}

}  // namespace
}  // namespace kvo::zeph::test
