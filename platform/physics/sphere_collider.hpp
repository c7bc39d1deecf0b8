#pragma once
// A sphere trigger volume; its world radius is the radius times the largest absolute world scale component.
#include "platform/physics/collider.hpp"

namespace platform::physics {

class SphereCollider final : public Collider {
public:
    explicit SphereCollider(Vec3 center = Vec3(0.0f), float radius = 0.5f);

    ShapeKind kind() const override { return ShapeKind::Sphere; }
    Vec3 center() const { return center_; }
    // Throws std::invalid_argument for a value that is not finite.
    void setCenter(Vec3 center);
    float radius() const { return radius_; }
    // A negative radius counts by its absolute value. Throws std::invalid_argument when not finite.
    void setRadius(float radius);

    WorldShape worldShape() const override;

private:
    Vec3 localCenter() const override { return center_; }
    float worldReach(Vec3 lossyScale) const override;

    Vec3 center_;
    float radius_;
};

}  // namespace platform::physics
