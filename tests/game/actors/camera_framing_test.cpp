/*
 * Holds FrameCamera to a plain reference version of the same calculation, bit for bit.
 * PlainFraming works out each case step by step, and the main test compares both results over
 * hand-picked edge cases and a run of random ones. A second test checks a few properties directly,
 * without the reference. Since bits are compared, reordering the arithmetic in either version can
 * fail the test even when the result is mathematically equal.
 */
#include "actors/camera_framing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/math/math_util.hpp"

namespace kvo::zeph {
namespace {

using platform::Vec3;

constexpr float kMin = 1e-5f;

// The framing worked out with Vec3 operations one component at a time.
CameraFraming PlainFraming(Vec3 rig, Vec3 look, float offsetY, float offsetZ, float minDistance) {
    // Starts on the rig, which is also the answer whenever a length below is too short to divide
    // by.
    Vec3 cameraPoint = rig;
    const Vec3 d = look - rig;
    const float dLength = platform::magnitude(d);
    // A NaN length fails this comparison too, so such input keeps the rig as the camera point and
    // reports no turn.
    if (dLength >= minDistance) {
        // Without the clamp, an offset longer than the distance would make acos return NaN.
        // Clamped, the angle is 0 or pi and the direction runs along the line of sight.
        const float theta = std::acos(std::clamp(offsetY / dLength, -1.0f, 1.0f));
        const Vec3 forward = d / dLength;
        const Vec3 up(0.0f, 1.0f, 0.0f);
        // Up with its forward part removed. Looking straight up or down leaves nothing, and side
        // becomes zero instead of being divided by a tiny length.
        Vec3 side = up - forward * platform::dot(forward, up);
        const float sideLength = platform::magnitude(side);
        side = sideLength >= minDistance ? side / sideLength : Vec3(0.0f);
        Vec3 dir = forward * std::cos(theta) + side * std::sin(theta);
        const float dirLength = platform::magnitude(dir);
        dir = dirLength >= minDistance ? dir / dirLength : Vec3(0.0f);
        // The angle makes a right triangle with its corner at q. With a distance of 5 and offsetY
        // 3, q lies 4 from the look point.
        const Vec3 q = rig + dir * offsetY;
        const Vec3 w = q - look;
        const float wLength = platform::magnitude(w);
        // Lengthens w by offsetZ: from 4 with offsetZ 8, the camera ends 12 from the look point.
        if (wLength >= minDistance) cameraPoint = look + w * (1.0f + offsetZ / wLength);
    }
    return {cameraPoint, platform::magnitude(look - cameraPoint) >= minDistance};
}

bool SameBits(float a, float b) {
    // Comparing bytes tells -0 from +0, which == would not. Any two NaNs count as equal, whatever
    // their payload.
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof(float)) == 0;
}

struct FramingCase {
    Vec3 rig;
    Vec3 look;
    float offsetY;
    float offsetZ;
};

TEST(CameraFraming, MatchesThePlainVectorMathBitForBit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<FramingCase> cases = {
        {{0.0f, 4.0f, -10.0f}, {0.0f, 1.0f, 2.0f}, 3.2f, 9.5f},        // behind and above the target
        {{1.5f, 7.0f, 300.0f}, {-0.75f, 0.5f, 318.0f}, 5.0f, 12.0f},   // off to a side
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 3.0f, 8.0f},          // on the look point
        {{2.0f, 0.0f, 5.0f}, {2.0f, 0.0f, 5.0f + 1e-6f}, 3.0f, 8.0f},  // closer than the least distance
        {{0.0f, 0.0f, 0.0f}, {0.0f, 6.0f, 0.0f}, 3.0f, 8.0f},          // straight up: no side to turn in
        {{0.0f, 0.0f, 0.0f}, {0.0f, -6.0f, 0.0f}, 3.0f, 8.0f},         // straight down
        {{0.0f, 2.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, 40.0f, 8.0f},        // offset beyond the distance
        {{0.0f, 2.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, -40.0f, -8.0f},      // and below it
        {{3.0f, 3.0f, 3.0f}, {-3.0f, 1.0f, 9.0f}, 0.0f, 0.0f},         // no offsets
        {{0.0f, 0.0f, -2.0f}, {0.0f, 0.0f, 2.0f}, 4.0f, -4.0f},        // the camera back on the look point
        {{-0.0f, -0.0f, -0.0f}, {0.0f, 1e-3f, -0.0f}, 1e-3f, 1.0f},    // signed zeros
        {{1e6f, 2e5f, -3e6f}, {1e6f + 1.0f, 2e5f, -3e6f + 20.0f}, 3.0f, 8.0f},
        {{0.0f, 0.0f, 0.0f}, {nan, 1.0f, 2.0f}, 3.0f, 8.0f},
    };
    // The fixed seed gives the same cases on every run of a build, so a failing index can be run
    // again.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
    std::uniform_real_distribution<float> offset(-20.0f, 20.0f);
    for (int i = 0; i < 2000; ++i)
        cases.push_back({{coordinate(rng), coordinate(rng), coordinate(rng)},
                         {coordinate(rng), coordinate(rng), coordinate(rng)},
                         offset(rng),
                         offset(rng)});
    for (size_t i = 0; i < cases.size(); ++i) {
        const FramingCase& c = cases[i];
        // Indices 0 to 12 are the listed cases, and the random ones start at 13.
        SCOPED_TRACE(::testing::Message() << "case " << i);
        const CameraFraming fast = FrameCamera(c.rig, c.look, c.offsetY, c.offsetZ, kMin);
        const CameraFraming plain = PlainFraming(c.rig, c.look, c.offsetY, c.offsetZ, kMin);
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(SameBits(fast.CameraPoint[k], plain.CameraPoint[k]))
                << "component " << k << ": " << fast.CameraPoint[k] << " vs " << plain.CameraPoint[k];
        EXPECT_EQ(fast.Turns, plain.Turns);
    }
}

TEST(CameraFraming, StaysOnTheRigWhenThereIsNothingToFrame) {
    const CameraFraming onLook = FrameCamera({1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}, 3.0f, 8.0f, kMin);
    EXPECT_EQ(onLook.CameraPoint, Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(onLook.Turns);
    // Framed from behind and above, the camera ends offsetZ farther from the look point than the
    // turned point, and looks at it.
    const CameraFraming framed = FrameCamera({0.0f, 4.0f, -10.0f}, {0.0f, 1.0f, 2.0f}, 3.0f, 8.0f, kMin);
    EXPECT_TRUE(framed.Turns);
    // A loose bound: the rig is sqrt(153) away, so w is sqrt(153 - 9) = 12 long and the camera
    // ends about 20 from the look point.
    EXPECT_GT(platform::distance(framed.CameraPoint, Vec3(0.0f, 1.0f, 2.0f)), 8.0f);
}

}  // namespace
}  // namespace kvo::zeph
