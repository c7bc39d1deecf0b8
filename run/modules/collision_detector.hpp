#pragma once
// Sits on a collider object inside an actor or its visual and reports the trigger contacts that
// enter its colliders.
#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"

namespace platform::physics {
class Collider;
}

namespace kvo::zeph {

class CollisionDetector final : public velmo::VBehaviour {
public:
    CollisionDetector();

    // The other collider.
    platform::Event<platform::physics::Collider*> OnCollisionDetected;

    void onTriggerEnter(platform::physics::Collider& other) override;

protected:
    void DisposeSelf() override;
};

}  // namespace kvo::zeph
