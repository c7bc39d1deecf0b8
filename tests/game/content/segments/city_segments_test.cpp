/*
 * Checks the city segments against a table that gives each one's type, successors and decorative
 * slots. Building and Layout assemble the long slot lists from shared parts, and the rows of
 * kCityTable copy the results. A parameterized test passes one row index at a time to
 * ExpectTableRow, while a second test counts totals over the built data without using the table.
 * The constants are initialized from top to bottom, so each must stay below those it is built
 * from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/segments/populate_segments_city_data.hpp"
#include "tests/game/content/segments/segment_table.hpp"

namespace kvo::zeph::test {
namespace {

// Shared by the left and right ground floor slots of each building: 12 ground floors and 4 store
// fronts, 16 choices in all.
const std::vector<std::string> kGroundFloorFronts = {
    "decorative_city_building_ground_floor_a", "decorative_city_building_ground_floor_b",
    "decorative_city_building_ground_floor_c", "decorative_city_building_ground_floor_d",
    "decorative_city_building_ground_floor_e", "decorative_city_building_ground_floor_f",
    "decorative_city_building_ground_floor_g", "decorative_city_building_ground_floor_h",
    "decorative_city_building_ground_floor_i", "decorative_city_building_ground_floor_j",
    "decorative_city_building_ground_floor_k", "decorative_city_building_ground_floor_l",
    "decorative_city_building_store_front_a",  "decorative_city_building_store_front_b",
    "decorative_city_building_store_front_c",  "decorative_city_building_store_front_d"};
const std::vector<std::string> kSecondFloors = {
    "decorative_city_building_second_floor_a", "decorative_city_building_second_floor_b",
    "decorative_city_building_second_floor_c", "decorative_city_building_second_floor_d",
    "decorative_city_building_second_floor_e", "decorative_city_building_second_floor_f",
    "decorative_city_building_second_floor_g", "decorative_city_building_second_floor_h",
    "decorative_city_building_second_floor_i", "decorative_city_building_second_floor_j",
    "decorative_city_building_second_floor_k", "decorative_city_building_second_floor_l",
    "decorative_city_building_second_floor_m", "decorative_city_building_second_floor_n"};
const std::vector<std::string> kThirdFloors = {
    "decorative_city_building_third_floor_a", "decorative_city_building_third_floor_b",
    "decorative_city_building_third_floor_c", "decorative_city_building_third_floor_d"};
// One string stands for a whole numbered run, here 15 props. The total of 54 distinct decoratives
// below works out only when it counts as 15.
const std::vector<std::string> kStreetProps = {
    "decorative_city_street_prop_01 to decorative_city_street_prop_15"};
const std::vector<std::string> kTunnelRailProps = {"decorative_city_tunnel_prop_01"};
// The empty decorative is listed twice on purpose of the expected data: the list has three entries
// but two distinct IDs.
const std::vector<std::string> kTunnelDoorwayProps = {
    "decorative_city_tunnel_prop_02", "decorative_city_tunnel_empty", "decorative_city_tunnel_empty"};
const std::vector<std::string> kTunnelPipeProps = {
    "decorative_city_tunnel_prop_03", "decorative_city_tunnel_prop_04", "decorative_city_tunnel_empty"};

// Positions 1 to 6 of a street layout block, for one building number.
std::vector<SegmentTableSlot> Building(const std::string& number) {
    // The number is appended to each slot ID, so it needs its leading zero: "01" gives
    // decorative_slot_street_building_ground_left_01. Left comes before right on each floor.
    return {{"decorative_slot_street_building_ground_left_" + number, kGroundFloorFronts},
            {"decorative_slot_street_building_ground_right_" + number, kGroundFloorFronts},
            {"decorative_slot_street_building_second_left_" + number, kSecondFloors},
            {"decorative_slot_street_building_second_right_" + number, kSecondFloors},
            {"decorative_slot_street_building_third_left_" + number, kThirdFloors},
            {"decorative_slot_street_building_third_right_" + number, kThirdFloors}};
}

// Joins the parts in the order given, since a braced list cannot splice one vector into another.
// Empty parts add nothing.
std::vector<SegmentTableSlot> Layout(std::vector<std::vector<SegmentTableSlot>> parts) {
    std::vector<SegmentTableSlot> slots;
    for (auto& part : parts) slots.insert(slots.end(), part.begin(), part.end());
    return slots;
}

// Four buildings of 6 slots and 20 prop slots make 44 slots. The extra braces around the last
// entry make it a part with a single slot row.
const std::vector<SegmentTableSlot> kStreetLayout =
    Layout({Building("01"),
            Building("02"),
            Building("03"),
            Building("04"),
            {{"decorative_slot_street_prop_slot_01 to decorative_slot_street_prop_slot_20", kStreetProps}}});
// Two buildings and 18 prop slots make 30 slots. The props are split into two runs because numbers
// 10 and 20 of the street layout do not occur here; a single run from 01 to 19 would wrongly
// include 10.
const std::vector<SegmentTableSlot> kIntersectionLayout =
    Layout({Building("01"),
            Building("02"),
            {{"decorative_slot_street_prop_slot_01 to decorative_slot_street_prop_slot_09", kStreetProps},
             {"decorative_slot_street_prop_slot_11 to decorative_slot_street_prop_slot_19", kStreetProps}}});
// 3 rail, 5 doorway and 6 pipe slots make 14, used alike by the three tunnel segments.
const std::vector<SegmentTableSlot> kTunnelLayout = {
    {"decorative_slot_tunnel_prop_rail_01 to decorative_slot_tunnel_prop_rail_03", kTunnelRailProps},
    {"decorative_slot_tunnel_prop_doorway_01 to decorative_slot_tunnel_prop_doorway_05", kTunnelDoorwayProps},
    {"decorative_slot_tunnel_prop_pipe_01 to decorative_slot_tunnel_prop_pipe_06", kTunnelPipeProps},
};

// Successors of the street bend and both intersections. None of these leads into a tunnel; the
// straight street spells out its own list because it adds the tunnel entry.
const std::vector<std::string> kAllStreets = {"segment_city_street_straight", "segment_city_street_bend",
                                              "segment_city_street_intersection_straight",
                                              "segment_city_street_intersection_bend"};
// Once in a tunnel, the way on is another middle piece or the exit. The exit in turn leads back to
// the straight street alone.
const std::vector<std::string> kTunnelOn = {"segment_city_tunnel_middle_straight",
                                            "segment_city_tunnel_middle_bend", "segment_city_tunnel_exit"};

// One row per segment, in the order that the index passed to ExpectTableRow refers to. The empty
// braces before the layout fit the offset total of 0 checked below.
const std::vector<SegmentTableRow> kCityTable = {
    {"StreetStraight",
     "segment_city_street_straight",
     "Visual_Segment_City_Street_Straight.template",
     50,
     SegmentType::LINE,
     {"segment_city_street_straight", "segment_city_street_bend", "segment_city_street_intersection_straight",
      "segment_city_street_intersection_bend", "segment_city_tunnel_middle_straight"},
     {},
     kStreetLayout},
    {"StreetBend",
     "segment_city_street_bend",
     "Visual_Segment_City_Street_Bend.template",
     50,
     SegmentType::SPLINE,
     kAllStreets,
     {},
     kStreetLayout},
    {"StreetIntersectionStraight",
     "segment_city_street_intersection_straight",
     "Visual_Segment_City_Street_Intersection_Straight.template",
     50,
     SegmentType::LINE,
     kAllStreets,
     {},
     kIntersectionLayout},
    {"StreetIntersectionBend",
     "segment_city_street_intersection_bend",
     "Visual_Segment_City_Street_Intersection_Bend.template",
     50,
     SegmentType::SPLINE,
     kAllStreets,
     {},
     kIntersectionLayout},
    {"TunnelMiddleStraight",
     "segment_city_tunnel_middle_straight",
     "Visual_Segment_City_TunnelMiddle_Straight.template",
     25,
     SegmentType::LINE,
     kTunnelOn,
     {},
     kTunnelLayout},
    {"TunnelMiddleBend",
     "segment_city_tunnel_middle_bend",
     "Visual_Segment_City_TunnelMiddle_Bend.template",
     25,
     SegmentType::SPLINE,
     kTunnelOn,
     {},
     kTunnelLayout},
    {"TunnelExit",
     "segment_city_tunnel_exit",
     "Visual_Segment_City_TunnelExit.template",
     25,
     SegmentType::LINE,
     {"segment_city_street_straight"},
     {},
     kTunnelLayout},
};

class CitySegmentRowTest : public testing::TestWithParam<size_t> {};

TEST_P(CitySegmentRowTest, MatchesItsTableRow) {
    ExpectTableRow(&PopulateSegmentsCityData::Populate, kCityTable, GetParam());
}

// The suite size follows the table, so a new row gets its own test without a change here. The
// totals below have to be updated by hand.
INSTANTIATE_TEST_SUITE_P(Rows, CitySegmentRowTest, testing::Range<size_t>(0, kCityTable.size()),
                         RowNames(kCityTable));

TEST(CitySegmentsTest, HoldTheTablesTotals) {
    const SegmentTotals totals = CountTotals(Build(&PopulateSegmentsCityData::Populate));
    EXPECT_EQ(totals.rows, 7u);
    EXPECT_EQ(totals.offsets, 0u);
    // Two streets of 44, two intersections of 30 and three tunnels of 14: 88 + 60 + 42 = 190.
    EXPECT_EQ(totals.slotRecords, 190u);
    // The intersection slots are a subset of the 44 street slots, so the tunnels' 14 are the only
    // addition: 44 + 14 = 58.
    EXPECT_EQ(totals.distinctSlotIDs, 58u);
    // 16 ground floor, 14 second floor, 4 third floor and 15 street props make 49. The tunnels add
    // four props and the empty one, counted once, for 54.
    EXPECT_EQ(totals.distinctDecoratives, 54u);
    EXPECT_EQ(totals.distinctDecorativeLists, 7u);
    // Slot IDs recur across segments, such as building 01 in streets and intersections, and each
    // must offer the same decoratives wherever it appears.
    EXPECT_TRUE(totals.slotIDsKeepTheirList);
}

}  // namespace
}  // namespace kvo::zeph::test
