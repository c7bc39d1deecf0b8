#pragma once
// Vec3 operations four lanes wide, as (x, y, z, w). Each lane does the scalar helpers' operations
// in their order, so the bits are those of math_util.hpp and rotation.hpp; w takes no part in x,
// y or z.
#include "platform/math/quat_lanes.hpp"
#include "platform/math/vector.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>

namespace platform::vec3_lanes {

using Lanes = __m128;

inline Lanes load(Vec3 v) {
    return _mm_setr_ps(v.x, v.y, v.z, 0.0f);
}

inline Vec3 store(Lanes v) {
    alignas(16) float f[4];
    _mm_store_ps(f, v);
    return Vec3(f[0], f[1], f[2]);
}

// dot(v, v) as (x·x + y·y) + z·z, in lane 0.
inline Lanes selfDot(Lanes v) {
    const __m128 sq = _mm_mul_ps(v, v);
    return _mm_add_ss(_mm_add_ss(sq, _mm_shuffle_ps(sq, sq, _MM_SHUFFLE(1, 1, 1, 1))), _mm_movehl_ps(sq, sq));
}

// platform::cross: (a.y·b.z − a.z·b.y, a.z·b.x − a.x·b.z, a.x·b.y − a.y·b.x).
inline Lanes cross(Lanes a, Lanes b) {
    const __m128 aYZX = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 0, 2, 1));
    const __m128 bZXY = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 1, 0, 2));
    const __m128 aZXY = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 1, 0, 2));
    const __m128 bYZX = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 0, 2, 1));
    return _mm_sub_ps(_mm_mul_ps(aYZX, bZXY), _mm_mul_ps(aZXY, bYZX));
}

// platform::normalized: v over its length, zero when the length is 1e-5 or less.
inline Lanes normalized(Lanes v) {
    const __m128 length = _mm_sqrt_ss(selfDot(v));
    if (!(_mm_cvtss_f32(length) > 1e-5f)) return _mm_setzero_ps();
    return _mm_div_ps(v, _mm_shuffle_ps(length, length, _MM_SHUFFLE(0, 0, 0, 0)));
}

// v == Vec3(0): x, y and z each compare equal to zero (either sign).
inline bool isZero(Lanes v) {
    return (_mm_movemask_ps(_mm_cmpeq_ps(v, _mm_setzero_ps())) & 7) == 7;
}

// platform::lookRotation(forward, up) bit for bit.
Quat lookRotation(Lanes forward, Lanes up);

namespace detail {
// lookRotation's rare ends, out of line: forward parallel to up, and a basis whose trace is not
// positive.
Quat lookRotationAlongUp(Lanes forward);
Quat fromBasisInFull(Lanes r, Lanes u, Lanes f);

// The quaternion (x, y, z, w) over its length ((w·w + x·x) + y·y) + z·z; identity when that is
// not above 1e-20.
inline Lanes normalizedOrIdentity(Lanes q) {
    const __m128 sq = _mm_mul_ps(q, q);
    __m128 n = _mm_add_ss(_mm_shuffle_ps(sq, sq, _MM_SHUFFLE(3, 3, 3, 3)), sq);
    n = _mm_add_ss(n, _mm_shuffle_ps(sq, sq, _MM_SHUFFLE(1, 1, 1, 1)));
    n = _mm_sqrt_ss(_mm_add_ss(n, _mm_movehl_ps(sq, sq)));
    if (!(_mm_cvtss_f32(n) > 1e-20f)) return _mm_setr_ps(0.0f, 0.0f, 0.0f, 1.0f);
    return _mm_div_ps(q, _mm_shuffle_ps(n, n, _MM_SHUFFLE(0, 0, 0, 0)));
}

// The quaternion of the basis r, u, f (the images of +X, +Y, +Z); a positive trace, the common
// case, divides three lanes at once.
inline Lanes fromBasis(Lanes r, Lanes u, Lanes f) {
    const float m00 = _mm_cvtss_f32(r);
    const float m11 = _mm_cvtss_f32(_mm_shuffle_ps(u, u, _MM_SHUFFLE(1, 1, 1, 1)));
    const float m22 = _mm_cvtss_f32(_mm_movehl_ps(f, f));
    const float trace = m00 + m11 + m22;
    if (!(trace > 0.0f)) [[unlikely]]
        return quat_lanes::load(fromBasisInFull(r, u, f));
    const float s = _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(trace + 1.0f))) * 2.0f;
    // (m21, m02, m10) − (m12, m20, m01) = (u.z, f.x, r.y) − (f.y, r.z, u.x).
    const __m128 uzfx = _mm_shuffle_ps(u, f, _MM_SHUFFLE(0, 0, 2, 2));
    const __m128 fyrz = _mm_shuffle_ps(f, r, _MM_SHUFFLE(2, 2, 1, 1));
    const __m128 a = _mm_shuffle_ps(uzfx, r, _MM_SHUFFLE(1, 1, 2, 0));
    const __m128 b = _mm_shuffle_ps(fyrz, u, _MM_SHUFFLE(0, 0, 2, 0));
    const __m128 xyz = _mm_div_ps(_mm_sub_ps(a, b), _mm_set1_ps(s));
    // w = 0.25·s in lane 3.
    const __m128 zw = _mm_shuffle_ps(xyz, _mm_set_ss(0.25f * s), _MM_SHUFFLE(0, 0, 2, 2));
    return normalizedOrIdentity(_mm_shuffle_ps(xyz, zw, _MM_SHUFFLE(2, 0, 1, 0)));
}
}  // namespace detail

// lookRotation as the lanes (x, y, z, w), inline for a caller that samples many.
[[gnu::always_inline]] inline Lanes lookRotationLanes(Lanes forward, Lanes up) {
    const __m128 f = normalized(forward);
    if (isZero(f)) [[unlikely]]
        return _mm_setr_ps(0.0f, 0.0f, 0.0f, 1.0f);
    const __m128 r = normalized(cross(up, f));
    if (isZero(r)) [[unlikely]]
        return quat_lanes::load(detail::lookRotationAlongUp(f));
    return detail::fromBasis(r, cross(f, r), f);
}

}  // namespace platform::vec3_lanes
#endif
