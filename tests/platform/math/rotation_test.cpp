#include "platform/math/rotation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "platform/math/math_util.hpp"

namespace platform {
namespace {

::testing::AssertionResult near3(Vec3 actual, Vec3 expected, float tol = 1e-5f) {
    if (distance(actual, expected) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

// Same rotation (q and −q are the same rotation).
::testing::AssertionResult sameRotation(Quat a, Quat b, float tolDegrees = 1e-3f) {
    const float deg = angle(a, b);
    if (deg <= tolDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << deg << " degrees";
}

bool isUnit(Quat q) {
    return std::fabs(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z - 1.0f) < 1e-5f;
}

const Vec3 kRight(1, 0, 0), kUp(0, 1, 0), kForward(0, 0, 1);

struct ConventionCase {
    Vec3 eulerDegrees;
    Vec3 input;
    Vec3 expected;
};

TEST(Rotation, EulerFollowsTheLeftHandedConventionsAndOrder) {
    const ConventionCase cases[] = {
        {{0, 90, 0}, kForward, kRight},  // yaw right
        {{0, -90, 0}, kForward, -kRight},
        {{90, 0, 0}, kForward, -kUp},  // pitch down
        {{0, 0, 90}, kRight, kUp},     // roll
        {{0, 90, 0}, kRight, -kForward},
        // Order Z, then X, then Y: each of these would end elsewhere in another order.
        {{0, 90, 90}, kRight, kUp},       // Z: +X→+Y, then Y keeps +Y
        {{90, 0, 90}, kRight, kForward},  // Z: +X→+Y, then X: +Y→+Z
        {{90, 90, 0}, kUp, kRight},       // X: +Y→+Z, then Y: +Z→+X
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler(" << c.eulerDegrees.x << ", " << c.eulerDegrees.y << ", "
                                          << c.eulerDegrees.z << ")");
        EXPECT_TRUE(near3(euler(c.eulerDegrees) * c.input, c.expected));
    }
    EXPECT_TRUE(sameRotation(euler(0, 90, 0), angleAxis(90, Vec3(0, 2, 0))));
    EXPECT_TRUE(sameRotation(euler(30, 40, 50),
                             angleAxis(40, kUp) * angleAxis(30, kRight) * angleAxis(50, kForward)));
}

TEST(Rotation, EulerAnglesRoundTripInsideTheCanonicalRange) {
    // Pitch in [0, 90) or (270, 360): the read-back angles equal the input.
    const Vec3 cases[] = {{0, 0, 0},     {10, 20, 30},   {350, 45, 270}, {80, 300, 10},
                          {45, 180, 90}, {300, 10, 200}, {0, 359, 0},    {89, 1, 1}};
    for (const Vec3& e : cases) {
        SCOPED_TRACE(::testing::Message() << e.x << ", " << e.y << ", " << e.z);
        const Vec3 back = eulerAngles(euler(e));
        EXPECT_NEAR(deltaAngle(back.x, e.x), 0.0f, 1e-3f);
        EXPECT_NEAR(deltaAngle(back.y, e.y), 0.0f, 1e-3f);
        EXPECT_NEAR(deltaAngle(back.z, e.z), 0.0f, 1e-3f);
    }
}

TEST(Rotation, EulerAnglesAreInRangeAndDescribeTheSameRotation) {
    // Negative, large, pitch past 90 and gimbal-locked inputs read back as other angles.
    const Vec3 cases[] = {{-10, -20, -30}, {120, 30, 40},  {200, 0, 0},        {90, 30, 0},
                          {-90, 30, 0},    {90, 30, 20},   {270, 10, 350},     {720, -450, 5},
                          {0, 360, 0},     {0, -1e-4f, 0}, {89.9995f, 30, 20}, {-89.9995f, -75, -90}};
    for (const Vec3& e : cases) {
        SCOPED_TRACE(::testing::Message() << e.x << ", " << e.y << ", " << e.z);
        const Vec3 back = eulerAngles(euler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        EXPECT_TRUE(sameRotation(euler(back), euler(e)));
    }
    EXPECT_FALSE(std::signbit(eulerAngles(euler(0, 90, 0)).x));  // no −0
    const Vec3 wrapped = eulerAngles(euler(-10, -20, -30));
    EXPECT_TRUE(near3(wrapped, Vec3(350, 340, 330), 1e-3f));
}

TEST(Rotation, LookRotationPointsForwardWithRightFromCrossUpForward) {
    struct Case {
        Vec3 forward, up;
    };
    const Case cases[] = {
        {kForward, kUp},
        {kRight, kUp},
        {-kForward, kUp},
        {Vec3(1, 1, 1), kUp},
        {Vec3(0, -1, 3), kUp},
        {kForward, Vec3(1, 1, 0)},
        {Vec3(-2, 0.5f, -1), Vec3(0, 3, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.forward.x << ", " << c.forward.y << ", " << c.forward.z);
        const Quat q = lookRotation(c.forward, c.up);
        EXPECT_TRUE(isUnit(q));
        const Vec3 f = normalized(c.forward);
        const Vec3 r = normalized(cross(c.up, f));
        EXPECT_TRUE(near3(q * kForward, f));
        EXPECT_TRUE(near3(q * kRight, r));
        EXPECT_TRUE(near3(q * kUp, cross(f, r)));
        EXPECT_GT(dot(q * kUp, c.up), 0.0f);
    }
    EXPECT_TRUE(sameRotation(lookRotation(kForward), identityQuat(), 1e-6f));
    EXPECT_TRUE(sameRotation(lookRotation(kRight), euler(0, 90, 0)));
    EXPECT_TRUE(sameRotation(lookRotation(-kForward), euler(0, 180, 0)));
}

TEST(Rotation, LookRotationDegenerateInputsGiveValidRotations) {
    EXPECT_TRUE(sameRotation(lookRotation(Vec3(0)), identityQuat(), 0.0f));
    EXPECT_TRUE(sameRotation(lookRotation(Vec3(1e-7f, 0, 0)), identityQuat(), 0.0f));
    // Forward parallel to up (either way) or a zero up: still a unit rotation facing forward.
    const Vec3 forwards[] = {kUp, -kUp, Vec3(0, 5, 0)};
    for (const Vec3& f : forwards) {
        const Quat q = lookRotation(f, kUp);
        EXPECT_TRUE(isUnit(q));
        EXPECT_TRUE(near3(q * kForward, normalized(f)));
    }
    const Quat q = lookRotation(kRight, Vec3(0));
    EXPECT_TRUE(isUnit(q));
    EXPECT_TRUE(near3(q * kForward, kRight));
}

// lookRotation written out plainly with the scalar helpers: the basis r, u, f to a quaternion by
// the largest diagonal term, then normalised.
Quat plainLookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = normalized(forward);
    if (f == Vec3(0.0f)) return identityQuat();
    const Vec3 r = normalized(cross(up, f));
    if (r == Vec3(0.0f)) return fromToRotation(Vec3(0.0f, 0.0f, 1.0f), f);
    const Vec3 u = cross(f, r);
    const float trace = r.x + u.y + f.z;
    Quat q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = Quat(0.25f * s, (u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s);
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = Quat((u.z - f.y) / s, 0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s);
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = Quat((f.x - r.z) / s, (u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s);
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = Quat((r.y - u.x) / s, (f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s);
    }
    const float n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (!(n > 1e-20f)) return identityQuat();
    return Quat(q.w / n, q.x / n, q.y / n, q.z / n);
}

// Every branch (each largest diagonal term, parallel and zero inputs, lengths at the cut-offs,
// overflowing squares, infinities and NaN) and random frames give the plain formula's bits.
TEST(Rotation, LookRotationIsThePlainFormulaBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<std::pair<Vec3, Vec3>> cases = {
        {kForward, kUp},
        {-kForward, kUp},
        {kRight, kUp},
        {-kRight, kUp},
        {Vec3(-1, 0, -1), kUp},
        {Vec3(0.3f, 0, -5), kUp},
        {Vec3(0, -1, 0.01f), kUp},
        {Vec3(0, 1, -0.01f), Vec3(0, 0, 1)},
        {kUp, kUp},
        {-kUp, kUp},
        {kRight, Vec3(0)},
        {Vec3(0), kUp},
        {Vec3(-0.0f, 0.0f, -0.0f), kUp},
        {Vec3(1e-5f, 0, 0), kUp},
        {Vec3(1.1e-5f, 0, 0), kUp},
        {Vec3(1e20f, 0, 1), kUp},
        {Vec3(3e19f, 1, 2e19f), kUp},
        {Vec3(inf, 0, 1), kUp},
        {Vec3(nan, 0, 1), kUp},
        {kForward, Vec3(nan, 1, 0)},
        {kForward, Vec3(1e-6f, 1e-6f, 0)},
        {Vec3(-2, 0.5f, -1), Vec3(0, 3, 0)},
    };
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-2.0f, 2.0f);
    for (int i = 0; i < 2000; ++i) {
        const Vec3 f(coord(rng), coord(rng), coord(rng));
        // The frames a track gives: an up built from the forward, and plain world up.
        const Vec3 trackUp = cross(cross(normalized(f), kUp), normalized(f));
        cases.push_back({f, i % 2 ? trackUp : Vec3(coord(rng), coord(rng), coord(rng))});
    }
    for (const auto& [forward, up] : cases) {
        const Quat expected = plainLookRotation(forward, up);
        const Quat actual = lookRotation(forward, up);
        EXPECT_EQ(std::memcmp(&actual, &expected, sizeof(Quat)), 0)
            << "forward (" << forward.x << ", " << forward.y << ", " << forward.z << "), up (" << up.x << ", "
            << up.y << ", " << up.z << ")";
    }
}

TEST(Rotation, SlerpClampsAndTakesTheShortestPath) {
    const Quat a = identityQuat();
    const Quat b = euler(0, 90, 0);
    EXPECT_TRUE(sameRotation(slerp(a, b, 0.0f), a));
    EXPECT_TRUE(sameRotation(slerp(a, b, 1.0f), b));
    EXPECT_TRUE(sameRotation(slerp(a, b, 0.5f), euler(0, 45, 0)));
    EXPECT_TRUE(sameRotation(slerp(a, b, 2.0f), b));
    EXPECT_TRUE(sameRotation(slerp(a, b, -1.0f), a));
    // −b is the same rotation; the path must still be the 45° midpoint, not the long way round.
    const Quat negB(-b.w, -b.x, -b.y, -b.z);
    EXPECT_TRUE(sameRotation(slerp(a, negB, 0.5f), euler(0, 45, 0)));
    // From 350° to 10° the short way passes 0°.
    EXPECT_TRUE(sameRotation(slerp(euler(0, 350, 0), euler(0, 10, 0), 0.5f), identityQuat()));
    // Nearly equal inputs stay unit length.
    EXPECT_TRUE(isUnit(slerp(a, euler(0, 0.01f, 0), 0.3f)));
}

TEST(Rotation, RotateTowardsAngleAndInverse) {
    const Quat from = identityQuat();
    const Quat to = euler(0, 90, 0);
    EXPECT_NEAR(angle(from, to), 90.0f, 1e-3f);
    EXPECT_NEAR(angle(to, Quat(-to.w, -to.x, -to.y, -to.z)), 0.0f, 1e-3f);
    EXPECT_NEAR(angle(euler(0, 10, 0), euler(0, 350, 0)), 20.0f, 1e-3f);
    EXPECT_NEAR(angle(identityQuat(), euler(0, 180, 0)), 180.0f, 1e-3f);

    EXPECT_TRUE(sameRotation(rotateTowards(from, to, 30.0f), euler(0, 30, 0)));
    EXPECT_TRUE(sameRotation(rotateTowards(from, to, 200.0f), to));
    EXPECT_TRUE(sameRotation(rotateTowards(from, to, -5.0f), from));
    EXPECT_TRUE(sameRotation(rotateTowards(to, to, 1.0f), to));

    const Quat q = euler(20, 70, -35);
    EXPECT_TRUE(sameRotation(q * inverse(q), identityQuat()));
    EXPECT_TRUE(near3(inverse(q) * (q * Vec3(1, 2, 3)), Vec3(1, 2, 3)));
    EXPECT_TRUE(sameRotation(inverse(Quat(0, 0, 0, 0)), identityQuat(), 0.0f));
}

TEST(Rotation, FromToRotationIncludingOppositeAndZero) {
    struct Case {
        Vec3 from, to;
    };
    const Case cases[] = {{kRight, kUp},
                          {kForward, kRight},
                          {Vec3(1, 2, 3), Vec3(-3, 0.5f, 2)},
                          {kForward, kForward},
                          {kForward, -kForward},
                          {kRight, -kRight},
                          {kUp, -kUp},
                          {Vec3(1, 1, 0), Vec3(-2, -2, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from.x << ", " << c.from.y << ", " << c.from.z << " -> "
                                          << c.to.x << ", " << c.to.y << ", " << c.to.z);
        const Quat q = fromToRotation(c.from, c.to);
        EXPECT_TRUE(isUnit(q));
        EXPECT_TRUE(near3(q * normalized(c.from), normalized(c.to)));
    }
    // Shortest: the angle equals the angle between the directions.
    EXPECT_NEAR(angle(identityQuat(), fromToRotation(kRight, Vec3(1, 1, 0))), 45.0f, 1e-3f);
    EXPECT_TRUE(sameRotation(fromToRotation(Vec3(0), kUp), identityQuat(), 0.0f));
    EXPECT_TRUE(sameRotation(fromToRotation(kUp, Vec3(0)), identityQuat(), 0.0f));
}

TEST(Rotation, AngleAxisWithZeroAxisIsIdentity) {
    EXPECT_TRUE(sameRotation(angleAxis(45.0f, Vec3(0)), identityQuat(), 0.0f));
    EXPECT_TRUE(near3(angleAxis(90.0f, kRight) * kForward, -kUp));
}

TEST(Rotation, TrsScalesThenRotatesThenTranslates) {
    const Mat4 m = trs(Vec3(10, 20, 30), euler(0, 90, 0), Vec3(2, 3, 4));
    EXPECT_TRUE(near3(Vec3(m * Vec4(1, 0, 0, 1)), Vec3(10, 20, 28)));  // +X·2 → −Z·2
    EXPECT_TRUE(near3(Vec3(m * Vec4(0, 1, 0, 1)), Vec3(10, 23, 30)));
    EXPECT_TRUE(near3(Vec3(m * Vec4(0, 0, 1, 1)), Vec3(14, 20, 30)));  // +Z·4 → +X·4
    EXPECT_TRUE(near3(Vec3(m * Vec4(0, 0, 1, 0)), Vec3(4, 0, 0)));     // directions ignore translation
    const Mat4 id = trs(Vec3(0), identityQuat(), Vec3(1));
    EXPECT_EQ(id, Mat4(1.0f));
}

// One division per lane, as the plain formulas are written: the results must keep these bits.
Quat scalarNormalized(Quat q) {
    const float n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (!(n > 1e-20f)) return identityQuat();
    return Quat(q.w / n, q.x / n, q.y / n, q.z / n);
}

Quat scalarLookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = normalized(forward);
    if (f == Vec3(0.0f)) return identityQuat();
    const Vec3 r = normalized(cross(up, f));
    if (r == Vec3(0.0f)) return fromToRotation(Vec3(0.0f, 0.0f, 1.0f), f);
    const Vec3 u = cross(f, r);
    const float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z,
                m22 = f.z;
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
    return scalarNormalized(q);
}

template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A seeded sweep over directions on every side (so every branch of the basis conversion runs),
// tiny and long vectors and unnormalised quaternions.
TEST(Rotation, LookRotationAndTrsKeepTheBitsOfThePlainFormulas) {
    std::mt19937 rng(26);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> magnitude(-6, 6);
    auto vec = [&] { return Vec3(unit(rng), unit(rng), unit(rng)) * std::pow(10.0f, float(magnitude(rng))); };
    for (int i = 0; i < 20000; ++i) {
        const Vec3 forward = vec();
        const Vec3 up = i % 3 == 0 ? kUp : vec();
        const Quat look = lookRotation(forward, up);
        ASSERT_TRUE(sameBits(look, scalarLookRotation(forward, up))) << "case " << i;
        const Quat q(unit(rng) * 3, unit(rng), unit(rng), unit(rng));
        const Vec3 position = vec();
        const Vec3 scale = vec();
        const Quat n = scalarNormalized(q);
        const float xx = n.x * n.x, yy = n.y * n.y, zz = n.z * n.z;
        const float xy = n.x * n.y, xz = n.x * n.z, yz = n.y * n.z;
        const float wx = n.w * n.x, wy = n.w * n.y, wz = n.w * n.z;
        Mat4 m(1.0f);
        m[0] = Vec4(1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy), 0.0f) * scale.x;
        m[1] = Vec4(2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx), 0.0f) * scale.y;
        m[2] = Vec4(2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy), 0.0f) * scale.z;
        m[3] = Vec4(position, 1.0f);
        ASSERT_TRUE(sameBits(trs(position, q, scale), m)) << "case " << i;
    }
}

}  // namespace
}  // namespace platform
