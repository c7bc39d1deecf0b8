#include "util/spin_step.hpp"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/transform.hpp"
#include "platform/math/rotation.hpp"

namespace kvo::zeph {

namespace {
// Bitwise, so -0 and +0 stay apart and a NaN input matches itself.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

#if defined(__SSE2__)
// Quaternions four lanes wide as (x, y, z, w). Each lane does glm's scalar operations in glm's
// order (a − b as a + (−b), which is the same), so the bits are the same.
__m128 Lanes(const platform::Quat& q) {
    return _mm_setr_ps(q.x, q.y, q.z, q.w);
}

platform::Quat ToQuat(__m128 v) {
    alignas(16) float f[4];
    _mm_store_ps(f, v);
    return platform::Quat(f[3], f[0], f[1], f[2]);
}

// glm's p * q.
__m128 Product(__m128 p, __m128 q) {
    const __m128 negateW = _mm_castsi128_ps(_mm_setr_epi32(0, 0, 0, int(0x80000000u)));
    const __m128 t1 = _mm_mul_ps(_mm_shuffle_ps(p, p, _MM_SHUFFLE(3, 3, 3, 3)), q);
    const __m128 t2 = _mm_mul_ps(_mm_shuffle_ps(p, p, _MM_SHUFFLE(0, 2, 1, 0)),
                                 _mm_shuffle_ps(q, q, _MM_SHUFFLE(0, 3, 3, 3)));
    const __m128 t3 = _mm_mul_ps(_mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 0, 2, 1)),
                                 _mm_shuffle_ps(q, q, _MM_SHUFFLE(1, 1, 0, 2)));
    const __m128 t4 = _mm_mul_ps(_mm_shuffle_ps(p, p, _MM_SHUFFLE(2, 1, 0, 2)),
                                 _mm_shuffle_ps(q, q, _MM_SHUFFLE(2, 0, 2, 1)));
    return _mm_sub_ps(_mm_add_ps(_mm_add_ps(t1, _mm_xor_ps(t2, negateW)), _mm_xor_ps(t3, negateW)), t4);
}

// glm::inverse: the conjugate over the dot product ((w·w + x·x) + (y·y + z·z)).
__m128 Inverse(__m128 q) {
    alignas(16) float squares[4];
    _mm_store_ps(squares, _mm_mul_ps(q, q));
    const float dot = (squares[3] + squares[0]) + (squares[1] + squares[2]);
    const __m128 negateXYZ =
        _mm_castsi128_ps(_mm_setr_epi32(int(0x80000000u), int(0x80000000u), int(0x80000000u), 0));
    return _mm_div_ps(_mm_xor_ps(q, negateXYZ), _mm_set1_ps(dot));
}
#endif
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
#if defined(__SSE2__)
    const __m128 p = Lanes(parentRotation);
    transform.setLocalRotation(
        ToQuat(Product(Inverse(p), Product(Lanes(turn), Product(p, Lanes(transform.localRotation()))))));
#else
    transform.setLocalRotation(glm::inverse(parentRotation) *
                               (turn * (parentRotation * transform.localRotation())));
#endif
}

}  // namespace kvo::zeph
