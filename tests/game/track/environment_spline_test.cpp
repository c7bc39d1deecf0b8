#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/math/math_util.hpp"
#include "platform/math/rotation.hpp"
#include "platform/math/vector.hpp"
#include "platform/testkit/engine_test.hpp"
#include "run/track/environment_spline.hpp"

using kvo::zeph::EnvironmentSpline;
using kvo::zeph::OrientationStruct;
using platform::Vec3;

namespace {

class EnvironmentSplineTest : public platform::testkit::EngineTest {};

constexpr float kPart = 2.5f;
constexpr float kMax = 190.0f;

void ExpectVec(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// A spline through the origin and then the given points, in order.
EnvironmentSpline Through(const std::vector<Vec3>& points) {
    EnvironmentSpline spline(kPart, kMax);
    for (const Vec3& p : points) {
        spline.QueuePendingPoint(p);
        spline.AddQueuedPendingPoint();
    }
    return spline;
}

// 77 points (0, 0, 2.5·k): a full straight track.
EnvironmentSpline Straight() {
    std::vector<Vec3> points;
    for (int k = 1; k <= 76; ++k) points.push_back(Vec3(0.0f, 0.0f, kPart * float(k)));
    return Through(points);
}

TEST_F(EnvironmentSplineTest, ANewSplineHoldsOnlyTheOrigin) {
    EnvironmentSpline spline(kPart, kMax);
    EXPECT_EQ(spline.Length(), 0.0f);
    ASSERT_EQ(spline.Points().size(), 1u);
    ExpectVec(spline.FirstPoint(), Vec3(0.0f), "first");
    ExpectVec(spline.LastPoint(), Vec3(0.0f), "last");
    ExpectVec(spline.Direction(), Vec3(0.0f, 0.0f, 1.0f), "direction");
    EXPECT_FALSE(spline.HasPendingSplinePoints());
    EXPECT_THROW(EnvironmentSpline(0.0f, kMax), std::invalid_argument);
}

TEST_F(EnvironmentSplineTest, GrowsToItsLimitAndThenDropsTheOldestPoint) {
    EnvironmentSpline spline = Straight();
    EXPECT_EQ(spline.Points().size(), 77u);
    EXPECT_EQ(spline.Length(), 190.0f);
    EXPECT_EQ(spline.UsableLength(), 180.0f);
    EXPECT_EQ(spline.MaxVirtualZAllowed(), 182.5f);
    EXPECT_EQ(spline.MinVirtualZAllowed(), 2.5f);

    spline.QueuePendingPoint(Vec3(0.0f, 0.0f, 192.5f));
    spline.QueuePendingPoint(Vec3(0.0f, 0.0f, 195.0f));
    EXPECT_TRUE(spline.HasPendingSplinePoints());
    ExpectVec(spline.LastPoint(), Vec3(0.0f, 0.0f, 195.0f), "last pending");
    spline.AddQueuedPendingPoint();  // the first queued point goes first
    EXPECT_EQ(spline.Points().size(), 77u);
    EXPECT_EQ(spline.Length(), 190.0f);
    ExpectVec(spline.FirstPoint(), Vec3(0.0f, 0.0f, 2.5f), "first after trim");
    ExpectVec(spline.Points().back(), Vec3(0.0f, 0.0f, 192.5f), "newest");
    EXPECT_EQ(spline.PendingPoints().size(), 1u);

    spline.AddQueuedPendingPoint();
    EXPECT_FALSE(spline.HasPendingSplinePoints());
    EXPECT_THROW(spline.AddQueuedPendingPoint(), std::logic_error);
    EXPECT_EQ(spline.Points().size(), 77u);
}

// The bounds are kept with the point count; every way the count changes must renew them.
TEST_F(EnvironmentSplineTest, BoundsFollowThePointCountThroughEveryChange) {
    struct Step {
        const char* name;
        void (*apply)(EnvironmentSpline&);
    };
    const Step steps[] = {
        {"add", [](EnvironmentSpline& s) { s.AddPoint(s.Points().back() + Vec3(0.0f, 0.0f, kPart)); }},
        {"add queued",
         [](EnvironmentSpline& s) {
             s.QueuePendingPoint(s.LastPoint() + Vec3(0.5f, 0.0f, kPart));
             s.AddQueuedPendingPoint();
         }},
        {"queue only",
         [](EnvironmentSpline& s) { s.QueuePendingPoint(s.LastPoint() + Vec3(0.0f, 0.0f, kPart)); }},
        {"offset", [](EnvironmentSpline& s) { s.OffsetPoints(Vec3(-1.0f, 0.0f, -kPart)); }},
    };
    EnvironmentSpline spline(kPart, kMax);
    for (int round = 0; round < 45; ++round) {
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message() << step.name << " in round " << round);
            step.apply(spline);
            const float usable = kPart * (float(spline.Points().size()) - 5.0f);
            EXPECT_EQ(spline.UsableLength(), usable);
            EXPECT_EQ(spline.MaxVirtualZAllowed(), kPart + usable);
        }
    }
    EXPECT_EQ(spline.Points().size(), 77u);  // the rounds ran past the length limit
}

