#pragma once
// One frame's turn of a steady spin: angleAxis(degrees, axis), worked out again only when the
// angle or the axis differs bit for bit from the last call. A spin at a fixed frame time asks
// for the same turn every frame, under a parent that keeps its rotation.
#include "platform/math/math_util.hpp"
#include "platform/math/vector.hpp"

namespace platform {
class Transform;
}

namespace kvo::zeph {

class SpinStep {
public:
    // Both memos start out holding their values for a zero input, so no flag is read per frame.
    SpinStep();

    // platform::angleAxis(degrees, axis), bit for bit. Inline, so a caller's constant axis
    // compares against immediates.
    platform::Quat Turn(float degrees, platform::Vec3 axis) {
        KeepTurn(degrees, axis);
        return m_Turn;
    }
    // transform.setRotation(Turn(degrees, axis) * transform.rotation()) bit for bit, reading the
    // parent's world rotation once instead of the transform's own and then its parent's.
    void Spin(platform::Transform& transform, float degrees, platform::Vec3 axis) {
        KeepTurn(degrees, axis);
        SpinByKeptTurn(transform);
    }
    // glm::inverse(rotation), bit for bit, worked out again only when rotation differs bit for bit
    // from the last call's: a spun transform's parent keeps its rotation while it bobs.
    platform::Quat InverseOf(platform::Quat rotation);

private:
    void KeepTurn(float degrees, platform::Vec3 axis) {
        if (!platform::sameBits(degrees, m_Degrees) || !platform::sameBits(axis, m_Axis))
            NewTurn(degrees, axis);
    }
    void NewTurn(float degrees, platform::Vec3 axis);
    // The spin by m_Turn.
    void SpinByKeptTurn(platform::Transform& transform);

    // 64 bytes, read together every frame.
    float m_Degrees = 0.0f;
    platform::Vec3 m_Axis{0.0f};
    platform::Quat m_Turn;
    platform::Quat m_Inverted;
    platform::Quat m_Inverse;
};

}  // namespace kvo::zeph
