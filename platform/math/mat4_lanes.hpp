#pragma once
// Mat4 operations on whole columns, four lanes wide. Each lane does glm's scalar operations in
// their order, so the bits are glm's.
#include <type_traits>

#include "platform/math/vector.hpp"

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace platform::mat4_lanes {

// glm::inverse(m) bit for bit: its cofactor expansion, one column of the result per register.
inline Mat4 inverse(const Mat4& m) {
#if defined(__SSE2__)
    const __m128 c0 = _mm_loadu_ps(&m[0][0]);
    const __m128 c1 = _mm_loadu_ps(&m[1][0]);
    const __m128 c2 = _mm_loadu_ps(&m[2][0]);
    const __m128 c3 = _mm_loadu_ps(&m[3][0]);
    // For row r: p = (m[2][r], m[2][r], m[1][r], m[1][r]), q = (m[3][r], m[3][r], m[3][r], m[2][r]),
    // v = (m[1][r], m[0][r], m[0][r], m[0][r]).
    struct Row {
        __m128 p, q, v;
    };
    auto row = [&](auto r) {
        constexpr int i = decltype(r)::value;
        constexpr int all = _MM_SHUFFLE(i, i, i, i);
        const __m128 q32 = _mm_shuffle_ps(c3, c2, all);
        const __m128 v10 = _mm_shuffle_ps(c1, c0, all);
        return Row{_mm_shuffle_ps(c2, c1, all), _mm_shuffle_ps(q32, q32, _MM_SHUFFLE(2, 0, 0, 0)),
                   _mm_shuffle_ps(v10, v10, _MM_SHUFFLE(2, 2, 2, 0))};
    };
    const Row r0 = row(std::integral_constant<int, 0>{});
    const Row r1 = row(std::integral_constant<int, 1>{});
    const Row r2 = row(std::integral_constant<int, 2>{});
    const Row r3 = row(std::integral_constant<int, 3>{});
    // glm's Fac0..Fac5: the 2x2 minors of rows (a, b) over columns 1 to 3.
    auto fac = [](const Row& a, const Row& b) {
        return _mm_sub_ps(_mm_mul_ps(a.p, b.q), _mm_mul_ps(a.q, b.p));
    };
    const __m128 fac0 = fac(r2, r3);
    const __m128 fac1 = fac(r1, r3);
    const __m128 fac2 = fac(r1, r2);
    const __m128 fac3 = fac(r0, r3);
    const __m128 fac4 = fac(r0, r2);
    const __m128 fac5 = fac(r0, r1);
    // a * fa - b * fb + c * fc, left to right.
    auto inv = [](__m128 a, __m128 fa, __m128 b, __m128 fb, __m128 c, __m128 fc) {
        return _mm_add_ps(_mm_sub_ps(_mm_mul_ps(a, fa), _mm_mul_ps(b, fb)), _mm_mul_ps(c, fc));
    };
    const __m128 signA = _mm_setr_ps(1.0f, -1.0f, 1.0f, -1.0f);
    const __m128 signB = _mm_setr_ps(-1.0f, 1.0f, -1.0f, 1.0f);
    const __m128 i0 = _mm_mul_ps(inv(r1.v, fac0, r2.v, fac1, r3.v, fac2), signA);
    const __m128 i1 = _mm_mul_ps(inv(r0.v, fac0, r2.v, fac3, r3.v, fac4), signB);
    const __m128 i2 = _mm_mul_ps(inv(r0.v, fac1, r1.v, fac3, r3.v, fac5), signA);
    const __m128 i3 = _mm_mul_ps(inv(r0.v, fac2, r1.v, fac4, r2.v, fac5), signB);
    // Row0 = (i0.x, i1.x, i2.x, i3.x); the determinant is (d.x + d.y) + (d.z + d.w) of m[0] * Row0.
    const __m128 row0 =
        _mm_shuffle_ps(_mm_unpacklo_ps(i0, i1), _mm_unpacklo_ps(i2, i3), _MM_SHUFFLE(1, 0, 1, 0));
    const __m128 d = _mm_mul_ps(c0, row0);
    const __m128 dHigh = _mm_movehl_ps(d, d);
    const __m128 sums = _mm_add_ps(_mm_shuffle_ps(d, dHigh, _MM_SHUFFLE(0, 0, 0, 0)),
                                   _mm_shuffle_ps(d, dHigh, _MM_SHUFFLE(1, 1, 1, 1)));
    // sums = (d.x + d.y, ., d.z + d.w, .)
    const __m128 determinant = _mm_add_ss(sums, _mm_movehl_ps(sums, sums));
    const __m128 oneOver = _mm_div_ss(_mm_set_ss(1.0f), determinant);
    const __m128 scale = _mm_shuffle_ps(oneOver, oneOver, _MM_SHUFFLE(0, 0, 0, 0));
    Mat4 result;
    _mm_storeu_ps(&result[0][0], _mm_mul_ps(i0, scale));
    _mm_storeu_ps(&result[1][0], _mm_mul_ps(i1, scale));
    _mm_storeu_ps(&result[2][0], _mm_mul_ps(i2, scale));
    _mm_storeu_ps(&result[3][0], _mm_mul_ps(i3, scale));
    return result;
#else
    return glm::inverse(m);
#endif
}

}  // namespace platform::mat4_lanes
