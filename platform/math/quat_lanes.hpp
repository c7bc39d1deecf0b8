#pragma once
// Quaternion operations four lanes wide, as (x, y, z, w). Each lane does glm's scalar operations in
// glm's order (a − b as a + (−b), which is the same), so the bits are those of glm's operators.
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/math/vector.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::quat_lanes {

#if defined(__SSE2__)
using Lanes = __m128;

static_assert(sizeof(Quat) == 4 * sizeof(float) && offsetof(Quat, x) == 0 &&
                  offsetof(Quat, w) == 3 * sizeof(float),
              "quaternions are stored as x, y, z, w");

inline Lanes load(const Quat& q) {
    return _mm_loadu_ps(&q.x);
}

inline Quat store(Lanes v) {
    Quat q;
    _mm_storeu_ps(&q.x, v);
    return q;
}

// glm's p * q.
inline Lanes product(Lanes p, Lanes q) {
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

// Every lane of a and b has the same bits (so −0 differs from 0, and a NaN matches only itself).
inline bool sameBits(Lanes a, Lanes b) {
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_castps_si128(a), _mm_castps_si128(b))) == 0xFFFF;
}

// glm's dot(q, q): (w·w + x·x) + (y·y + z·z).
inline float selfDot(Lanes q) {
    alignas(16) float squares[4];
    _mm_store_ps(squares, _mm_mul_ps(q, q));
    return (squares[3] + squares[0]) + (squares[1] + squares[2]);
}

// glm::inverse: the conjugate over the dot product.
inline Lanes inverse(Lanes q) {
    const __m128 negateXYZ =
        _mm_castsi128_ps(_mm_setr_epi32(int(0x80000000u), int(0x80000000u), int(0x80000000u), 0));
    return _mm_div_ps(_mm_xor_ps(q, negateXYZ), _mm_set1_ps(selfDot(q)));
}

// glm::normalize: times one over the length; identity for a length not above zero.
inline Lanes normalize(Lanes q) {
    const float len = std::sqrt(selfDot(q));
    if (len <= 0.0f) return _mm_setr_ps(0.0f, 0.0f, 0.0f, 1.0f);
    return _mm_mul_ps(q, _mm_set1_ps(1.0f / len));
}
#else
using Lanes = Quat;

inline Lanes load(const Quat& q) {
    return q;
}
inline Quat store(Lanes v) {
    return v;
}
inline Lanes product(Lanes p, Lanes q) {
    return p * q;
}
inline bool sameBits(Lanes a, Lanes b) {
    return std::memcmp(&a, &b, sizeof(Lanes)) == 0;
}
inline Lanes inverse(Lanes q) {
    return glm::inverse(q);
}
inline Lanes normalize(Lanes q) {
    return glm::normalize(q);
}
#endif

// inverse(p), worked out again only when p's bits differ from the last one's. It starts out
// holding identity and identity's inverse as inverse() gives it (w first), so no flag is read.
struct KeptInverse {
    Quat of{1.0f, 0.0f, 0.0f, 0.0f};
    Quat inverse{1.0f, -0.0f, -0.0f, -0.0f};

    Lanes operator()(Lanes p) {
        if (!sameBits(p, load(of))) {
            inverse = store(quat_lanes::inverse(p));
            of = store(p);
        }
        return load(inverse);
    }
};

}  // namespace platform::quat_lanes
