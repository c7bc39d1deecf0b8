/*
 * Checks the builder of spawn patterns, from its position tables up to the finished sets. The
 * builder keeps static state: Init derives the jump and lane change positions from a setup, the
 * insert functions and Populate work with them, and Reset clears them, so the fixture wraps each
 * test in Init and Reset. Expected patterns are written as small grids of one-letter item types,
 * and built patterns are turned into the same plain items before the two are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "content/populate_spawn_pattern_data.hpp"
#include "platform/codec/json/json.hpp"

namespace kvo::zeph::test {
namespace {

namespace json = platform::codec::json;
using B = PopulateSpawnPatternData;
using T = SpawnPatternItemType;

constexpr T V = T::VUZEZ_EDIR;
constexpr T S = T::SPECIAL;
constexpr T P = T::PLATFORM;
constexpr T R = T::PLATFORM_RAMP;
constexpr T D = T::DANGER;
constexpr T L = T::OBSTACLE_LARGE;

struct Item {
    T type;
    float x, y, z;
};

// Sets just the three values that these tests vary; the rest of the setup keeps its defaults.
InitialSetupDefinition MakeSetup(float jumpDuration, float secondsBetweenGridDepths, float changeLaneSpeed) {
    InitialSetupDefinition setup;
    setup.CharacterJumpDuration = jumpDuration;
    setup.SecondsBetweenGridDepths = secondsBetweenGridDepths;
    setup.CharacterChangeLaneSpeed = changeLaneSpeed;
    return setup;
}

// The built-in setup's values.
InitialSetupDefinition BuiltInSetup() {
    return MakeSetup(0.8f, 0.25f, 0.25f);
}

// Flattens the items in stored order, so that tests can check the order as well as the contents.
std::vector<Item> Items(const SpawnPatternDefinition& vo) {
    std::vector<Item> items;
    for (const auto& item : vo.Items)
        items.push_back({item->ItemType, item->GridPos.x, item->GridPos.y, item->GridPos.z});
    return items;
}

// Items of one depth have no defined order, so both sides are compared sorted by cell.
std::vector<Item> ByCell(std::vector<Item> items) {
    // Depth comes first, then lane and height. The type is the last key, so that two items in one
    // cell still sort the same way on both sides.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::tie(a.z, a.x, a.y, a.type) < std::tie(b.z, b.x, b.y, b.type);
    });
    return items;
}

// The size check is fatal because the loop indexes both lists. Positions are compared with a few
// units of rounding tolerance, since they are computed in floats while the tables write them as
// fractions such as 8.0f / 15.
void ExpectItems(const std::vector<Item>& actual, const std::vector<Item>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_EQ(actual[i].type, expected[i].type);
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y);
        EXPECT_FLOAT_EQ(actual[i].z, expected[i].z);
    }
}

class SpawnPatternBuilderTest : public ::testing::Test {
protected:
    // Runs before each test, so a test that calls Init or Reset itself does not affect the next
    // one.
    void SetUp() override { B::Init(BuiltInSetup()); }
    void TearDown() override { B::Reset(); }
};

// The jump lasts 0.8 / 0.25 = 3.2 depths and is cut into six equal steps. The height follows 1 -
// (2t - 1)^2: at t = 1/6 that is 5/9, at t = 1/3 it is 8/9 and in the middle 1. The lane change
// takes 0.25 / 0.25 = 1 depth in two steps.
TEST_F(SpawnPatternBuilderTest, InitDerivesTheJumpArcAndTheLaneChange) {
    std::vector<Item> jump;
    // The positions carry no type, so V is filled in on both sides.
    for (const auto& o : B::JumpPositions()) jump.push_back({V, o.x, o.y, o.z});
    ExpectItems(jump, {{V, 0, 0, 0},
                       {V, 0, 5.0f / 9, 8.0f / 15},
                       {V, 0, 8.0f / 9, 16.0f / 15},
                       {V, 0, 1, 1.6f},
                       {V, 0, 8.0f / 9, 32.0f / 15},
                       {V, 0, 5.0f / 9, 8.0f / 3},
                       {V, 0, 0, 3.2f}});
    std::vector<Item> lane;
    for (const auto& o : B::LaneChangePositions()) lane.push_back({V, o.x, o.y, o.z});
    ExpectItems(lane, {{V, 0, 0, 0}, {V, 0.5f, 0, 0.5f}, {V, 1, 0, 1}});
}

TEST_F(SpawnPatternBuilderTest, AnotherSetupStretchesTheArcAndTheLaneChange) {
    // Replaces the positions from the fixture's Init. The number of points must stay the same
    // while the length becomes 1.0 / 0.2 = 5 depths for the jump and 0.25 / 0.2 = 1.25 for the
    // lane change.
    B::Init(MakeSetup(1.0f, 0.2f, 0.25f));
    ASSERT_EQ(B::JumpPositions().size(), 7u);
    ASSERT_EQ(B::LaneChangePositions().size(), 3u);
    EXPECT_FLOAT_EQ(B::JumpPositions().back().z, 5.0f);
    EXPECT_FLOAT_EQ(B::LaneChangePositions().back().z, 1.25f);
}

TEST_F(SpawnPatternBuilderTest, JumpEndsInSpecialAndReturnsItsEnd) {
    SpawnPatternDefinition vo;
    // The flag turns the last item into S; the six before it stay V. The returned end is the
    // position of that last item, from which a caller can continue the pattern.
    const B::GridPos end = B::InsertJump(vo, {0, 0, 0}, true);
    const std::vector<Item> items = Items(vo);
    ASSERT_EQ(items.size(), 7u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(items[i].type, V);
    EXPECT_EQ(items[6].type, S);
    EXPECT_EQ(end.x, 0.0f);
    EXPECT_EQ(end.y, 0.0f);
    EXPECT_EQ(end.z, 3.2f);
}

TEST_F(SpawnPatternBuilderTest, HalfJumpEndsAtTheApex) {
    SpawnPatternDefinition vo;
    // Takes the first four of the seven jump points, so it ends at height 1 and depth 1.6, half of
    // 3.2.
    const B::GridPos end = B::InsertHalfJump(vo, {0, 0, 0}, true);
    ASSERT_EQ(vo.Items.size(), 4u);
    EXPECT_EQ(vo.Items.back()->ItemType, S);
    EXPECT_EQ(end.y, 1.0f);
    EXPECT_FLOAT_EQ(end.z, 1.6f);
}

// The offsets are added to the start, and the left change negates them in x: from (0, 0, 1) it
// passes x = -0.5 at depth 1.5 and ends at x = -1, depth 2. Without the flag the last item stays
// V.
TEST_F(SpawnPatternBuilderTest, LaneChangesStepXFromTheStart) {
    SpawnPatternDefinition left;
    const B::GridPos leftEnd = B::InsertLeftLaneChange(left, {0, 0, 1}, false);
    ExpectItems(Items(left), {{V, 0, 0, 1}, {V, -0.5f, 0, 1.5f}, {V, -1, 0, 2}});
    EXPECT_EQ(leftEnd.x, -1.0f);
    EXPECT_EQ(leftEnd.z, 2.0f);
    SpawnPatternDefinition right;
    B::InsertRightLaneChange(right, {0, 0, 1}, true);
    ExpectItems(Items(right), {{V, 0, 0, 1}, {V, 0.5f, 0, 1.5f}, {S, 1, 0, 2}});
}

// The cell alone decides, not the type: the third item is an S in the cell of the first V and is
// dropped. The fourth shares lane and depth with the first but stands at height 1, so it stays.
TEST_F(SpawnPatternBuilderTest, RemoveDuplicateItemsKeepsTheFirstOfEachCellInOrder) {
    SpawnPatternDefinition vo;
    vo.Items = {
        std::make_shared<SpawnPatternItem>(V, 0, 0, 1), std::make_shared<SpawnPatternItem>(S, 1, 0, 2),
        std::make_shared<SpawnPatternItem>(S, 0, 0, 1), std::make_shared<SpawnPatternItem>(V, 0, 1, 1)};
    B::RemoveDuplicateItems(vo);
    ExpectItems(Items(vo), {{V, 0, 0, 1}, {S, 1, 0, 2}, {V, 0, 1, 1}});
}

TEST_F(SpawnPatternBuilderTest, PopulateWithoutInitFailsAndWritesNothing) {
    // Undoes the Init of the fixture to get the uninitialized state.
    B::Reset();
    SpawnDefinition spawn;
    try {
        B::Populate(spawn);
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Unable to populate spawn pattern data without calling `Init` first.");
    }
    // The failure has to come before the first write to the definition.
    EXPECT_EQ(spawn.DefaultSpawnData, nullptr);
    EXPECT_TRUE(spawn.ObstacleModeDataMap.empty());
}

// A second Init must start its tables afresh; if it appended to them, the counts would double and
// the second build would differ from the first.
TEST_F(SpawnPatternBuilderTest, ASecondInitAndBuildGivesTheSameContent) {
    SpawnDefinition first;
    B::Populate(first);
    B::Init(BuiltInSetup());
    EXPECT_EQ(B::JumpPositions().size(), 7u);
    EXPECT_EQ(B::LaneChangePositions().size(), 3u);
    SpawnDefinition second;
    B::Populate(second);
    EXPECT_EQ(json::encode(first), json::encode(second));
}

TEST_F(SpawnPatternBuilderTest, APopulatedModeIsNotAddedTwice) {
    SpawnDefinition spawn;
    // Fills one mode key in advance, so Populate has to throw when it comes to that key instead of
    // replacing the entry.
    spawn.ObstacleModeDataMap.set("JUMPERS", std::make_shared<SpawnModeData>());
    EXPECT_THROW(B::Populate(spawn), std::exception);
}

// One set of the built-in patterns: its key, gap, mirroring and patterns.
struct SetRow {
    std::string key;
    float gap;
    bool allowMirroring;
    std::vector<std::vector<Item>> patterns;
    // Runs parallel to the patterns and is read with the same index, so it needs one entry for
    // each pattern.
    std::vector<SpawnPatternPriority> priorities;
};

// A ramp at depth 0 and platforms above which the given items stand, depth by depth.
std::vector<Item> PlatformRun(std::vector<T> above) {
    // PlatformRun({S}) gives R at depth 0, then P at height 0 and S at height 1, both at depth 1.
    std::vector<Item> items = {{R, 0, 0, 0}};
    float depth = 1;
    for (T item : above) {
        items.push_back({P, 0, 0, depth});
        items.push_back({item, 0, 1, depth});
        ++depth;
    }
    return items;
}

// Rows of ground cells for lanes −1, 0 and +1 from depth 0, with the items at height 1 given apart.
std::vector<Item> Grid(std::vector<std::vector<T>> rows, std::vector<Item> above) {
    // Each row needs exactly three entries, since lane + 1 picks index 0, 1 or 2: {S, S, L} puts S
    // in lanes -1 and 0 and L in lane +1. The raised items go to the end, out of depth order,
    // which is fine because the expected side is sorted by cell before it is compared.
    std::vector<Item> items;
    for (size_t depth = 0; depth < rows.size(); ++depth) {
        for (int lane = -1; lane <= 1; ++lane)
            items.push_back({rows[depth][lane + 1], static_cast<float>(lane), 0, static_cast<float>(depth)});
    }
    items.insert(items.end(), above.begin(), above.end());
    return items;
}

// These shared pieces must stay above the table that copies them, as initialization runs from top
// to bottom.
const std::vector<Item> kWalkers = PlatformRun({V, V, V, S});
const std::vector<Item> kJumpers = PlatformRun({S});
const std::vector<SpawnPatternPriority> kCommon1 = {SpawnPatternPriority::COMMON};
const std::vector<SpawnPatternPriority> kCommon3(3, SpawnPatternPriority::COMMON);

// The order of the rows counts: one test compares their keys with the order of the built map, so a
// new mode has to be entered at its place. The keys also serve as test names. Where mirroring is
// off, the set itself lists the mirror image of each pattern: {S, S, L} and {L, S, S} both stand
// in FLYERS, and {S, L, S} is its own image.
const std::vector<SetRow> kSets = {
    {"WALKERS", 4, true, {kWalkers}, kCommon1},
    {"JUMPERS", 4, true, {kJumpers}, kCommon1},
    {"FLYERS_SIMPLE", 2, true, {PlatformRun({V, V, S, V, V})}, kCommon1},
    {"FLYERS", 10, false, {Grid({{S, S, L}}, {}), Grid({{S, L, S}}, {}), Grid({{L, S, S}}, {})}, kCommon3},
    {"THE_FLOOR_IS_LAVA",
     0,
     true,
     {Grid({{R, R, D}, {P, P, D}, {P, P, D}, {P, P, D}, {P, P, D}, {D, D, D}, {D, D, D}},
           {{V, -1, 1, 2}, {V, 0, 1, 2}, {S, -1, 1, 4}, {V, 0, 1, 4}}),
      Grid({{R, D, R}, {P, D, P}, {P, D, P}, {P, D, P}, {P, D, P}, {D, D, D}, {D, D, D}},
           {{V, -1, 1, 2}, {V, 1, 1, 2}, {S, -1, 1, 4}, {V, 1, 1, 4}}),
      Grid({{D, R, R}, {D, P, P}, {D, P, P}, {D, P, P}, {D, P, P}, {D, D, D}, {D, D, D}},
           {{V, 0, 1, 2}, {V, 1, 1, 2}, {S, 0, 1, 4}, {V, 1, 1, 4}})},
     kCommon3},
    {"NIGHTMARE_WALKERS", 2, true, {kWalkers}, kCommon1},
    {"NIGHTMARE_JUMPERS", 2, true, {kJumpers}, kCommon1},
    {"NIGHTMARE_FLYERS",
     6,
     false,
     {Grid({{S, L, L}}, {}), Grid({{L, S, L}}, {}), Grid({{L, L, S}}, {})},
     kCommon3},
    {"NIGHTMARE_THE_FLOOR_IS_LAVA",
     0,
     false,
     {Grid({{R, D, D}, {P, D, D}, {P, D, D}, {P, D, D}, {D, D, D}, {D, D, D}}, {{S, -1, 1, 2}}),
      Grid({{D, R, D}, {D, P, D}, {D, P, D}, {D, P, D}, {D, D, D}, {D, D, D}}, {{S, 0, 1, 2}}),
      Grid({{D, D, R}, {D, D, P}, {D, D, P}, {D, D, P}, {D, D, D}, {D, D, D}}, {{S, 1, 1, 2}})},
     kCommon3},
};

// The second pattern is the jump arc from the origin with S at its end. In the third, the two
// branches match a left and a right lane change from (0, 0, 1), and that common cell is listed
// once.
const SetRow kDefaultSet = {
    "Default",
    4,
    true,
    {{{V, 0, 0, 0}, {V, 0, 0, 1}, {V, 0, 0, 2}, {V, 0, 0, 3}, {S, 0, 0, 4}},
     {{V, 0, 0, 0},
      {V, 0, 5.0f / 9, 8.0f / 15},
      {V, 0, 8.0f / 9, 16.0f / 15},
      {V, 0, 1, 1.6f},
      {V, 0, 8.0f / 9, 32.0f / 15},
      {V, 0, 5.0f / 9, 8.0f / 3},
      {S, 0, 0, 3.2f}},
     {{V, 0, 0, 0},
      {V, 0, 0, 1},
      {V, -0.5f, 0, 1.5f},
      {V, 0.5f, 0, 1.5f},
      {V, -1, 0, 2},
      {V, 1, 0, 2},
      {S, -1, 0, 3},
      {S, 1, 0, 3}}},
    {SpawnPatternPriority::COMMON, SpawnPatternPriority::COMMON, SpawnPatternPriority::UNCOMMON}};

// The stored items must already rise by depth, which is checked on their original order. Only then
// are both sides sorted by cell, because the order within one depth is left open.
void ExpectSet(const SpawnModeData& set, const SetRow& row) {
    EXPECT_EQ(set.GridSpacesBetweenPatterns, row.gap);
    EXPECT_EQ(set.AllowMirroring, row.allowMirroring);
    // Fatal, as the loop below reads the built patterns by the index of the expected ones.
    ASSERT_EQ(set.Patterns.size(), row.patterns.size());
    for (size_t i = 0; i < row.patterns.size(); ++i) {
        SCOPED_TRACE("pattern " + std::to_string(i + 1));
        const SpawnPatternDefinition& pattern = *set.Patterns[i];
        EXPECT_EQ(pattern.Priority, row.priorities[i]);
        const std::vector<Item> items = Items(pattern);
        EXPECT_TRUE(std::is_sorted(items.begin(), items.end(),
                                   [](const Item& a, const Item& b) { return a.z < b.z; }));
        ExpectItems(ByCell(items), ByCell(row.patterns[i]));
    }
}

// Takes the parameter through the interface class, because the base fixture already derives from
// Test. Init and Reset thus run around each parameter as well.
class SpawnPatternSetTest : public SpawnPatternBuilderTest, public ::testing::WithParamInterface<SetRow> {};

TEST_P(SpawnPatternSetTest, ObstacleModeSetHasItsPatterns) {
    SpawnDefinition spawn;
    B::Populate(spawn);
    const auto* set = spawn.ObstacleModeDataMap.find(GetParam().key);
    ASSERT_NE(set, nullptr);
    // The map hands back a pointer to the stored shared pointer, hence the two dereferences.
    ExpectSet(**set, GetParam());
}

INSTANTIATE_TEST_SUITE_P(ObstacleModes, SpawnPatternSetTest, ::testing::ValuesIn(kSets),
                         [](const auto& info) { return info.param.key; });

// Besides the contents, checks what the patterns report about themselves. The depth equals that of
// the last item: 4 for the line, 3.2 for the jump and 3 for the fork. Line and jump stay at x = 0,
// while the fork reaches from -1 to 1 and so is no single lane.
TEST_F(SpawnPatternBuilderTest, DefaultSetIsTheLineTheJumpArcAndTheFork) {
    SpawnDefinition spawn;
    B::Populate(spawn);
    ASSERT_NE(spawn.DefaultSpawnData, nullptr);
    ExpectSet(*spawn.DefaultSpawnData, kDefaultSet);
    const auto& patterns = spawn.DefaultSpawnData->Patterns;
    // Has to be asserted again here: a fatal failure inside ExpectSet returns from that function
    // but not from this test.
    ASSERT_EQ(patterns.size(), 3u);
    EXPECT_EQ(patterns[0]->GridDepth(), 4.0f);
    EXPECT_EQ(patterns[1]->GridDepth(), 3.2f);
    EXPECT_EQ(patterns[2]->GridDepth(), 3.0f);
    EXPECT_TRUE(patterns[0]->IsSingleLane());
    EXPECT_TRUE(patterns[1]->IsSingleLane());
    EXPECT_FALSE(patterns[2]->IsSingleLane());
}

// Collects the keys as the map yields them, so a missing, extra or misplaced mode makes the two
// lists differ.
TEST_F(SpawnPatternBuilderTest, ObstacleModeSetsAreKeyedByModeNameInModeOrder) {
    SpawnDefinition spawn;
    B::Populate(spawn);
    std::vector<std::string> keys;
    for (const auto& [key, set] : spawn.ObstacleModeDataMap) keys.push_back(key);
    std::vector<std::string> expected;
    for (const SetRow& row : kSets) expected.push_back(row.key);
    EXPECT_EQ(keys, expected);
}

}  // namespace
}  // namespace kvo::zeph::test
