#pragma once
// Float and vector helpers. All arithmetic is 32-bit float unless a double overload is given.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/math/color.hpp"
#include "platform/math/vector.hpp"

namespace platform {

// ---- Vectors ---------------------------------------------------------------------------

inline float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The standard component formula: cross((0,0,1), (0,1,0)) = (−1, 0, 0).
inline Vec3 cross(Vec3 a, Vec3 b) {
    return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

inline float magnitude(Vec2 v) {
    return std::sqrt(dot(v, v));
}
inline float magnitude(Vec3 v) {
    return std::sqrt(dot(v, v));
}
// Bit for bit: -0 and +0 differ and a NaN matches itself, so equal bits give equal results in every
// computation, where operator== would not.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
// |x| + |y| + |z|: bounds the length, whatever the rotation.
inline float sumAbs(Vec3 v) {
    return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z);
}
inline float distance(Vec2 a, Vec2 b) {
    return magnitude(a - b);
}
inline float distance(Vec3 a, Vec3 b) {
    return magnitude(a - b);
}

// Unit vector, or zero when the length is 1e-5 or less.
inline Vec2 normalized(Vec2 v) {
    const float len = magnitude(v);
    return len > 1e-5f ? v / len : Vec2(0.0f);
}
inline Vec3 normalized(Vec3 v) {
    const float len = magnitude(v);
    return len > 1e-5f ? v / len : Vec3(0.0f);
}

// ---- Clamping and interpolation ----------------------------------------------------------

// NaN passes through unchanged.
inline float clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}

// a + (b − a) × t.
inline float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 lerpUnclamped(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
inline Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
// The Color overloads live in color.hpp.

// As `lerpUnclamped` with t clamped to 0..1.
inline float lerp(float a, float b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}
inline Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}

// Where `value` lies between a and b, clamped to 0..1; 0 when a == b.
inline float inverseLerp(float a, float b, float value) {
    return a != b ? clamp01((value - a) / (b - a)) : 0.0f;
}

// Hermite smoothing between from and to: s = clamp01(t), k = 3s² − 2s³, from + (to − from) × k.
inline float smoothStep(float from, float to, float t) {
    const float s = clamp01(t);
    const float k = 3.0f * s * s - 2.0f * s * s * s;
    return from + (to - from) * k;
}

// Moves by at most `maxDelta` towards target, never past it.
inline float moveTowards(float current, float target, float maxDelta) {
    const float diff = target - current;
    if (std::fabs(diff) <= maxDelta) return target;
    return current + (diff < 0.0f ? -maxDelta : maxDelta);
}
inline Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 diff = target - current;
    const float sq = dot(diff, diff);
    if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
    return current + diff / std::sqrt(sq) * maxDelta;
}

// Critically damped spring towards `target` (ω = 2/T, e = 1/(1 + x + 0.48x² + 0.235x³), x = ω·dt).
// `velocity` is the spring's state, read and written. T is clamped to at least 1e-4; the change
// per call is limited to maxSpeed × T. The result never passes the target: if it would, it lands
// on the target and the velocity becomes 0.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = std::numeric_limits<float>::infinity());

// ---- Wrapping and angles --------------------------------------------------------------------

// t wrapped into [0, length]; 0 when length is 0.
inline float repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Goes 0 → length → 0 as t grows by 2 × length.
inline float pingPong(float t, float length) {
    const float r = repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

// Shortest signed difference target − current in degrees, in (−180, 180].
inline float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// ---- Comparison and rounding ----------------------------------------------------------------

// |a − b| < max(1e-6 × max(|a|, |b|), 8 × the smallest positive float). Equal values (also equal infinities)
// compare equal; NaN never does.
inline bool nearlyEqual(float a, float b) {
    if (a == b) return true;
    const float tolerance = std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)),
                                      8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}
inline bool approximately(float a, float b) {
    return nearlyEqual(a, b);
}

// Nearest integer value, halves to even (0.5 → 0, 1.5 → 2, −0.5 → −0), under the default
// rounding mode, which this code base never changes.
inline float roundHalfEven(float v) {
    return std::nearbyint(v);
}
inline double roundHalfEven(double v) {
    return std::nearbyint(v);
}

// 1 for values ≥ 0 (also −0), −1 below 0. NaN gives 1.
inline float sign(float v) {
    return v < 0.0f ? -1.0f : 1.0f;
}

// ---- Guarded float → integer conversions ------------------------------------------------------
//
// Truncate toward zero like a cast, but never with undefined behaviour:
//   NaN                         → 0
//   +inf, or above the maximum  → the type's maximum
//   −inf, or below the minimum  → the type's minimum

inline std::int32_t toIntSaturated(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0) return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483649.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}
inline std::int32_t toIntSaturated(float v) {
    return toIntSaturated(static_cast<double>(v));
}

inline std::int64_t toInt64Saturated(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (v < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}
inline std::int64_t toInt64Saturated(float v) {
    return toInt64Saturated(static_cast<double>(v));
}

// Rounded first, then converted as above.
inline std::int32_t floorToInt(float v) {
    return toIntSaturated(std::floor(v));
}
inline std::int32_t floorToInt(double v) {
    return toIntSaturated(std::floor(v));
}
inline std::int32_t ceilToInt(float v) {
    return toIntSaturated(std::ceil(v));
}
inline std::int32_t ceilToInt(double v) {
    return toIntSaturated(std::ceil(v));
}
// Halves to even.
inline std::int32_t roundToInt(float v) {
    return toIntSaturated(roundHalfEven(v));
}
inline std::int32_t roundToInt(double v) {
    return toIntSaturated(roundHalfEven(v));
}

}  // namespace platform
