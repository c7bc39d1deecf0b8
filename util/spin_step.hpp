#pragma once
// One frame's turn of a steady spin: angleAxis(degrees, axis), worked out again only when the
// angle or the axis differs bit for bit from the last call. A spin at a fixed frame time asks
// for the same turn every frame, under a parent that keeps its rotation.
#include "platform/core/transform.hpp"
#include "platform/math/math_util.hpp"
#include "platform/math/quat_lanes.hpp"
#include "platform/math/vector.hpp"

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
    // The spin by m_Turn; inline, so the caller's frame keeps it without a call.
    void SpinByKeptTurn(platform::Transform& transform);

    // 64 bytes, read together every frame.
    float m_Degrees = 0.0f;
    platform::Vec3 m_Axis{0.0f};
    platform::Quat m_Turn;
    platform::quat_lanes::KeptInverse m_Inverse;
};

inline void SpinStep::SpinByKeptTurn(platform::Transform& transform) {
    namespace lanes = platform::quat_lanes;
    const platform::Transform* parent = transform.parent();
    if (!parent) {
        transform.setLocalRotation(m_Turn * transform.localRotation());
        return;
    }
    // A transform's world rotation is its parent's times its local one, composed in this order.
    const lanes::Lanes p = lanes::load(parent->rotation());
    transform.setLocalRotation(lanes::store(lanes::product(
        m_Inverse(p),
        lanes::product(lanes::load(m_Turn), lanes::product(p, lanes::load(transform.localRotation()))))));
}

}  // namespace kvo::zeph