TEST_F(EnvironmentSplineTest, QueueingSetsTheDirectionAndOffsetsMoveEveryPoint) {
    EnvironmentSpline spline(kPart, kMax);
    spline.QueuePendingPoint(Vec3(3.0f, 0.0f, 4.0f));
    ExpectVec(spline.Direction(), Vec3(0.6f, 0.0f, 0.8f), "normalised");
    spline.QueuePendingPoint(Vec3(3.0f, 0.0f, 4.0f));
    ExpectVec(spline.Direction(), Vec3(0.0f), "repeated point");

    spline.AddQueuedPendingPoint();
    spline.OffsetPoints(Vec3(-3.0f, 1.0f, -4.0f));
    ExpectVec(spline.FirstPoint(), Vec3(-3.0f, 1.0f, -4.0f), "spline point");
    ExpectVec(spline.Points().back(), Vec3(0.0f, 1.0f, 0.0f), "spline point 1");
    ExpectVec(spline.PendingPoints().front(), Vec3(0.0f, 1.0f, 0.0f), "pending point");
}

struct PoseCase {
    const char* name;
    std::vector<Vec3> points;  // after the origin
    float virtualZ;
    Vec3 position, direction, right, up;
};

TEST_F(EnvironmentSplineTest, SamplesMatchHandComputedPoses) {
    const float s = std::sqrt(7.25f);
    const std::vector<PoseCase> cases = {
        // A virtual Z of k parts lies at point k + 1.
        {"straight at a point",
         {{0, 0, 2.5f}, {0, 0, 5}, {0, 0, 7.5f}, {0, 0, 10}, {0, 0, 12.5f}},
         5.0f,
         {0, 0, 7.5f},
         {0, 0, 1},
         {-1, 0, 0},
         {0, 1, 0}},
        {"straight half way",
         {{0, 0, 2.5f}, {0, 0, 5}, {0, 0, 7.5f}, {0, 0, 10}},
         1.25f,
         {0, 0, 3.75f},
         {0, 0, 1},
         {-1, 0, 0},
         {0, 1, 0}},
        // x = 0.5·(0.5 + 1·0.25) = 0.375; tangent 0.5·((1, 0, 5) + 2·(1, 0, 0)·0.5) = (1, 0, 2.5).
        {"bending right",
         {{0, 0, 2.5f}, {1, 0, 5}, {3, 0, 7.5f}},
         1.25f,
         {0.375f, 0, 3.75f},
         {1 / s, 0, 2.5f / s},
         {-2.5f / s, 0, 1 / s},
         {0, 1, 0}},
        // Tangent (0, 2.5, 5) / |…|: Right = (−0.894427, 0, 0) is not normalised, Up = (0, 0.8, −0.4).
        {"climbing",
         {{0, 0, 2.5f}, {0, 2.5f, 5}, {0, 5, 7.5f}},
         0.0f,
         {0, 0, 2.5f},
         {0, 0.4472136f, 0.8944272f},
         {-0.8944272f, 0, 0},
         {0, 0.8f, -0.4f}},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EnvironmentSpline spline = Through(c.points);
        OrientationStruct pose;
        spline.GetOrientation(pose, c.virtualZ);
        ExpectVec(pose.Position, c.position, "position");
        ExpectVec(pose.Direction, c.direction, "direction");
        ExpectVec(pose.Right, c.right, "right");
        ExpectVec(pose.Up, c.up, "up");
    }
}

