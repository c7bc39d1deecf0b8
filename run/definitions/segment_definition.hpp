#pragma once
// One track segment: its length, followers, point layout, offsets and decorative slots.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/ordered_map.hpp"
#include "run/constants/segment_type.hpp"
#include "run/definitions/abstract_actor_definition.hpp"
#include "run/definitions/segment_decorative_slot_definition.hpp"

namespace kvo::zeph {

class SegmentDefinition : public AbstractActorDefinition {
public:
    // Length along the track, in track units.
    float VirtualLength = 0.0f;
    // Segments that may follow this one, before the route's filter; order kept.
    std::vector<std::string> ValidNextSegments;
    SegmentType Type = SegmentType::LINE;
    // Lateral offsets of which one is drawn per placement; empty means no offset.
    std::vector<float> ValidHorizontalOffsets;
    // Slot id → slot.
    platform::base::OrderedMap<std::string, std::shared_ptr<SegmentDecorativeSlotDefinition>> DecorativeSlots;

    static void describe(platform::codec::json::Schema<SegmentDefinition>& s);
};

}  // namespace kvo::zeph
