#include "util/spin_step.hpp"

#include <cstring>

#include "platform/core/transform.hpp"
#include "platform/math/quat_lanes.hpp"
#include "platform/math/rotation.hpp"

namespace kvo::zeph {

namespace {
// Bitwise, so -0 and +0 stay apart and a NaN input matches itself.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

SpinStep::SpinStep()
    : m_Turn(platform::angleAxis(m_Degrees, m_Axis)),
      m_Inverted(platform::identityQuat()),
      m_Inverse(platform::quat_lanes::store(
          platform::quat_lanes::inverse(platform::quat_lanes::load(m_Inverted)))) {}

platform::Quat SpinStep::Turn(float degrees, platform::Vec3 axis) {
    if (SameBits(degrees, m_Degrees) && SameBits(axis, m_Axis)) return m_Turn;
    m_Turn = platform::angleAxis(degrees, axis);
    m_Degrees = degrees;
    m_Axis = axis;
    return m_Turn;
}

platform::Quat SpinStep::InverseOf(platform::Quat rotation) {
    if (SameBits(rotation, m_Inverted)) return m_Inverse;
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
