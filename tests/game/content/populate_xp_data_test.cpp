/*
 * Fills a fresh XPDefinition, pins its six settings, then checks the cost and running total that
 * its getters return for levels 1 to 20.
 */
#include "content/populate_xp_data.hpp"

#include <gtest/gtest.h>

#include "run/definitions/xp_definition.hpp"

namespace kvo::zeph::test {
namespace {

TEST(PopulateXPDataTest, ParametersAndTheLevelTableTheyDerive) {
    XPDefinition xp;
    PopulateXPData::Populate(xp);
    EXPECT_EQ(xp.CharacterMaxLevel, 20);
    EXPECT_EQ(xp.XPBase, 100);
    EXPECT_EQ(xp.XPStepInitial, 50);
    EXPECT_EQ(xp.XPStepIncrease, 5);
    EXPECT_EQ(xp.XPInterval, 5);
    EXPECT_EQ(xp.SkipCostPerXP, 10);
    struct Level {
        int32_t level;
        int32_t perLevel;
        int32_t total;
    };
    // Level 1 is free and level 2 costs the base 100. The step between levels starts at 50 and
    // grows by 5 at levels 6, 11 and 16, so level 5 costs 200 + 50 = 250, level 6 costs 250 + 55 =
    // 305, and the total moves from 700 to 1005.
    const Level table[] = {{1, 0, 0},       {2, 100, 100},    {3, 150, 250},     {4, 200, 450},
                           {5, 250, 700},   {6, 305, 1005},   {7, 360, 1365},    {8, 415, 1780},
                           {9, 470, 2250},  {10, 525, 2775},  {11, 585, 3360},   {12, 645, 4005},
                           {13, 705, 4710}, {14, 765, 5475},  {15, 825, 6300},   {16, 890, 7190},
                           {17, 955, 8145}, {18, 1020, 9165}, {19, 1085, 10250}, {20, 1150, 11400}};
    for (const Level& row : table) {
        SCOPED_TRACE(row.level);
        EXPECT_EQ(xp.GetXPForLevel(row.level), row.perLevel);
        EXPECT_EQ(xp.GetTotalXPForLevel(row.level), row.total);
    }
}

}  // namespace
}  // namespace kvo::zeph::test