TEST_F(EnvironmentSplineTest, SamplesOutsideTheTrackClampToItsEnds) {
    EnvironmentSpline spline = Straight();
    struct Case {
        float virtualZ;
        Vec3 position;
    };
    const Case cases[] = {
        {-3.0f, {0, 0, 2.5f}},                                    // before the start
        {std::numeric_limits<float>::quiet_NaN(), {0, 0, 2.5f}},  // not a number
        {spline.Length(), {0, 0, 187.5f}},                        // the very end: the last full segment's end
        {1000.0f, {0, 0, 187.5f}},
        {std::numeric_limits<float>::infinity(), {0, 0, 187.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.virtualZ);
        OrientationStruct pose;
        spline.GetOrientation(pose, c.virtualZ);
        ExpectVec(pose.Position, c.position, "position");
        ExpectVec(pose.Direction, Vec3(0, 0, 1), "direction");
    }

    // Too short to interpolate: the end points repeat, nothing is read past the last point.
    for (size_t extra = 0; extra < 3; ++extra) {
        std::vector<Vec3> points;
        for (size_t k = 1; k <= extra; ++k) points.push_back(Vec3(0.0f, 0.0f, kPart * float(k)));
        EnvironmentSpline shortSpline = Through(points);
        OrientationStruct pose;
        for (float z : {-1.0f, 0.0f, 2.5f, 100.0f}) {
            shortSpline.GetOrientation(pose, z);
            EXPECT_TRUE(std::isfinite(pose.Position.z));
            EXPECT_GE(pose.Position.z, 0.0f);
            EXPECT_LE(pose.Position.z, shortSpline.Points().back().z);
        }
    }
}

bool SameBits(const OrientationStruct& a, const OrientationStruct& b) {
    return std::memcmp(&a, &b, sizeof(OrientationStruct)) == 0;
}

// A spline with the same points as `spline` that has never been sampled.
EnvironmentSpline Rebuilt(const EnvironmentSpline& spline) {
    EnvironmentSpline fresh(kPart, kMax);
    fresh.OffsetPoints(spline.Points().front());
    for (size_t i = 1; i < spline.Points().size(); ++i) fresh.AddPoint(spline.Points()[i]);
    return fresh;
}

// Samples keep the terms of the segments they read; every change of the points must drop the
// ones it touches, so a sampled spline answers exactly as one built afresh from its points.
TEST_F(EnvironmentSplineTest, SamplesAfterEveryChangeMatchAFreshSplineBitForBit) {
    struct Step {
        const char* name;
        void (*apply)(EnvironmentSpline&);
    };
    const Step steps[] = {
        {"add", [](EnvironmentSpline& s) { s.AddPoint(s.Points().back() + Vec3(0.75f, 0.25f, kPart)); }},
        {"add queued",
         [](EnvironmentSpline& s) {
             s.QueuePendingPoint(s.LastPoint() + Vec3(-0.5f, 0.0f, kPart));
             s.AddQueuedPendingPoint();
         }},
        {"offset", [](EnvironmentSpline& s) { s.OffsetPoints(Vec3(-1.0f, 0.5f, -kPart)); }},
    };
    std::vector<float> zs = {-1.0f, 0.0f, 0.3f};
    for (int k = 1; k <= 80; ++k) zs.push_back(kPart * float(k) - 0.4f);
    // From one point (every read clamped) through the length limit (the oldest point dropped).
    EnvironmentSpline spline(kPart, kMax);
    for (int round = 0; round < 40; ++round) {
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message() << step.name << " in round " << round);
            OrientationStruct pose;
            for (float z : zs) spline.GetOrientation(pose, z);
            step.apply(spline);
            const EnvironmentSpline fresh = Rebuilt(spline);
            for (float z : zs) {
                OrientationStruct cached, expected;
                spline.GetOrientation(cached, z);
                fresh.GetOrientation(expected, z);
                EXPECT_TRUE(SameBits(cached, expected)) << "at virtual Z " << z;
            }
        }
    }
    EXPECT_EQ(spline.Points().size(), 77u);
}

