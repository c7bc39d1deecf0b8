#pragma once
// Liveness tokens: events, tweens and handles test a Trackable's token instead of keeping it alive.
#include <memory>

namespace platform {

struct LifeToken {
    // Set when a scene object or component is destroyed (it stays allocated until the end of frame).
    bool destroyed = false;
};

class Trackable {
public:
    Trackable() : token_(std::make_shared<LifeToken>()) {}
    Trackable(const Trackable&) : token_(std::make_shared<LifeToken>()) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    // Expires when this object is freed.
    std::weak_ptr<LifeToken> lifeToken() const { return token_; }
    bool trackableDestroyed() const { return token_->destroyed; }

protected:
    void markTrackableDestroyed() { token_->destroyed = true; }

private:
    std::shared_ptr<LifeToken> token_;
};

// True while the token's owner is allocated and not marked destroyed.
inline bool isLive(const std::weak_ptr<LifeToken>& token) {
    auto t = token.lock();
    return t && !t->destroyed;
}

}  // namespace platform
