#include "platform/math/rotation.hpp"

#include <algorithm>
#include <cmath>

#include "platform/math/math_util.hpp"
#include "platform/math/quat_lanes.hpp"
#include "platform/math/vec3_lanes.hpp"

namespace platform {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr double kRadToDegD = 57.29577951308232;

Quat normalizedOrIdentity(Quat q) {
    const float n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (!(n > 1e-20f)) return identityQuat();
    return Quat(q.w / n, q.x / n, q.y / n, q.z / n);
}

float quatDot(Quat a, Quat b) {
    return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}

// Wraps degrees into [0, 360) as float.
float wrapDegrees(double deg) {
    double d = std::fmod(deg, 360.0);
    if (d < 0.0) d += 360.0;
    float f = static_cast<float>(d);
    if (f >= 360.0f || f == 0.0f) f = 0.0f;  // also turns −0 into +0
    return f;
}

// Quaternion of the rotation matrix with columns r, u, f (the images of +X, +Y, +Z).
Quat fromBasis(Vec3 r, Vec3 u, Vec3 f) {
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = Quat(0.25f * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s);
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = Quat((m21 - m12) / s, 0.25f * s, (m01 + m10) / s, (m02 + m20) / s);
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = Quat((m02 - m20) / s, (m01 + m10) / s, 0.25f * s, (m12 + m21) / s);
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = Quat((m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25f * s);
    }
    return normalizedOrIdentity(q);
}

}  // namespace

#if defined(__SSE2__)
Quat vec3_lanes::detail::lookRotationAlongUp(Lanes forward) {
    return fromToRotation(Vec3(0.0f, 0.0f, 1.0f), store(forward));
}

Quat vec3_lanes::detail::fromBasisInFull(Lanes r, Lanes u, Lanes f) {
    return platform::fromBasis(store(r), store(u), store(f));
}

Quat vec3_lanes::lookRotation(Lanes forward, Lanes up) {
    return quat_lanes::store(lookRotationLanes(forward, up));
}
#endif

Quat angleAxis(float degrees, Vec3 axis) {
    const Vec3 n = normalized(axis);
    if (n == Vec3(0.0f)) return identityQuat();
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return Quat(std::cos(half), n.x * s, n.y * s, n.z * s);
}

Quat euler(Vec3 degrees) {
    const float hx = degrees.x * kDegToRad * 0.5f;
    const float hy = degrees.y * kDegToRad * 0.5f;
    const float hz = degrees.z * kDegToRad * 0.5f;
    const Quat qx(std::cos(hx), std::sin(hx), 0.0f, 0.0f);
    const Quat qy(std::cos(hy), 0.0f, std::sin(hy), 0.0f);
    const Quat qz(std::cos(hz), 0.0f, 0.0f, std::sin(hz));
    return qy * qx * qz;
}

Vec3 eulerAngles(Quat q) {
    // Work in double: the pitch near ±90° needs the precision.
    const double n = std::sqrt(double(q.w) * q.w + double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
    if (!(n > 0.0)) return Vec3(0.0f);
    const double w = q.w / n, x = q.x / n, y = q.y / n, z = q.z / n;

    // R = Ry · Rx · Rz, so R12 = −sin(pitch), R02 = sin(yaw)·cos(pitch), R22 = cos(yaw)·cos(pitch),
    // R10 = cos(pitch)·sin(roll), R11 = cos(pitch)·cos(roll).
    const double r00 = 1.0 - 2.0 * (y * y + z * z);
    const double r01 = 2.0 * (x * y - w * z);
    const double r02 = 2.0 * (x * z + w * y);
    const double r10 = 2.0 * (x * y + w * z);
    const double r11 = 1.0 - 2.0 * (x * x + z * z);
    const double r12 = 2.0 * (y * z - w * x);
    const double r22 = 1.0 - 2.0 * (x * x + y * y);

    const double sinPitch = std::clamp(-r12, -1.0, 1.0);
    const double cosPitch = std::sqrt(r10 * r10 + r11 * r11);
    const double pitch = std::atan2(sinPitch, cosPitch);
    double yaw;
    double roll;
    if (cosPitch > 1e-6) {
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    } else {
        // Gimbal lock: only y ∓ z is defined; put it all in y.
        yaw = std::atan2(sinPitch > 0.0 ? r01 : -r01, r00);
        roll = 0.0;
    }
    return Vec3(wrapDegrees(pitch * kRadToDegD), wrapDegrees(yaw * kRadToDegD),
                wrapDegrees(roll * kRadToDegD));
}

Quat lookRotation(Vec3 forward, Vec3 up) {
#if defined(__SSE2__)
    return vec3_lanes::lookRotation(vec3_lanes::load(forward), vec3_lanes::load(up));
#else
    const Vec3 f = normalized(forward);
    if (f == Vec3(0.0f)) return identityQuat();
    const Vec3 r = normalized(cross(up, f));
    if (r == Vec3(0.0f)) return fromToRotation(Vec3(0.0f, 0.0f, 1.0f), f);
    const Vec3 u = cross(f, r);
    return fromBasis(r, u, f);
#endif
}

Quat slerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    a = normalizedOrIdentity(a);
    b = normalizedOrIdentity(b);
    float d = quatDot(a, b);
    if (d < 0.0f) {
        b = Quat(-b.w, -b.x, -b.y, -b.z);
        d = -d;
    }
    float wa;
    float wb;
    if (d > 0.9995f) {
        // Nearly the same: a normalised linear blend is exact enough and avoids sin(θ) ≈ 0.
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(d);
        const float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return normalizedOrIdentity(
        Quat(wa * a.w + wb * b.w, wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z));
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float total = angle(from, to);
    if (total == 0.0f) return normalizedOrIdentity(to);
    return slerp(from, to, std::min(1.0f, maxDegrees / total));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = normalized(from);
    const Vec3 b = normalized(to);
    if (a == Vec3(0.0f) || b == Vec3(0.0f)) return identityQuat();
    const float d = dot(a, b);
    if (d < -1.0f + 1e-6f) {
        // Opposite: half turn about any axis perpendicular to a.
        Vec3 axis = cross(a, Vec3(1.0f, 0.0f, 0.0f));
        if (dot(axis, axis) < 1e-6f) axis = cross(a, Vec3(0.0f, 1.0f, 0.0f));
        return angleAxis(180.0f, axis);
    }
    const Vec3 c = cross(a, b);
    return normalizedOrIdentity(Quat(1.0f + d, c.x, c.y, c.z));
}

float angle(Quat a, Quat b) {
    const Quat d = inverse(normalizedOrIdentity(a)) * normalizedOrIdentity(b);
    const float v = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(v, std::fabs(d.w)) * static_cast<float>(kRadToDegD);
}

Quat inverse(Quat q) {
    const float n2 = quatDot(q, q);
    if (!(n2 > 0.0f)) return identityQuat();
    return Quat(q.w / n2, -q.x / n2, -q.y / n2, -q.z / n2);
}

Mat4 trs(Vec3 position, Quat rotation, Vec3 scale) {
    const Quat q = normalizedOrIdentity(rotation);
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 m(1.0f);  // glm is column-major: m[column][row]
    m[0] = Vec4(1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy), 0.0f) * scale.x;
    m[1] = Vec4(2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx), 0.0f) * scale.y;
    m[2] = Vec4(2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy), 0.0f) * scale.z;
    m[3] = Vec4(position, 1.0f);
    return m;
}

}  // namespace platform
