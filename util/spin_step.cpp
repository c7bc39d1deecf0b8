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

platform::Quat SpinStep::Turn(float degrees, platform::Vec3 axis) {
    if (m_HasTurn && SameBits(degrees, m_Degrees) && SameBits(axis, m_Axis)) return m_Turn;
    m_Turn = platform::angleAxis(degrees, axis);
    m_Degrees = degrees;
    m_Axis = axis;
    m_HasTurn = true;
    return m_Turn;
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
        lanes::inverse(p),
        lanes::product(lanes::load(turn), lanes::product(p, lanes::load(transform.localRotation()))))));
}

}  // namespace kvo::zeph
