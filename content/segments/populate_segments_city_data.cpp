/*
 * Builds the City segments, a street set and a tunnel set, and appends them to the caller's list.
 * Populate creates the pools of decorative ids once, and the layout functions pair numbered slots
 * with those pools. Each segment also lists ids of City segments, written as row numbers that Rows
 * turns into ids. The straight and bend forms of a piece share one layout, so a change to a layout
 * function reaches both.
 */
#include "content/segments/populate_segments_city_data.hpp"

#include <initializer_list>

#include "content/segments/segment_layout_builder.hpp"

namespace kvo::zeph {

namespace {

using B = SegmentLayoutBuilder;
using enum SegmentType;

// Each id is used both for its own row and in the lists of other rows, so the shared constant
// keeps the two from drifting apart.
const char* const kStreetStraight = "segment_city_street_straight";
const char* const kStreetBend = "segment_city_street_bend";
const char* const kIntersectionStraight = "segment_city_street_intersection_straight";
const char* const kIntersectionBend = "segment_city_street_intersection_bend";
const char* const kTunnelMiddleStraight = "segment_city_tunnel_middle_straight";
const char* const kTunnelMiddleBend = "segment_city_tunnel_middle_bend";
const char* const kTunnelExit = "segment_city_tunnel_exit";

// The rows by table row number, from 1.
const char* const kRowIDs[] = {kStreetStraight,   kStreetBend,           kIntersectionStraight,
                               kIntersectionBend, kTunnelMiddleStraight, kTunnelMiddleBend,
                               kTunnelExit};

// The ids of the given row numbers, in the order given.
B::Ids Rows(std::initializer_list<int> rowNumbers) {
    B::Ids ids;
    // Row numbers start at 1 and the array at 0, so Rows({5, 6, 7}) reads entries 4 to 6. A number
    // outside 1 to 7 would read past the array, as there is no range check. Inserting an id in the
    // middle of kRowIDs shifts the meaning of the later numbers in every call.
    for (int row : rowNumbers) ids.push_back(kRowIDs[row - 1]);
    return ids;
}

// The pools of decorative ids that the slots draw from. An id that appears twice in a pool counts
// twice.
struct Groups {
    // Plain ground floors and store fronts share one pool: 12 ids from a to l plus 4 from a to d
    // make 16.
    B::Ids groundFloorFronts = B::Join({B::Lettered("decorative_city_building_ground_floor_", 'a', 'l'),
                                        B::Lettered("decorative_city_building_store_front_", 'a', 'd')});
    B::Ids secondFloors = B::Lettered("decorative_city_building_second_floor_", 'a', 'n');
    B::Ids thirdFloors = B::Lettered("decorative_city_building_third_floor_", 'a', 'd');
    B::Ids streetProps = B::Numbered("decorative_city_street_prop_", 1, 15);
    B::Ids tunnelRailProps = {"decorative_city_tunnel_prop_01"};
    // The repeat is kept: a doorway draws the empty decorative twice as often.
    B::Ids tunnelDoorwayProps = {"decorative_city_tunnel_prop_02", "decorative_city_tunnel_empty",
                                 "decorative_city_tunnel_empty"};
    // The empty decorative is one entry in three here, against two in three for the doorways.
    B::Ids tunnelPipeProps = {"decorative_city_tunnel_prop_03", "decorative_city_tunnel_prop_04",
                              "decorative_city_tunnel_empty"};
};

// Ground floor, second and third floor on the left and the right, all with the one number.
B::Slots BuildingSlots(const Groups& g, int number) {
    // Joins floor, side and number into the slot id. The text passed in ends with an underscore
    // because the number follows directly: ground_left_ with 1 ends in ground_left_01.
    const auto slot = [&](const char* floorAndSide, const B::Ids& group) {
        return B::Slot{B::TwoDigit(std::string("decorative_slot_street_building_") + floorAndSide, number),
                       group};
    };
    // Left and right take the same pool on each floor, while the floors never mix pools.
    return {slot("ground_left_", g.groundFloorFronts), slot("ground_right_", g.groundFloorFronts),
            slot("second_left_", g.secondFloors),      slot("second_right_", g.secondFloors),
            slot("third_left_", g.thirdFloors),        slot("third_right_", g.thirdFloors)};
}

// Both ends are included, so 11 to 19 gives nine slots, each with the full street prop pool.
B::Slots StreetPropSlots(const Groups& g, int first, int last) {
    return B::SlotsOf(B::Numbered("decorative_slot_street_prop_slot_", first, last), g.streetProps);
}

B::Slots StreetLayout(const Groups& g) {
    // Four buildings of six slots and 20 prop slots make 44.
    return B::Join({BuildingSlots(g, 1), BuildingSlots(g, 2), BuildingSlots(g, 3), BuildingSlots(g, 4),
                    StreetPropSlots(g, 1, 20)});
}

// Building slots 01 and 02 only; prop slots 10 and 20 are left out.
B::Slots IntersectionLayout(const Groups& g) {
    // Two buildings of six slots and two runs of nine props make 30. The numbers keep their gap at
    // 10 rather than closing up, so they still name the same slots as in the street layout.
    return B::Join(
        {BuildingSlots(g, 1), BuildingSlots(g, 2), StreetPropSlots(g, 1, 9), StreetPropSlots(g, 11, 19)});
}

B::Slots TunnelLayout(const Groups& g) {
    // Three rail, five doorway and six pipe slots make 14, and each kind keeps its own pool.
    return B::Join(
        {B::SlotsOf(B::Numbered("decorative_slot_tunnel_prop_rail_", 1, 3), g.tunnelRailProps),
         B::SlotsOf(B::Numbered("decorative_slot_tunnel_prop_doorway_", 1, 5), g.tunnelDoorwayProps),
         B::SlotsOf(B::Numbered("decorative_slot_tunnel_prop_pipe_", 1, 6), g.tunnelPipeProps)});
}

}  // namespace

void PopulateSegmentsCityData::Populate(std::vector<std::shared_ptr<SegmentDefinition>>& list) {
    const Groups g;
    // The one street row that lists row 5, the straight tunnel middle; the bend and the
    // intersections stop at row 4.
    B::Append(list, kStreetStraight, "Visual_Segment_City_Street_Straight.template", 50, LINE,
              Rows({1, 2, 3, 4, 5}), {}, StreetLayout(g));
    B::Append(list, kStreetBend, "Visual_Segment_City_Street_Bend.template", 50, SPLINE, Rows({1, 2, 3, 4}),
              {}, StreetLayout(g));
    B::Append(list, kIntersectionStraight, "Visual_Segment_City_Street_Intersection_Straight.template", 50,
              LINE, Rows({1, 2, 3, 4}), {}, IntersectionLayout(g));
    B::Append(list, kIntersectionBend, "Visual_Segment_City_Street_Intersection_Bend.template", 50, SPLINE,
              Rows({1, 2, 3, 4}), {}, IntersectionLayout(g));
    // The tunnel middles list only tunnel rows, and no street row lists rows 6 or 7.
    B::Append(list, kTunnelMiddleStraight, "Visual_Segment_City_TunnelMiddle_Straight.template", 25, LINE,
              Rows({5, 6, 7}), {}, TunnelLayout(g));
    B::Append(list, kTunnelMiddleBend, "Visual_Segment_City_TunnelMiddle_Bend.template", 25, SPLINE,
              Rows({5, 6, 7}), {}, TunnelLayout(g));
    // Lists only the straight street, yet carries the same full prop layout as the tunnel middles.
    B::Append(list, kTunnelExit, "Visual_Segment_City_TunnelExit.template", 25, LINE, Rows({1}), {},
              TunnelLayout(g));
}

}  // namespace kvo::zeph
