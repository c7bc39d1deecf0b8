#pragma once
// Quaternion helpers. Left-handed, Y up, Z forward, X right; angles in degrees.
// A positive angle about an axis turns clockwise when seen from the axis tip looking back:
// 90° about Y takes +Z to +X, 90° about X takes +Z to −Y, 90° about Z takes +X to +Y.
// Rotate a vector with `q * v`.
#include "platform/math/vector.hpp"

namespace platform {

// Rotation of `degrees` about `axis` (normalised here); identity for a zero axis.
Quat angleAxis(float degrees, Vec3 axis);

// Euler angles in degrees, applied Z first, then X, then Y: q = qy * qx * qz.
Quat euler(Vec3 degrees);
inline Quat euler(float x, float y, float z) {
    return euler(Vec3(x, y, z));
}

// The inverse of `euler`: each angle in [0, 360). At ±90° pitch (gimbal lock) z is 0 and y
// carries the whole turn about the vertical.
Vec3 eulerAngles(Quat q);

// Rotation whose local +Z points along `forward` and whose local +Y is as close to `up` as
// possible; local +X is normalized(cross(up, forward)). Identity for a zero forward. When
// forward is parallel to up (or up is zero) the shortest turn from +Z to forward is used.
Quat lookRotation(Vec3 forward, Vec3 up = Vec3(0.0f, 1.0f, 0.0f));

// Spherical interpolation along the shorter arc, t clamped to 0..1; the result is normalised.
Quat slerp(Quat a, Quat b, float t);

// Turns `from` towards `to` by at most `maxDegrees` (never past `to`; a negative limit stays at `from`).
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

// Shortest rotation taking the direction `from` to the direction `to`; identity when either is
// zero. Opposite directions give a half turn about an axis perpendicular to `from`.
Quat fromToRotation(Vec3 from, Vec3 to);

// Angle in degrees, in [0, 180], of the rotation taking a to b.
float angle(Quat a, Quat b);

// Inverse rotation (conjugate over the squared norm); identity for a zero quaternion.
Quat inverse(Quat q);

// Translation × rotation × scale: a point is scaled, then rotated, then moved.
Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace platform
