/*
 * Turns the physics trigger-enter callback into an event carrying the other collider, and drops
 * its subscribers on disposal.
 */
#include "run/modules/collision_detector.hpp"

namespace kvo::zeph {

CollisionDetector::CollisionDetector() = default;

void CollisionDetector::onTriggerEnter(platform::physics::Collider& other) {
    OnCollisionDetected.raise(&other);
}

void CollisionDetector::DisposeSelf() {
    OnCollisionDetected.clear();
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
