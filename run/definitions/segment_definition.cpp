#include "run/definitions/segment_definition.hpp"

namespace kvo::zeph {

void SegmentDefinition::describe(platform::codec::json::Schema<SegmentDefinition>& s) {
    s.inherit<AbstractActorDefinition>();
    s.field("VirtualLength", &SegmentDefinition::VirtualLength);
    s.field("ValidNextSegments", &SegmentDefinition::ValidNextSegments);
    s.field("Type", &SegmentDefinition::Type);
    s.field("ValidHorizontalOffsets", &SegmentDefinition::ValidHorizontalOffsets);
    s.field("DecorativeSlots", &SegmentDefinition::DecorativeSlots);
}

}  // namespace kvo::zeph
