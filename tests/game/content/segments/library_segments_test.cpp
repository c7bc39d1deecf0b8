/*
 * Checks the three segments that the library builder appends against a table written out by hand.
 * The row test runs once per table index and builds a new list each time, so no state passes
 * between cases. The other tests look at a whole list: one counts its rows, slots and decoratives,
 * one pins a single length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/segments/populate_segments_library_data.hpp"
#include "tests/game/content/segments/segment_table.hpp"

namespace kvo::zeph::test {
namespace {

const std::vector<std::string> kBookshelfPiles = {
    "decorative_library_bookshelf_asset_pile_01 to decorative_library_bookshelf_asset_pile_05"};
const std::vector<std::string> kTableChairs = {"decorative_library_table_chair_a",
                                               "decorative_library_table_chair_b"};
const std::vector<std::string> kTablePiles = {
    "decorative_library_table_asset_pile_01 to decorative_library_table_asset_pile_11"};

const std::vector<std::string> kAllThree = {
    "segment_library_bookshelf_bend", "segment_library_table_lengthwise", "segment_library_table_sideways"};

// Slots stand in the order in which a built row yields them, because they are compared by
// position. Runs are expanded first, so the one bookshelf entry stands for five slots, each with
// the same five piles.
const std::vector<SegmentTableRow> kLibraryTable = {
    {"BookshelfBend",
     "segment_library_bookshelf_bend",
     "Visual_Segment_Library_BookShelf_Bend.template",
     25,
     SegmentType::SPLINE,
     kAllThree,
     {},
     {{"decorative_slot_bookshelf_slot_01 to decorative_slot_bookshelf_slot_05", kBookshelfPiles}}},
    {"TableLengthwise",
     "segment_library_table_lengthwise",
     "Visual_Segment_Library_Table_Lengthwise.template",
     33.5f,
     SegmentType::LINE,
     kAllThree,
     {},
     {{"decorative_slot_table_chair_01 to decorative_slot_table_chair_06", kTableChairs},
      {"decorative_slot_table_top_01 to decorative_slot_table_top_04", kTablePiles}}},
    {"TableSideways",
     "segment_library_table_sideways",
     "Visual_Segment_Library_Table_Sideways.template",
     12.5f,
     SegmentType::LINE,
     kAllThree,
     {},
     {{"decorative_slot_table_chair_01", kTableChairs},
      {"decorative_slot_table_chair_02", kTableChairs},
      {"decorative_slot_table_top_01 to decorative_slot_table_top_06", kTablePiles}}},
};

class LibrarySegmentRowTest : public testing::TestWithParam<size_t> {};

TEST_P(LibrarySegmentRowTest, MatchesItsTableRow) {
    ExpectTableRow(&PopulateSegmentsLibraryData::Populate, kLibraryTable, GetParam());
}

// The end of Range is exclusive, so three rows give the parameters 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(Rows, LibrarySegmentRowTest, testing::Range<size_t>(0, kLibraryTable.size()),
                         RowNames(kLibraryTable));

TEST(LibrarySegmentsTest, HoldTheTablesTotals) {
    const SegmentTotals totals = CountTotals(Build(&PopulateSegmentsLibraryData::Populate));
    EXPECT_EQ(totals.rows, 3u);
    EXPECT_EQ(totals.successorEntries, 9u);
    EXPECT_EQ(totals.offsets, 0u);
    // 5 for the bookshelf, 6 + 4 for the lengthwise table and 2 + 6 for the sideways one.
    EXPECT_EQ(totals.slotRecords, 23u);
    // The sideways table's two chair ids and its first four top ids also occur in the lengthwise
    // table, which leaves 5 + 6 + 6.
    EXPECT_EQ(totals.distinctSlotIDs, 17u);
    // 5 times 5 is 25, 6 times 2 plus 4 times 11 is 56, and 2 times 2 plus 6 times 11 is 70.
    EXPECT_EQ(totals.decorativeEntries, 151u);
}

// The lengthwise table is 13.4 spline parts of 2.5 long; the chain of segments is placed by this
// length, so it must not be rounded to whole parts (32.5) or to 35.
TEST(LibrarySegmentsTest, TheLengthwiseTableKeepsItsHalfUnit) {
    const SegmentList list = Build(&PopulateSegmentsLibraryData::Populate);
    // Must be fatal, since the next line reads index 1.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1]->VirtualLength, 33.5f);
}

}  // namespace
}  // namespace kvo::zeph::test