// A placement asks for the pose alone or with its rotation, and actors at one virtual Z share a
// sample. Whatever was asked before at that Z or elsewhere, and whatever changed the track in
// between, each answer must be a fresh spline's pose, and its rotation lookRotation of that pose.
TEST_F(EnvironmentSplineTest, PosesAskedAgainMatchAFreshSplineBitForBit) {
    struct Step {
        const char* name;
        void (*apply)(EnvironmentSpline&);
    };
    const Step steps[] = {
        {"nothing", [](EnvironmentSpline&) {}},
        {"add", [](EnvironmentSpline& s) { s.AddPoint(s.Points().back() + Vec3(0.75f, 0.25f, kPart)); }},
        {"add queued",
         [](EnvironmentSpline& s) {
             s.QueuePendingPoint(s.LastPoint() + Vec3(-0.5f, 0.0f, kPart));
             s.AddQueuedPendingPoint();
         }},
        {"offset", [](EnvironmentSpline& s) { s.OffsetPoints(Vec3(-1.0f, 0.5f, -kPart)); }},
        {"length", [](EnvironmentSpline& s) { s.SetLength(s.Length() - kPart); }},
    };
    // A winding track at its length limit, its bends facing every way.
    std::vector<Vec3> points;
    Vec3 at(0.0f);
    for (int k = 1; k <= 90; ++k) {
        const float heading = 0.45f * float(k);
        at += Vec3(kPart * std::sin(heading), 0.05f * float(k % 7), kPart * std::cos(heading));
        points.push_back(at);
    }
    EnvironmentSpline spline = Through(points);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> zs = {-1.0f, -0.0f, 0.0f, 0.3f, nan, 1e6f};
    for (int k = 1; k <= 77; ++k) {
        zs.push_back(kPart * float(k));
        zs.push_back(kPart * float(k) - 0.9f);
    }

    auto expectFresh = [](const EnvironmentSpline& s, float z, const OrientationStruct& pose,
                          const platform::Quat* rotation, const char* what) {
        EnvironmentSpline fresh = Rebuilt(s);
        fresh.SetLength(s.Length());
        OrientationStruct expected;
        fresh.GetOrientation(expected, z);
        EXPECT_TRUE(SameBits(pose, expected)) << what << " at virtual Z " << z;
        if (!rotation) return;
        const platform::Quat expectedRotation = platform::lookRotation(expected.Direction, expected.Up);
        EXPECT_EQ(std::memcmp(rotation, &expectedRotation, sizeof(platform::Quat)), 0)
            << what << " rotation at virtual Z " << z;
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        for (size_t i = 0; i < zs.size(); ++i) {
            const float z = zs[i];
            const float other = zs[(i + 1) % zs.size()];
            const float third = zs[(i + 2) % zs.size()];
            OrientationStruct pose;
            platform::Quat rotation;
            spline.GetOrientation(pose, z);
            expectFresh(spline, z, pose, nullptr, "first");
            spline.GetOrientationAndRotation(pose, rotation, z);
            expectFresh(spline, z, pose, &rotation, "rotation after the pose");
            spline.GetOrientation(pose, other);
            spline.GetOrientationAndRotation(pose, rotation, z);
            expectFresh(spline, z, pose, &rotation, "one sample between");
            spline.GetOrientation(pose, other);
            spline.GetOrientationAndRotation(pose, rotation, third);
            spline.GetOrientationAndRotation(pose, rotation, z);
            expectFresh(spline, z, pose, &rotation, "two samples between");
            step.apply(spline);
            spline.GetOrientationAndRotation(pose, rotation, z);
            expectFresh(spline, z, pose, &rotation, "after the change");
            spline.GetOrientation(pose, z);
            expectFresh(spline, z, pose, nullptr, "pose after the change");
        }
    }
}

// The uniform Catmull-Rom pose written out plainly, in the order of operations the run relies on.
OrientationStruct PlainPose(const std::vector<Vec3>& p, int i, float t) {
    auto at = [&p](size_t k) { return p[std::min(k, p.size() - 1)]; };
    const Vec3 p0 = at(size_t(i)), p1 = at(size_t(i) + 1), p2 = at(size_t(i) + 2), p3 = at(size_t(i) + 3);
    const float t2 = t * t;
    const float t3 = t2 * t;
    const Vec3 a = p2 - p0;
    const Vec3 b = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3;
    const Vec3 c = -p0 + 3.0f * p1 - 3.0f * p2 + p3;
    OrientationStruct pose;
    pose.Position = 0.5f * (2.0f * p1 + a * t + b * t2 + c * t3);
    pose.Direction = platform::normalized(0.5f * (a + 2.0f * b * t + 3.0f * c * t2));
    pose.BuildFromPositionAndDirection(EnvironmentSpline::VECTOR3_UP);
    return pose;
}

