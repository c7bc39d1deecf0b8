/*
 * Fills a default GoalDataDefinition through Populate and compares GoalRewards as an ordered list
 * of id and amount pairs, so a changed id, amount or position fails the test.
 */
#include "content/populate_goal_data.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "run/definitions/goal_data_definition.hpp"

namespace kvo::zeph::test {
namespace {

TEST(PopulateGoalDataTest, BaseRewardsOfTheThreeGoalsInOrder) {
    GoalDataDefinition vo;
    PopulateGoalData::Populate(vo);
    const std::vector<std::pair<std::string, int32_t>> rewards = {
        {"goal_win", 50}, {"goal_vuzez_edir", 100}, {"goal_no_damage", 250}};
    EXPECT_EQ(vo.GoalRewards.items(), rewards);
}

}  // namespace
}  // namespace kvo::zeph::test
