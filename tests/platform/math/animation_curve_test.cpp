#include "platform/math/animation_curve.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace platform {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(AnimationCurve, EmptyAndSingleKey) {
    const AnimationCurve none;
    EXPECT_EQ(none.evaluate(0.5f), 0.0f);
    const AnimationCurve one({Keyframe(2.0f, 7.0f, 3.0f, -3.0f)});
    for (float t : {-10.0f, 2.0f, 2.5f, 100.0f}) EXPECT_EQ(one.evaluate(t), 7.0f) << t;
}

TEST(AnimationCurve, LinearFactoryIsStraightAndClampedOutside) {
    const AnimationCurve c = AnimationCurve::linear(1.0f, 10.0f, 3.0f, 20.0f);
    ASSERT_EQ(c.size(), 2);
    struct Case {
        float t, v;
    };
    const Case cases[] = {{1, 10}, {1.5f, 12.5f}, {2, 15},  {2.9f, 19.5f},
                          {3, 20}, {0, 10},       {-5, 10}, {4, 20}};
    for (const auto& k : cases) EXPECT_NEAR(c.evaluate(k.t), k.v, 1e-5f) << k.t;
    EXPECT_EQ(c.evaluate(std::numeric_limits<float>::quiet_NaN()), 10.0f);

    const AnimationCurve point = AnimationCurve::linear(1.0f, 4.0f, 1.0f, 9.0f);
    ASSERT_EQ(point.size(), 1);
    EXPECT_EQ(point.evaluate(5.0f), 4.0f);
}

TEST(AnimationCurve, EaseInOutHasFlatEnds) {
    const AnimationCurve c = AnimationCurve::easeInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(c.evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(c.evaluate(0.25f), 0.15625f);  // 3s² − 2s³
    EXPECT_FLOAT_EQ(c.evaluate(0.75f), 0.84375f);
    EXPECT_LT(c.evaluate(0.01f), 0.001f);
    EXPECT_EQ(AnimationCurve::easeInOut(2.0f, 3.0f, 2.0f, 5.0f).size(), 1);
}

TEST(AnimationCurve, HermiteSegmentsUseTheTimeScaledTangents) {
    // Flat ends over a 2-second segment: s = 0.25 gives 4 × 0.15625.
    const AnimationCurve flat({Keyframe(0, 0), Keyframe(2, 4)});
    EXPECT_FLOAT_EQ(flat.evaluate(0.5f), 0.625f);
    EXPECT_FLOAT_EQ(flat.evaluate(1.0f), 2.0f);

    // Tangents matching the chord give a straight line in every segment, whatever its length.
    const AnimationCurve line({Keyframe(0, 0, 0, 2), Keyframe(3, 6, 2, 2), Keyframe(4, 8, 2, 0)});
    for (float t = 0.0f; t <= 4.0f; t += 0.25f) EXPECT_NEAR(line.evaluate(t), 2.0f * t, 1e-5f) << t;

    // A non-finite tangent holds the left value until the next key.
    const AnimationCurve step({Keyframe(0, 1, 0, kInf), Keyframe(1, 5, 0, 0), Keyframe(2, 3, 0, 0)});
    EXPECT_EQ(step.evaluate(0.0f), 1.0f);
    EXPECT_EQ(step.evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.evaluate(1.0f), 5.0f);
    EXPECT_GT(step.evaluate(1.5f), 3.0f);
}

TEST(AnimationCurve, KeysAreKeptInTimeOrder) {
    AnimationCurve c({Keyframe(2, 20), Keyframe(0, 0), Keyframe(kInf, 1), Keyframe(1, 10)});
    ASSERT_EQ(c.size(), 3);  // the infinite time is dropped
    EXPECT_EQ(c.keys()[0].time, 0.0f);
    EXPECT_EQ(c.keys()[2].time, 2.0f);
    EXPECT_FLOAT_EQ(c.evaluate(1.0f), 10.0f);

    EXPECT_EQ(c.addKey(Keyframe(1.5f, 15)), 2);
    EXPECT_EQ(c.addKey(Keyframe(3, 30)), 4);
    EXPECT_EQ(c.addKey(Keyframe(-1, -10)), 0);
    EXPECT_EQ(c.addKey(Keyframe(1, 99)), -1);  // time already taken
    EXPECT_EQ(c.addKey(Keyframe(std::numeric_limits<float>::quiet_NaN(), 0)), -1);
    ASSERT_EQ(c.size(), 6);
    EXPECT_EQ(c.keys()[2], Keyframe(1, 10));
    EXPECT_EQ(c.evaluate(5.0f), 30.0f);
}

}  // namespace
}  // namespace platform
