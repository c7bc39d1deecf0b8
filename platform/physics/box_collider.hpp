#pragma once
// A box trigger volume in the object's space; in the world it is an oriented box scaled by the world scale.
#include "platform/physics/collider.hpp"

namespace platform::physics {

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vec3 center = Vec3(0.0f), Vec3 size = Vec3(1.0f));

    ShapeKind kind() const override { return ShapeKind::Box; }
    Vec3 center() const { return center_; }
    // Throws std::invalid_argument for a value that is not finite.
    void setCenter(Vec3 center);
    Vec3 size() const { return size_; }
    // Negative components count by their absolute value. Throws std::invalid_argument when not finite.
    void setSize(Vec3 size);

    WorldShape worldShape() const override;

private:
    Vec3 localCenter() const override { return center_; }
    float worldReach(Vec3 lossyScale) const override;
    Vec3 halfExtents(Vec3 lossyScale) const { return glm::abs(size_ * lossyScale) * 0.5f; }

    Vec3 center_;
    Vec3 size_;
};

}  // namespace platform::physics
