#include "platform/physics/sphere_collider.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/transform.hpp"

namespace platform::physics {

namespace {

void requireFinite(Vec3 v, const char* what) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
        throw std::invalid_argument(std::string("[Platform Physics] - ") + what + " must be finite");
    }
}

}  // namespace

SphereCollider::SphereCollider(Vec3 center, float radius) {
    requireFinite(center, "SphereCollider center");
    if (!std::isfinite(radius))
        throw std::invalid_argument("[Platform Physics] - SphereCollider radius must be finite");
    center_ = center;
    radius_ = radius;
}

void SphereCollider::setCenter(Vec3 center) {
    requireFinite(center, "SphereCollider center");
    center_ = center;
    shapeChanged();
}

void SphereCollider::setRadius(float radius) {
    if (!std::isfinite(radius))
        throw std::invalid_argument("[Platform Physics] - SphereCollider radius must be finite");
    radius_ = radius;
    shapeChanged();
}

WorldShape SphereCollider::worldShape() const {
    const Transform& t = transform();
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = Vec3(t.localToWorld() * Vec4(center_, 1.0f));
    s.radius = worldReach(t.lossyScale());
    s.bounds.center = s.center;
    s.bounds.extents = Vec3(s.radius);
    return s;
}

float SphereCollider::worldReach(Vec3 lossyScale) const {
    Vec3 scale = glm::abs(lossyScale);
    return std::fabs(radius_) * std::max(scale.x, std::max(scale.y, scale.z));
}

}  // namespace platform::physics
