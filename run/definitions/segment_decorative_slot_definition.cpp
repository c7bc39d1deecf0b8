#include "run/definitions/segment_decorative_slot_definition.hpp"

namespace kvo::zeph {

void SegmentDecorativeSlotDefinition::describe(
    platform::codec::json::Schema<SegmentDecorativeSlotDefinition>& s) {
    s.field("ID", &SegmentDecorativeSlotDefinition::ID);
    s.field("ValidDecoratives", &SegmentDecorativeSlotDefinition::ValidDecoratives);
}

}  // namespace kvo::zeph
