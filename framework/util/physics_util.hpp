#pragma once
// Collision ignoring between two scene object trees.
#include "platform/core/object.hpp"

namespace velmo::util {

class PhysicsUtil {
public:
    PhysicsUtil() = delete;

    // For every collider on go1 or its descendants and every one on go2 or its descendants (inactive
    // ones included), sets the pair's ignore flag: true, the pair no longer collides; false, it does.
    static void IgnoreCollisionsBetween(const platform::Object& go1, const platform::Object& go2,
                                        bool ignoreState);
};

}  // namespace velmo::util
