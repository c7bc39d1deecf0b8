#include <gtest/gtest.h>

#include "framework/util/geo_util.hpp"
#include "framework/util/math_util.hpp"
#include "framework/util/vector_util.hpp"

using platform::Vec3;
using velmo::util::IntRange;
using velmo::util::MathUtil;
using velmo::util::Range;

namespace {

TEST(VelmoMathUtil, ModTakesTheSignOfTheDivisorAndZeroForNoDivisor) {
    struct Case {
        float value, divisor, expected;
    };
    for (const Case& c : {Case{-1, 3, 2}, Case{1, -3, -2}, Case{5.5f, 2, 1.5f}, Case{-7.5f, 5, 2.5f},
                          Case{3, 0, 0}, Case{0, 4, 0}}) {
        EXPECT_FLOAT_EQ(MathUtil::Mod(c.value, c.divisor), c.expected) << c.value << " mod " << c.divisor;
    }
    struct IntCase {
        int32_t value, divisor, expected;
    };
    for (const IntCase& c : {IntCase{-1, 3, 2}, IntCase{1, -3, -2}, IntCase{7, 3, 1}, IntCase{-7, 3, 2},
                             IntCase{5, 0, 0}, IntCase{-16777216, 5, 4}}) {
        EXPECT_EQ(MathUtil::Mod(c.value, c.divisor), c.expected) << c.value << " mod " << c.divisor;
    }
}

TEST(VelmoMathUtil, WrapReturnsIntoTheRangeWithTheUpperEndExcluded) {
    struct IntCase {
        int32_t value, a, b, expected;
    };
    for (const IntCase& c : {IntCase{5, 0, 5, 0}, IntCase{-1, 0, 5, 4}, IntCase{12, 10, 13, 12},
                             IntCase{9, 10, 13, 12}, IntCase{7, 2, 2, 2}, IntCase{-16777216, 0, 5, 4}}) {
        EXPECT_EQ(MathUtil::Wrap(c.value, c.a, c.b), c.expected) << c.value << " in " << c.a << ".." << c.b;
        EXPECT_EQ(MathUtil::Wrap(c.value, IntRange(c.a, c.b)), c.expected);
        EXPECT_EQ(IntRange(c.a, c.b).Wrap(c.value), c.expected);
    }
    struct Case {
        float value, a, b, expected;
    };
    for (const Case& c : {Case{7.5f, 0, 5, 2.5f}, Case{-1, 0, 5, 4}, Case{5, 0, 5, 0},
                          Case{360.5f, 0, 360, 0.5f}, Case{3, 2, 2, 2}}) {
        EXPECT_FLOAT_EQ(MathUtil::Wrap(c.value, c.a, c.b), c.expected) << c.value;
        EXPECT_FLOAT_EQ(MathUtil::Wrap(c.value, Range(c.a, c.b)), c.expected);
        EXPECT_FLOAT_EQ(Range(c.a, c.b).Wrap(c.value), c.expected);
    }
}

TEST(VelmoMathUtil, MapIsUnclampedAndGivesTheTargetStartForAnEmptySource) {
    EXPECT_FLOAT_EQ(MathUtil::Map(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(MathUtil::Map(20, 0, 10, 0, 1), 2);
    EXPECT_FLOAT_EQ(MathUtil::Map(-10, 0, 10, 0, 1), -1);
    EXPECT_FLOAT_EQ(MathUtil::Map(2, 0, 10, 1, 0), 0.8f);
    EXPECT_FLOAT_EQ(MathUtil::Map(123, 4, 4, 7, 9), 7);
    EXPECT_FLOAT_EQ(MathUtil::Map(2.5f, Range(0, 10), Range(10, 0)), 7.5f);
}

TEST(VelmoMathUtil, ThreeAxisPlanesMeetAtOnePointInAnyOrder) {
    const Vec3 points[3] = {Vec3(1, 0, 0), Vec3(0, 2, 0), Vec3(0, 0, 3)};
    const Vec3 normals[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& o : orders) {
        Vec3 hit(9.0f);
        ASSERT_TRUE(MathUtil::TryGetThreePlaneIntersectionPoint(
            points[o[0]], normals[o[0]], points[o[1]], normals[o[1]], points[o[2]], normals[o[2]], hit));
        EXPECT_FLOAT_EQ(hit.x, 1);
        EXPECT_FLOAT_EQ(hit.y, 2);
        EXPECT_FLOAT_EQ(hit.z, 3);
    }
    struct Hit {
        Vec3 point, normal;
    };
    Vec3 hit;
    EXPECT_TRUE(MathUtil::TryGetThreePlaneIntersectionPoint(
        Hit{points[0], normals[0]}, Hit{points[1], normals[1]}, Hit{points[2], normals[2]}, hit));
    EXPECT_EQ(hit, Vec3(1, 2, 3));
}

TEST(VelmoMathUtil, TheDeterminantMinimumIsTakenAbsoluteAndCappedAtOne) {
    const Vec3 x(1, 0, 0), y(0, 1, 0), shallow(0, 0, 0.005f);
    Vec3 hit(9.0f);
    EXPECT_FALSE(MathUtil::TryGetThreePlaneIntersectionPoint(Vec3(1), x, Vec3(1), y, Vec3(1), shallow, hit));
    EXPECT_EQ(hit, Vec3(0.0f));
    EXPECT_TRUE(
        MathUtil::TryGetThreePlaneIntersectionPoint(Vec3(1), x, Vec3(1), y, Vec3(1), shallow, hit, 0.001f));
    EXPECT_FALSE(MathUtil::DoThreePlanesIntersectAtOnePoint(x, y, shallow));
    EXPECT_TRUE(MathUtil::DoThreePlanesIntersectAtOnePoint(x, y, shallow, -0.001f));
    EXPECT_TRUE(MathUtil::DoThreePlanesIntersectAtOnePoint(x, y, Vec3(0, 0, 1), 5.0f));
    EXPECT_FALSE(MathUtil::DoThreePlanesIntersectAtOnePoint(x, y, Vec3(0, 0, 0.5f), 5.0f));
    // Parallel planes never meet at one point, whatever the minimum.
    EXPECT_FALSE(MathUtil::DoThreePlanesIntersectAtOnePoint(x, x, y, 0.0f));
}

TEST(VelmoMathUtil, OnlyAnExactlyZeroCrossProductIsParallelByDefault) {
    EXPECT_TRUE(MathUtil::ArePlanesParallel(Vec3(0, 1, 0), Vec3(0, 2, 0)));
    EXPECT_TRUE(MathUtil::ArePlanesParallel(Vec3(0, 1, 0), Vec3(0, -1, 0)));
    EXPECT_FALSE(MathUtil::ArePlanesParallel(Vec3(0, 1, 0), Vec3(1e-6f, 1, 0)));
    EXPECT_TRUE(MathUtil::ArePlanesParallel(Vec3(0, 1, 0), Vec3(1e-6f, 1, 0), -0.01f));
    EXPECT_FALSE(MathUtil::ArePlanesParallel(Vec3(0, 1, 0), Vec3(1, 0, 0), 0.99f));
    // The minimum is capped at 1.
    EXPECT_FALSE(MathUtil::ArePlanesParallel(Vec3(0, 1, 0), Vec3(1, 0, 0), 7.0f));
    EXPECT_TRUE(MathUtil::ArePlanesParallel(Vec3(0, 1, 0), Vec3(0.5f, 1, 0), 7.0f));
    EXPECT_FALSE(MathUtil::ArePlanesParallel(Vec3(0, 1, 0), Vec3(0.5f, 1, 0), 0.4f));
}

TEST(VelmoVectorUtil, InverseLerpProjectsOntoTheLine) {
    using velmo::util::VectorUtil;
    EXPECT_FLOAT_EQ(VectorUtil::InverseLerp(Vec3(0), Vec3(2, 0, 0), Vec3(1, 5, 0)), 0.5f);
    EXPECT_FLOAT_EQ(VectorUtil::InverseLerp(Vec3(0), Vec3(2, 0, 0), Vec3(4, 0, -3)), 2.0f);
    EXPECT_FLOAT_EQ(VectorUtil::InverseLerp(Vec3(1, 1, 1), Vec3(1, 3, 1), Vec3(7, 0, 7)), -0.5f);
}

TEST(VelmoGeoUtil, OneDegreeOfLatitudeIsAbout111Kilometres) {
    using velmo::util::GeoUtil;
    EXPECT_NEAR(GeoUtil::LatLongToMeters(0, 0, 0, 1), 111195.0, 2.0);
    EXPECT_NEAR(GeoUtil::LatLongToAngularDistance(0, 0, 90, 0), 1.5707964f, 1e-6f);  // longitude first
    EXPECT_FLOAT_EQ(GeoUtil::LatLongToAngularDistance(13.4f, 52.5f, 13.4f, 52.5f), 0.0f);
    EXPECT_NEAR(GeoUtil::LatLongToMeters(-0.1278f, 51.5074f, 2.3522f, 48.8566f), 343.5e3,
                1e3);  // London-Paris
}

}  // namespace
