#pragma once
// Liveness tokens: events, tweens and handles test a Trackable's token instead of keeping it alive.
#include <cstdint>
#include <memory>

namespace platform {

struct LifeToken {
    // Set when a scene object or component is destroyed (it stays allocated until the end of frame).
    bool destroyed = false;
};

class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable();

    // Expires when this object is freed. Made on first use (main thread).
    std::weak_ptr<LifeToken> lifeToken() const;
    bool trackableDestroyed() const { return destroyed_; }
    // The handle slot (HandleSlots), taken on first use (main thread).
    uint32_t handleSlot() const;

protected:
    void markTrackableDestroyed();

private:
    mutable std::shared_ptr<LifeToken> token_;
    mutable uint32_t slot_ = 0;
    bool destroyed_ = false;
};

// True while the token's owner is allocated and not marked destroyed.
inline bool isLive(const std::weak_ptr<LifeToken>& token) {
    auto t = token.lock();
    return t && !t->destroyed;
}

}  // namespace platform
