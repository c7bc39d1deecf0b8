#include "util/spin_step.hpp"

#include "platform/core/transform.hpp"
#include "platform/math/math_util.hpp"
#include "platform/math/quat_lanes.hpp"
#include "platform/math/rotation.hpp"

namespace kvo::zeph {

SpinStep::SpinStep()
    : m_Turn(platform::angleAxis(m_Degrees, m_Axis)),
      m_Inverted(platform::identityQuat()),
      m_Inverse(platform::quat_lanes::store(
          platform::quat_lanes::inverse(platform::quat_lanes::load(m_Inverted)))) {}

platform::Quat SpinStep::Turn(float degrees, platform::Vec3 axis) {
    if (platform::sameBits(degrees, m_Degrees) && platform::sameBits(axis, m_Axis)) return m_Turn;
    m_Turn = platform::angleAxis(degrees, axis);
    m_Degrees = degrees;
    m_Axis = axis;
    return m_Turn;
}

platform::Quat SpinStep::InverseOf(platform::Quat rotation) {
    if (platform::sameBits(rotation, m_Inverted)) return m_Inverse;
    namespace lanes = platform::quat_lanes;
    m_Inverse = lanes::store(lanes::inverse(lanes::load(rotation)));
    m_Inverted = rotation;
    return m_Inverse;
}

void SpinStep::Spin(platform::Transform& transform, float degrees, platform::Vec3 axis) {
    const platform::Quat turn = Turn(degrees, axis);
    const platform::Transform* parent = transform.parent();
    if (!parent) {
        transform.setLocalRotation(turn * transform.localRotation());
        return;
    }
    // A transform's world rotation is its parent's times its local one, composed in this order.
    const platform::Quat parentRotation = parent->rotation();
    namespace lanes = platform::quat_lanes;
    const lanes::Lanes p = lanes::load(parentRotation);
    transform.setLocalRotation(lanes::store(lanes::product(
        lanes::load(InverseOf(parentRotation)),
        lanes::product(lanes::load(turn), lanes::product(p, lanes::load(transform.localRotation()))))));
}

}  // namespace kvo::zeph