TEST_F(EnvironmentSplineTest, SamplesAreThePlainFormulaBitForBit) {
    // A winding, climbing track with a repeated point (a zero tangent) in it.
    std::vector<Vec3> points;
    for (int k = 1; k <= 40; ++k) {
        const float z = kPart * float(k);
        points.push_back(k == 20 ? points.back() : Vec3(3.0f * std::sin(0.37f * float(k)), 0.1f * z, z));
    }
    const EnvironmentSpline spline = Through(points);
    const std::vector<Vec3>& p = spline.Points();
    for (int i = 0; i + 3 < int(p.size()); ++i) {
        for (float t : {0.0f, 0.001f, 0.25f, 0.5f, 0.73f, 0.999f}) {
            SCOPED_TRACE(testing::Message() << "segment " << i << " at " << t);
            const float z = kPart * float(i) + t * kPart;
            if (EnvironmentSpline::PartRemainder(z, kPart) / kPart != t) continue;  // t not exact in z
            OrientationStruct pose;
            spline.GetOrientation(pose, z);
            EXPECT_TRUE(SameBits(pose, PlainPose(p, i, t)));
        }
    }
}

const float kInf = std::numeric_limits<float>::infinity();
const float kRemainderParts[] = {
    2.5f, 0.1f, 3.0f, 1e-3f, 7.3f, 1e-38f, 3e38f, -2.5f, 0.0f, kInf, std::numeric_limits<float>::quiet_NaN()};

// Near every multiple of the part (where the quotient rounds), at both zeros, below one part, far
// out and at the values fmod treats specially.
std::vector<float> RemainderValues() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> values = {0.0f,  -0.0f,   1e-30f,  1.0f, 2.4999999f, 190.0f, 1e7f,
                                 1e20f, 3.4e38f, -190.0f, kInf, -kInf,      nan};
    for (int k = 0; k <= 200; ++k) {
        const float multiple = kPart * float(k);
        values.push_back(multiple);
        values.push_back(std::nextafter(multiple, 0.0f));
        values.push_back(std::nextafter(multiple, kInf));
        values.push_back(float(k) * 0.1f);
        values.push_back(float(k) * 0.937f + 0.013f);
    }
    return values;
}

// The remainder is std::fmod's, bit for bit.
TEST(EnvironmentSplinePartRemainderTest, MatchesFmodBitForBit) {
    const std::vector<float> values = RemainderValues();
    for (float part : kRemainderParts) {
        for (float z : values) {
            const float expected = std::fmod(z, part);
            const float actual = EnvironmentSpline::PartRemainder(z, part);
            EXPECT_EQ(std::memcmp(&actual, &expected, sizeof(float)), 0)
                << "fmod(" << z << ", " << part << ") = " << expected << ", got " << actual;
        }
    }
}

// Given the float quotient, the remainder is the same bits as without it, also where the quotient
// rounds up to the next whole number, and for multiples of every part up to where the shortcut ends.
TEST(EnvironmentSplinePartRemainderTest, TheQuotientChangesNoBit) {
    std::vector<float> values = RemainderValues();
    for (float part : {2.5f, 0.1f, 7.3f}) {
        for (int k = 1; k < (1 << 22); k = k * 3 + 1) {
            const float multiple = part * float(k);
            values.push_back(multiple);
            values.push_back(std::nextafter(multiple, 0.0f));
            values.push_back(std::nextafter(multiple, kInf));
        }
    }
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> track(0.0f, 4000.0f);
    for (int i = 0; i < 20000; ++i) values.push_back(track(rng));
    for (float part : kRemainderParts) {
        for (float z : values) {
            const float expected = EnvironmentSpline::PartRemainder(z, part);
            const float actual = EnvironmentSpline::PartRemainder(z, part, z / part);
            EXPECT_EQ(std::memcmp(&actual, &expected, sizeof(float)), 0)
                << "remainder(" << z << ", " << part << ") = " << expected << ", got " << actual;
        }
    }
}

}  // namespace
