/*
 * Checks the junkyard segments in two ways: row by row against a handwritten table, and by totals
 * counted over the built data. Pile lists feed the two slot layouts, and these and the successor
 * lists are copied into the table rows, so the constants must be defined in that order. A change
 * to a pile list or layout therefore reaches several rows and the totals at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/segments/populate_segments_junkyard_data.hpp"
#include "tests/game/content/segments/segment_table.hpp"

namespace kvo::zeph::test {
namespace {

const std::vector<std::string> kSmallPiles = {
    "decorative_junkyard_small_pile_01", "decorative_junkyard_small_pile_02",
    "decorative_junkyard_small_pile_03", "decorative_junkyard_small_pile_04",
    "decorative_junkyard_small_garbage_pile"};
// Six entries where the small and large lists have five, which matters for the decorative total
// below.
const std::vector<std::string> kMediumPiles = {
    "decorative_junkyard_medium_pile_01", "decorative_junkyard_medium_pile_02",
    "decorative_junkyard_medium_pile_03", "decorative_junkyard_medium_pile_04",
    "decorative_junkyard_medium_pile_05", "decorative_junkyard_medium_garbage_pile"};
const std::vector<std::string> kLargePiles = {
    "decorative_junkyard_large_pile_01", "decorative_junkyard_large_pile_02",
    "decorative_junkyard_large_pile_03", "decorative_junkyard_large_pile_04",
    "decorative_junkyard_large_garbage_pile"};

// 8 small, 4 medium and 4 large slots make 16 for each dirt ground segment. Each run is written as
// its first and last ID.
const std::vector<SegmentTableSlot> kDirtGroundLayout = {
    {"decorative_slot_junkyard_ground_small_01 to decorative_slot_junkyard_ground_small_08", kSmallPiles},
    {"decorative_slot_junkyard_ground_medium_01 to decorative_slot_junkyard_ground_medium_04", kMediumPiles},
    {"decorative_slot_junkyard_ground_large_01 to decorative_slot_junkyard_ground_large_04", kLargePiles},
};
// Tunnels have 9 slots and draw on the small piles alone.
const std::vector<SegmentTableSlot> kMiningTunnelLayout = {
    {"decorative_slot_junkyard_tunnel_01 to decorative_slot_junkyard_tunnel_09", kSmallPiles},
};

// Shared by the straight and the bend, so both can lead into the tunnel, and they enter it through
// its straight piece.
const std::vector<std::string> kFromDirtGround = {"segment_junkyard_dirt_ground_straight",
                                                  "segment_junkyard_dirt_ground_bend",
                                                  "segment_junkyard_mining_tunnel_straight"};
// Tunnel pieces never lead straight back to dirt ground; that takes the exit, whose single
// successor is the straight dirt ground.
const std::vector<std::string> kFromMiningTunnel = {"segment_junkyard_mining_tunnel_straight",
                                                    "segment_junkyard_mining_tunnel_bend",
                                                    "segment_junkyard_mining_tunnel_exit"};

const std::vector<SegmentTableRow> kJunkyardTable = {
    {"DirtGroundStraight",
     "segment_junkyard_dirt_ground_straight",
     "Visual_Segment_Junkyard_DirtGround_Straight.template",
     50,
     SegmentType::LINE,
     kFromDirtGround,
     {},
     kDirtGroundLayout},
    {"DirtGroundBend",
     "segment_junkyard_dirt_ground_bend",
     "Visual_Segment_Junkyard_DirtGround_Bend.template",
     50,
     SegmentType::SPLINE,
     kFromDirtGround,
     {},
     kDirtGroundLayout},
    {"MiningTunnelStraight",
     "segment_junkyard_mining_tunnel_straight",
     "Visual_Segment_Junkyard_MiningTunnel_Straight.template",
     50,
     SegmentType::LINE,
     kFromMiningTunnel,
     {},
     kMiningTunnelLayout},
    {"MiningTunnelBend",
     "segment_junkyard_mining_tunnel_bend",
     "Visual_Segment_Junkyard_MiningTunnel_Bend.template",
     50,
     SegmentType::SPLINE,
     kFromMiningTunnel,
     {},
     kMiningTunnelLayout},
    {"MiningTunnelExit",
     "segment_junkyard_mining_tunnel_exit",
     "Visual_Segment_Junkyard_MiningTunnel_Exit.template",
     50,
     SegmentType::LINE,
     {"segment_junkyard_dirt_ground_straight"},
     {},
     kMiningTunnelLayout},
};

class JunkyardSegmentRowTest : public testing::TestWithParam<size_t> {};

TEST_P(JunkyardSegmentRowTest, MatchesItsTableRow) {
    ExpectTableRow(&PopulateSegmentsJunkyardData::Populate, kJunkyardTable, GetParam());
}

// Indices run from 0 to 4, one for each row of the table.
INSTANTIATE_TEST_SUITE_P(Rows, JunkyardSegmentRowTest, testing::Range<size_t>(0, kJunkyardTable.size()),
                         RowNames(kJunkyardTable));

TEST(JunkyardSegmentsTest, HoldTheTablesTotals) {
    const SegmentTotals totals = CountTotals(Build(&PopulateSegmentsJunkyardData::Populate));
    EXPECT_EQ(totals.rows, 5u);
    // Four segments with 3 successors each and the exit with 1 make 13.
    EXPECT_EQ(totals.successorEntries, 13u);
    EXPECT_EQ(totals.offsets, 0u);
    // Two dirt grounds of 16 slots and three tunnels of 9: 32 + 27 = 59. Counting each ID once
    // leaves 16 + 9 = 25.
    EXPECT_EQ(totals.slotRecords, 59u);
    EXPECT_EQ(totals.distinctSlotIDs, 25u);
    // Sums the list length over all slot records. A dirt ground has 8 * 5 + 4 * 6 + 4 * 5 = 84 and
    // a tunnel 9 * 5 = 45, so 2 * 84 + 3 * 45 = 303. Adding one small pile would raise this by 2 *
    // 8 + 3 * 9 = 43.
    EXPECT_EQ(totals.decorativeEntries, 303u);
}

}  // namespace
}  // namespace kvo::zeph::test
