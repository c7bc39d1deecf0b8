#pragma once
// Narrow phase: exact overlap tests between world shapes. Touching counts as overlap.
#include "platform/physics/collider.hpp"

namespace platform::physics::detail {

bool boxBox(const WorldShape& a, const WorldShape& b);
bool sphereBox(const WorldShape& sphere, const WorldShape& box);
bool sphereSphere(const WorldShape& a, const WorldShape& b);
bool overlaps(const WorldShape& a, const WorldShape& b);

// The world axis-aligned box of an oriented box.
Bounds boxBounds(Vec3 center, const Vec3 (&axes)[3], Vec3 halfExtents);

}  // namespace platform::physics::detail
