/*
 * Checks the seven pirate segments that the builder appends: two ships, a bridge and four beach
 * parts. The lists at the top are shared pieces from which the expected table is put together,
 * with the slots of each ship joined from its four positions and its own run of small slots. The
 * row test compares one built row per table index, and the totals test counts over all rows of a
 * new list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/segments/populate_segments_pirate_data.hpp"
#include "tests/game/content/segments/segment_table.hpp"

namespace kvo::zeph::test {
namespace {

const std::vector<std::string> kShipSmallPiles = {
    "decorative_pirate_small_asset_pile_01 to decorative_pirate_small_asset_pile_10"};
// This run starts at 11, not 01, and both ends belong to it, so it stands for seven ids.
const std::vector<std::string> kBeachSmallPiles = {
    "decorative_beach_small_asset_pile_11 to decorative_beach_small_asset_pile_17"};
const std::vector<std::string> kBeachMediumPiles = {
    "decorative_beach_medium_asset_pile_01 to decorative_beach_medium_asset_pile_07"};

// The slot ids here are the same four as for the thick ship; just the decoratives differ. The
// order front, middle, back, hull matters, because built slots are compared with these by
// position.
const std::vector<SegmentTableSlot> kThinShipPositions = {
    {"decorative_slot_pirate_ship_front",
     {"decorative_pirate_thin_ship_front_a", "decorative_pirate_thin_ship_front_b"}},
    {"decorative_slot_pirate_ship_middle",
     {"decorative_pirate_thin_ship_middle_a", "decorative_pirate_thin_ship_middle_b"}},
    {"decorative_slot_pirate_ship_back",
     {"decorative_pirate_thin_ship_back_a", "decorative_pirate_thin_ship_back_b"}},
    {"decorative_slot_pirate_ship_hull",
     {"decorative_pirate_thin_ship_hull_a", "decorative_pirate_thin_ship_hull_b"}},
};
const std::vector<SegmentTableSlot> kThickShipPositions = {
    {"decorative_slot_pirate_ship_front",
     {"decorative_pirate_thick_ship_front_a", "decorative_pirate_thick_ship_front_b"}},
    {"decorative_slot_pirate_ship_middle",
     {"decorative_pirate_thick_ship_middle_a", "decorative_pirate_thick_ship_middle_b"}},
    {"decorative_slot_pirate_ship_back",
     {"decorative_pirate_thick_ship_back_a", "decorative_pirate_thick_ship_back_b"}},
    {"decorative_slot_pirate_ship_hull",
     {"decorative_pirate_thick_ship_hull_a", "decorative_pirate_thick_ship_hull_b"}},
};

// Takes the first list by value and appends to that copy, so the shared position lists stay as
// they are. The positions come first in the result, followed by the ship's small slots, as the
// built rows must have them.
std::vector<SegmentTableSlot> Join(std::vector<SegmentTableSlot> slots,
                                   const std::vector<SegmentTableSlot>& more) {
    slots.insert(slots.end(), more.begin(), more.end());
    return slots;
}

// Has to stand below the pile and position lists: objects at namespace scope in one source file
// are initialized from top to bottom, and this table copies from them. The ids of successors are
// compared as written, without expanding runs, and the offsets must equal the built floats
// exactly.
const std::vector<SegmentTableRow> kPirateTable = {
    {"ThinShip",
     "segment_pirate_thin_ship",
     "Visual_Segment_Pirate_ThinShip.template",
     15,
     SegmentType::LINE,
     {"segment_pirate_bridge", "segment_pirate_beach_entry"},
     {-3.85f, 3.85f},
     Join(
         kThinShipPositions,
         {{"decorative_slot_pirate_ship_thin_small_slot_01 to decorative_slot_pirate_ship_thin_small_slot_07",
           kShipSmallPiles}})},
    {"ThickShip",
     "segment_pirate_thick_ship",
     "Visual_Segment_Pirate_ThickShip.template",
     25,
     SegmentType::LINE,
     {"segment_pirate_bridge", "segment_pirate_beach_entry"},
     {0.0f, -6.3f, 6.3f},
     Join(kThickShipPositions, {{"decorative_slot_pirate_ship_thick_small_slot_01 to "
                                 "decorative_slot_pirate_ship_thick_small_slot_10",
                                 kShipSmallPiles}})},
    {"Bridge",
     "segment_pirate_bridge",
     "Visual_Segment_Pirate_Bridge.template",
     25,
     SegmentType::SPLINE,
     {"segment_pirate_thick_ship", "segment_pirate_thin_ship", "segment_pirate_beach_entry"},
     {},
     {}},
    {"BeachEntry",
     "segment_pirate_beach_entry",
     "Visual_Segment_Pirate_BeachEntry.template",
     15,
     SegmentType::SPLINE,
     {"segment_pirate_beach_body_a", "segment_pirate_beach_body_b", "segment_pirate_beach_exit"},
     {},
     {{"decorative_slot_pirate_beach_small_slot_01 to decorative_slot_pirate_beach_small_slot_04",
       kBeachSmallPiles}}},
    {"BeachBodyA",
     "segment_pirate_beach_body_a",
     "Visual_Segment_Pirate_BeachBody_A.template",
     25,
     SegmentType::SPLINE,
     {"segment_pirate_beach_body_a", "segment_pirate_beach_body_b", "segment_pirate_beach_exit"},
     {},
     {{"decorative_slot_pirate_beach_small_slot_01 to decorative_slot_pirate_beach_small_slot_05",
       kBeachSmallPiles},
      {"decorative_slot_pirate_beach_medium_slot_01", kBeachMediumPiles}}},
    {"BeachBodyB",
     "segment_pirate_beach_body_b",
     "Visual_Segment_Pirate_BeachBody_B.template",
     25,
     SegmentType::SPLINE,
     {"segment_pirate_beach_body_a", "segment_pirate_beach_body_b", "segment_pirate_beach_exit"},
     {},
     {{"decorative_slot_pirate_beach_small_slot_01 to decorative_slot_pirate_beach_small_slot_06",
       kBeachSmallPiles},
      {"decorative_slot_pirate_beach_medium_slot_01", kBeachMediumPiles},
      {"decorative_slot_pirate_beach_medium_slot_02", kBeachMediumPiles}}},
    {"BeachExit",
     "segment_pirate_beach_exit",
     "Visual_Segment_Pirate_BeachExit.template",
     15,
     SegmentType::SPLINE,
     {"segment_pirate_bridge"},
     {},
     {{"decorative_slot_pirate_beach_small_slot_01 to decorative_slot_pirate_beach_small_slot_04",
       kBeachSmallPiles}}},
};

class PirateSegmentRowTest : public testing::TestWithParam<size_t> {};

TEST_P(PirateSegmentRowTest, MatchesItsTableRow) {
    ExpectTableRow(&PopulateSegmentsPirateData::Populate, kPirateTable, GetParam());
}

// The name generator keeps a reference to the table, which therefore has to outlive the
// registration of the tests; at namespace scope it does.
INSTANTIATE_TEST_SUITE_P(Rows, PirateSegmentRowTest, testing::Range<size_t>(0, kPirateTable.size()),
                         RowNames(kPirateTable));

TEST(PirateSegmentsTest, HoldTheTablesTotals) {
    const SegmentTotals totals = CountTotals(Build(&PopulateSegmentsPirateData::Populate));
    EXPECT_EQ(totals.rows, 7u);
    // 2 for each ship, 3 each for the bridge, the entry and the two bodies, and 1 for the exit.
    EXPECT_EQ(totals.successorEntries, 17u);
    // The thin ship has two offsets, the thick ship three, and the other rows none.
    EXPECT_EQ(totals.offsets, 5u);
    // 4 + 7 for the thin ship, 4 + 10 for the thick ship, none for the bridge, then 4, 6, 8 and 4
    // for the beach rows.
    EXPECT_EQ(totals.slotRecords, 47u);
    // The ships share 4 position ids and add 7 and 10 small ones; the beach rows together use 6
    // small and 2 medium ids.
    EXPECT_EQ(totals.distinctSlotIDs, 29u);
    // 78 for the thin ship (4 times 2 plus 7 times 10), 108 for the thick ship, then 28, 42, 56
    // and 28 for the beach rows.
    EXPECT_EQ(totals.decorativeEntries, 340u);
    // The ship position slots share their ids between the two ships but not their lists.
    EXPECT_FALSE(totals.slotIDsKeepTheirList);
}

}  // namespace
}  // namespace kvo::zeph::test
