#pragma once
// One frame's turn of a steady spin: angleAxis(degrees, axis), worked out again only when the
// angle or the axis differs bit for bit from the last call. A spin at a fixed frame time asks
// for the same turn every frame.
#include "platform/math/vector.hpp"

namespace platform {
class Transform;
}

namespace kvo::zeph {

class SpinStep {
public:
    // platform::angleAxis(degrees, axis), bit for bit.
    platform::Quat Turn(float degrees, platform::Vec3 axis);
    // transform.setRotation(Turn(degrees, axis) * transform.rotation()) bit for bit, reading the
    // parent's world rotation once instead of the transform's own and then its parent's.
    void Spin(platform::Transform& transform, float degrees, platform::Vec3 axis);

private:
    bool m_HasTurn = false;
    float m_Degrees = 0.0f;
    platform::Vec3 m_Axis{0.0f};
    platform::Quat m_Turn{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace kvo::zeph
