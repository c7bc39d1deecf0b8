/*
 * Builds the Junkyard segments, open dirt ground and mining tunnel, and appends them to the
 * caller's list. Populate first gathers the pile ids by size, then two local helpers pair them
 * with slots, and each row calls the helper for its kind. Straight and bend forms of a kind differ
 * in id, template and type but share their id list and layout.
 */
#include "content/segments/populate_segments_junkyard_data.hpp"

#include "content/segments/segment_layout_builder.hpp"

namespace kvo::zeph {

namespace {

using B = SegmentLayoutBuilder;
using enum SegmentType;

// Shared by the rows and by the id lists inside them, so a renamed segment stays consistent across
// both.
const char* const kDirtGroundStraight = "segment_junkyard_dirt_ground_straight";
const char* const kDirtGroundBend = "segment_junkyard_dirt_ground_bend";
const char* const kMiningTunnelStraight = "segment_junkyard_mining_tunnel_straight";
const char* const kMiningTunnelBend = "segment_junkyard_mining_tunnel_bend";
const char* const kMiningTunnelExit = "segment_junkyard_mining_tunnel_exit";

}  // namespace

void PopulateSegmentsJunkyardData::Populate(std::vector<std::shared_ptr<SegmentDefinition>>& list) {
    // The garbage pile has no number in its id, so it is joined on by hand: four numbered piles
    // and this one make five small choices. The medium pool has six and the large pool five.
    const B::Ids smallPiles = B::Join(
        {B::Numbered("decorative_junkyard_small_pile_", 1, 4), {"decorative_junkyard_small_garbage_pile"}});
    const B::Ids mediumPiles = B::Join(
        {B::Numbered("decorative_junkyard_medium_pile_", 1, 5), {"decorative_junkyard_medium_garbage_pile"}});
    const B::Ids largePiles = B::Join(
        {B::Numbered("decorative_junkyard_large_pile_", 1, 4), {"decorative_junkyard_large_garbage_pile"}});
    // Each size of slot draws only from the pool of that size: 8 small, 4 medium and 4 large slots
    // make 16. The pools are captured by reference, so this helper must not outlive the call.
    const auto dirtGround = [&] {
        return B::Join({B::SlotsOf(B::Numbered("decorative_slot_junkyard_ground_small_", 1, 8), smallPiles),
                        B::SlotsOf(B::Numbered("decorative_slot_junkyard_ground_medium_", 1, 4), mediumPiles),
                        B::SlotsOf(B::Numbered("decorative_slot_junkyard_ground_large_", 1, 4), largePiles)});
    };
    const auto miningTunnel = [&] {
        // Nine slots, all filled from the small pool; medium and large piles don't appear in the
        // tunnels.
        return B::SlotsOf(B::Numbered("decorative_slot_junkyard_tunnel_", 1, 9), smallPiles);
    };

    // Both ground rows list the straight tunnel but neither the tunnel bend nor the tunnel exit.
    B::Append(list, kDirtGroundStraight, "Visual_Segment_Junkyard_DirtGround_Straight.template", 50, LINE,
              {kDirtGroundStraight, kDirtGroundBend, kMiningTunnelStraight}, {}, dirtGround());
    B::Append(list, kDirtGroundBend, "Visual_Segment_Junkyard_DirtGround_Bend.template", 50, SPLINE,
              {kDirtGroundStraight, kDirtGroundBend, kMiningTunnelStraight}, {}, dirtGround());
    // The tunnel rows list one another and the exit, but no ground; that link is left to the exit
    // row.
    B::Append(list, kMiningTunnelStraight, "Visual_Segment_Junkyard_MiningTunnel_Straight.template", 50, LINE,
              {kMiningTunnelStraight, kMiningTunnelBend, kMiningTunnelExit}, {}, miningTunnel());
    B::Append(list, kMiningTunnelBend, "Visual_Segment_Junkyard_MiningTunnel_Bend.template", 50, SPLINE,
              {kMiningTunnelStraight, kMiningTunnelBend, kMiningTunnelExit}, {}, miningTunnel());
    // The single entry leads back to the straight ground, not to the bend.
    B::Append(list, kMiningTunnelExit, "Visual_Segment_Junkyard_MiningTunnel_Exit.template", 50, LINE,
              {kDirtGroundStraight}, {}, miningTunnel());
}

}  // namespace kvo::zeph
