#include "util/spin_step.hpp"

#include "platform/core/transform.hpp"
#include "platform/math/quat_lanes.hpp"
#include "platform/math/rotation.hpp"

namespace kvo::zeph {

namespace {

namespace lanes = platform::quat_lanes;

// Whether two quaternions' lanes hold the same bits, compared in registers.
bool SameLanes(lanes::Lanes a, lanes::Lanes b) {
#if defined(__SSE2__)
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_castps_si128(a), _mm_castps_si128(b))) == 0xFFFF;
#else
    return platform::sameBits(a, b);
#endif
}

// glm::inverse(p), worked out again only when p's bits differ from `inverted`'s; both are kept.
lanes::Lanes KeptInverse(lanes::Lanes p, platform::Quat& inverted, platform::Quat& inverse) {
    if (!SameLanes(p, lanes::load(inverted))) {
        inverse = lanes::store(lanes::inverse(p));
        inverted = lanes::store(p);
    }
    return lanes::load(inverse);
}

}  // namespace

SpinStep::SpinStep()
    : m_Turn(platform::angleAxis(m_Degrees, m_Axis)),
      m_Inverted(platform::identityQuat()),
      m_Inverse(lanes::store(lanes::inverse(lanes::load(m_Inverted)))) {}

void SpinStep::NewTurn(float degrees, platform::Vec3 axis) {
    m_Turn = platform::angleAxis(degrees, axis);
    m_Degrees = degrees;
    m_Axis = axis;
}

platform::Quat SpinStep::InverseOf(platform::Quat rotation) {
    return lanes::store(KeptInverse(lanes::load(rotation), m_Inverted, m_Inverse));
}

void SpinStep::SpinByKeptTurn(platform::Transform& transform) {
    const platform::Transform* parent = transform.parent();
    if (!parent) {
        transform.setLocalRotation(m_Turn * transform.localRotation());
        return;
    }
    // A transform's world rotation is its parent's times its local one, composed in this order.
    const lanes::Lanes p = lanes::load(parent->rotation());
    transform.setLocalRotation(lanes::store(lanes::product(
        KeptInverse(p, m_Inverted, m_Inverse),
        lanes::product(lanes::load(m_Turn), lanes::product(p, lanes::load(transform.localRotation()))))));
}

}  // namespace kvo::zeph
