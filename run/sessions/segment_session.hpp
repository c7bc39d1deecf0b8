#pragma once
// One generated track segment: its lateral offset, decorative side and the decoratives of its slots.
#include <memory>
#include <string>

#include "platform/base/ordered_map.hpp"
#include "run/definitions/segment_definition.hpp"
#include "run/sessions/abstract_actor_session.hpp"

namespace kvo::zeph {

class SegmentSession : public AbstractActorSession {
public:
    explicit SegmentSession(std::shared_ptr<SegmentDefinition> definition);

    // The stored definition as a SegmentDefinition, or null.
    std::shared_ptr<SegmentDefinition> Definition() const { return DefinitionAs<SegmentDefinition>(); }

    // 0 unless the segment defines offsets.
    float HorizontalOffset = 0.0f;
    // +1 or −1.
    float DecorativeDirection = 1.0f;
    // Never set.
    float TargetVerticalHeight = 0.0f;
    // Slot id → decorative id, in the order added.
    platform::base::OrderedMap<std::string, std::string> Decoratives;

    // Throws std::invalid_argument when the slot already has a decorative.
    void AddDecorativeToSlot(const std::string& slotID, const std::string& decorativeID);
};

}  // namespace kvo::zeph
