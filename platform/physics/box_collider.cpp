#include "platform/physics/box_collider.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/transform.hpp"
#include "platform/physics/detail/overlap.hpp"

namespace platform::physics {

namespace {

void requireFinite(Vec3 v, const char* what) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
        throw std::invalid_argument(std::string("[Platform Physics] - ") + what + " must be finite");
    }
}

}  // namespace

BoxCollider::BoxCollider(Vec3 center, Vec3 size) {
    requireFinite(center, "BoxCollider center");
    requireFinite(size, "BoxCollider size");
    center_ = center;
    size_ = size;
}

void BoxCollider::setCenter(Vec3 center) {
    requireFinite(center, "BoxCollider center");
    center_ = center;
    shapeChanged();
}

void BoxCollider::setSize(Vec3 size) {
    requireFinite(size, "BoxCollider size");
    size_ = size;
    shapeChanged();
}

WorldShape BoxCollider::worldShape() const {
    const Transform& t = transform();
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = Vec3(t.localToWorld() * Vec4(center_, 1.0f));
    glm::mat3 r = glm::mat3_cast(t.rotation());
    s.axes[0] = r[0];
    s.axes[1] = r[1];
    s.axes[2] = r[2];
    s.halfExtents = halfExtents(t.lossyScale());
    s.bounds = detail::boxBounds(s.center, s.axes, s.halfExtents);
    return s;
}

float BoxCollider::worldReach(Vec3 lossyScale) const {
    // The oriented box's axes are unit vectors, so no corner lies further than the half diagonal.
    return glm::length(halfExtents(lossyScale));
}

}  // namespace platform::physics
