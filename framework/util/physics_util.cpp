#include "framework/util/physics_util.hpp"

#include "platform/physics/collider.hpp"
#include "platform/physics/physics_system.hpp"

namespace velmo::util {

void PhysicsUtil::IgnoreCollisionsBetween(const platform::Object& go1, const platform::Object& go2,
                                          bool ignoreState) {
    const auto first = go1.getAllInChildren<platform::physics::Collider>(true);
    const auto second = go2.getAllInChildren<platform::physics::Collider>(true);
    for (platform::physics::Collider* a : first) {
        for (platform::physics::Collider* b : second) platform::physics::ignorePair(*a, *b, ignoreState);
    }
}

}  // namespace velmo::util
