#include "run/sessions/segment_session.hpp"

#include <stdexcept>
#include <utility>

namespace kvo::zeph {

SegmentSession::SegmentSession(std::shared_ptr<SegmentDefinition> definition)
    : AbstractActorSession(std::move(definition)) {}

void SegmentSession::AddDecorativeToSlot(const std::string& slotID, const std::string& decorativeID) {
    if (!Decoratives.add(slotID, decorativeID)) {
        throw std::invalid_argument(
            "[SegmentSession] - An item with the same key has already been added. Key: " + slotID);
    }
}

}  // namespace kvo::zeph
