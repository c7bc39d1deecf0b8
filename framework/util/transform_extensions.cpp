#include "framework/util/transform_extensions.hpp"

#include <cmath>

namespace velmo::util {

using platform::Vec3;

void TransformExtensions::Reset(platform::Transform& transform) {
    transform.setLocalPosition(Vec3(0.0f));
    transform.setLocalRotation(platform::identityQuat());
    transform.setLocalScale(Vec3(1.0f));
}

platform::Bounds TransformExtensions::TransformBounds(const platform::Transform& transform,
                                                      const platform::Bounds& localBounds) {
    const Vec3 centre = transform.transformPoint(localBounds.center);
    const Vec3 x = transform.transformVector(Vec3(localBounds.extents.x, 0.0f, 0.0f));
    const Vec3 y = transform.transformVector(Vec3(0.0f, localBounds.extents.y, 0.0f));
    const Vec3 z = transform.transformVector(Vec3(0.0f, 0.0f, localBounds.extents.z));
    platform::Bounds world;
    world.center = centre;
    world.extents = Vec3(std::fabs(x.x) + std::fabs(y.x) + std::fabs(z.x),
                         std::fabs(x.y) + std::fabs(y.y) + std::fabs(z.y),
                         std::fabs(x.z) + std::fabs(y.z) + std::fabs(z.z));
    return world;
}

}  // namespace velmo::util
