#pragma once
// Vec3 operations four lanes wide, as (x, y, z, w). Each lane does the scalar helpers' operations
// in their order, so the bits are those of math_util.hpp and rotation.hpp; w takes no part in x,
// y or z.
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

}  // namespace platform::vec3_lanes
#endif
