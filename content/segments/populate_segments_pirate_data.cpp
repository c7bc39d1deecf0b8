/*
 * Builds the Pirate segments, ships, a bridge and a stretch of beach, and appends them to the
 * caller's list. The ships combine named positions from ShipPositions with numbered small slots,
 * while the beach rows take theirs from two local helpers. The id lists tie the groups together:
 * ships list the bridge and the beach entry, the beach rows run on to the beach exit, and the exit
 * lists the bridge.
 */
#include "content/segments/populate_segments_pirate_data.hpp"

#include "content/segments/segment_layout_builder.hpp"

namespace kvo::zeph {

namespace {

using B = SegmentLayoutBuilder;
using enum SegmentType;

// These ids name the rows and also fill their id lists, so both uses change together.
const char* const kThinShip = "segment_pirate_thin_ship";
const char* const kThickShip = "segment_pirate_thick_ship";
const char* const kBridge = "segment_pirate_bridge";
const char* const kBeachEntry = "segment_pirate_beach_entry";
const char* const kBeachBodyA = "segment_pirate_beach_body_a";
const char* const kBeachBodyB = "segment_pirate_beach_body_b";
const char* const kBeachExit = "segment_pirate_beach_exit";

// The front, middle, back and hull slots, each with the ship's own a and b decoratives.
B::Slots ShipPositions(const std::string& ship) {
    B::Slots slots;
    for (const char* position : {"front", "middle", "back", "hull"}) {
        // The slot id leaves out the ship, but the decorative ids include it. For thin and front
        // the slot is decorative_slot_pirate_ship_front and its choices are
        // decorative_pirate_thin_ship_front_a and _b.
        slots.push_back({std::string("decorative_slot_pirate_ship_") + position,
                         B::Lettered("decorative_pirate_" + ship + "_ship_" + position + "_", 'a', 'b')});
    }
    return slots;
}

}  // namespace

void PopulateSegmentsPirateData::Populate(std::vector<std::shared_ptr<SegmentDefinition>>& list) {
    const B::Ids shipSmallPiles = B::Numbered("decorative_pirate_small_asset_pile_", 1, 10);
    // The beach's small piles are numbered from 11 to 17, so this pool holds seven ids; starting
    // at 1 would name different ones.
    const B::Ids beachSmallPiles = B::Numbered("decorative_beach_small_asset_pile_", 11, 17);
    const B::Ids beachMediumPiles = B::Numbered("decorative_beach_medium_asset_pile_", 1, 7);
    // Each beach row passes its own last slot number, while the pool stays the same for all of
    // them.
    const auto beachSmall = [&](int last) {
        return B::SlotsOf(B::Numbered("decorative_slot_pirate_beach_small_slot_", 1, last), beachSmallPiles);
    };
    const auto beachMedium = [&](int last) {
        return B::SlotsOf(B::Numbered("decorative_slot_pirate_beach_medium_slot_", 1, last),
                          beachMediumPiles);
    };

    // Four positions and seven small slots make 11. The ships are the only rows here that fill the
    // list of floats; the others leave it empty.
    B::Append(list, kThinShip, "Visual_Segment_Pirate_ThinShip.template", 15, LINE, {kBridge, kBeachEntry},
              {-3.85f, 3.85f},
              B::Join({ShipPositions("thin"),
                       B::SlotsOf(B::Numbered("decorative_slot_pirate_ship_thin_small_slot_", 1, 7),
                                  shipSmallPiles)}));
    // Ten small slots bring this ship to 14. Neither ship lists a ship, so the bridge is the one
    // row that names them.
    B::Append(list, kThickShip, "Visual_Segment_Pirate_ThickShip.template", 25, LINE, {kBridge, kBeachEntry},
              {0.0f, -6.3f, 6.3f},
              B::Join({ShipPositions("thick"),
                       B::SlotsOf(B::Numbered("decorative_slot_pirate_ship_thick_small_slot_", 1, 10),
                                  shipSmallPiles)}));
    // Both trailing lists are empty: the bridge has no decorative slots at all.
    B::Append(list, kBridge, "Visual_Segment_Pirate_Bridge.template", 25, SPLINE,
              {kThickShip, kThinShip, kBeachEntry}, {}, {});
    B::Append(list, kBeachEntry, "Visual_Segment_Pirate_BeachEntry.template", 15, SPLINE,
              {kBeachBodyA, kBeachBodyB, kBeachExit}, {}, beachSmall(4));
    B::Append(list, kBeachBodyA, "Visual_Segment_Pirate_BeachBody_A.template", 25, SPLINE,
              {kBeachBodyA, kBeachBodyB, kBeachExit}, {}, B::Join({beachSmall(5), beachMedium(1)}));
    // Six small and two medium slots make 8, against five and one, or 6, in the other body. Both
    // bodies list themselves, each other and the exit.
    B::Append(list, kBeachBodyB, "Visual_Segment_Pirate_BeachBody_B.template", 25, SPLINE,
              {kBeachBodyA, kBeachBodyB, kBeachExit}, {}, B::Join({beachSmall(6), beachMedium(2)}));
    B::Append(list, kBeachExit, "Visual_Segment_Pirate_BeachExit.template", 15, SPLINE, {kBridge}, {},
              beachSmall(4));
}

}  // namespace kvo::zeph
