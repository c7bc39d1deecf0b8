#include "platform/core/trackable.hpp"

#include "platform/core/handle_slots.hpp"

namespace platform {

Trackable::~Trackable() {
    if (slot_ != 0) HandleSlots::release(slot_);
}

std::weak_ptr<LifeToken> Trackable::lifeToken() const {
    if (!token_) {
        token_ = std::make_shared<LifeToken>();
        token_->destroyed = destroyed_;
    }
    return token_;
}

uint32_t Trackable::handleSlot() const {
    if (slot_ == 0) slot_ = HandleSlots::acquire();
    return slot_;
}

void Trackable::markTrackableDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    if (token_) token_->destroyed = true;
    if (slot_ != 0) HandleSlots::retire(slot_);
}

}  // namespace platform
