/*
 * Holds the recomputing side of the kept turn, reached from the inline comparison when the input
 * changed.
 */
#include "util/spin_step.hpp"

#include "platform/math/rotation.hpp"

namespace kvo::zeph {

// m_Turn reads m_Degrees and m_Axis, so both must stay declared before it.
SpinStep::SpinStep() : m_Turn(platform::angleAxis(m_Degrees, m_Axis)) {}

void SpinStep::NewTurn(float degrees, platform::Vec3 axis) {
    m_Turn = platform::angleAxis(degrees, axis);
    m_Degrees = degrees;
    m_Axis = axis;
}

platform::Quat SpinStep::InverseOf(platform::Quat rotation) {
    return platform::quat_lanes::store(m_Inverse(platform::quat_lanes::load(rotation)));
}

}  // namespace kvo::zeph
