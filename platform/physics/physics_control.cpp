#include "platform/physics/physics_control.hpp"

namespace platform::physics {

const std::vector<ContactRecord>& PhysicsControl::log() {
    return world().log_;
}
void PhysicsControl::clearLog() {
    world().log_.clear();
}
size_t PhysicsControl::pairCount() {
    return world().pairCount();
}

bool PhysicsControl::coarseBounds(const Collider& c, Bounds& out) {
    return c.coarseBounds(out);
}

}  // namespace platform::physics
