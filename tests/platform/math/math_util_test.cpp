#include "platform/math/math_util.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

TEST(MathUtil, CrossAndNormalizedFollowTheConventions) {
    // A track along +Z: its side axis is −X.
    EXPECT_EQ(cross(Vec3(0, 0, 1), Vec3(0, 1, 0)), Vec3(-1, 0, 0));
    EXPECT_EQ(cross(Vec3(1, 0, 0), Vec3(0, 1, 0)), Vec3(0, 0, 1));
    EXPECT_FLOAT_EQ(dot(Vec3(1, 2, 3), Vec3(4, -5, 6)), 12.0f);

    EXPECT_EQ(normalized(Vec3(0, 3, 4)), Vec3(0, 0.6f, 0.8f));
    EXPECT_EQ(normalized(Vec2(-5, 0)), Vec2(-1, 0));
    EXPECT_EQ(normalized(Vec3(1e-5f, 0, 0)), Vec3(0));  // at the threshold: zero
    EXPECT_EQ(normalized(Vec3(0)), Vec3(0));
    EXPECT_EQ(normalized(Vec2(0, 1e-6f)), Vec2(0));
    EXPECT_EQ(normalized(Vec3(0, 0, 2e-5f)), Vec3(0, 0, 1));
    EXPECT_FLOAT_EQ(distance(Vec3(1, 1, 1), Vec3(1, 4, 5)), 5.0f);
    EXPECT_FLOAT_EQ(magnitude(Vec2(3, 4)), 5.0f);
}

TEST(MathUtil, LerpClampsAndUnclampedExtrapolates) {
    EXPECT_FLOAT_EQ(lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(lerp(10.0f, 20.0f, 1.5f), 20.0f);
    EXPECT_FLOAT_EQ(lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(lerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
    EXPECT_EQ(lerp(Vec3(0), Vec3(2, 4, 6), 2.0f), Vec3(2, 4, 6));
    EXPECT_EQ(lerpUnclamped(Vec2(0), Vec2(2, 4), -0.5f), Vec2(-1, -2));
    EXPECT_EQ(lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(lerpUnclamped(Color::clear, Color::white, 2.0f), Color(2, 2, 2, 2));

    EXPECT_FLOAT_EQ(inverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_FLOAT_EQ(inverseLerp(20.0f, 10.0f, 12.0f), 0.8f);
    EXPECT_FLOAT_EQ(inverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_FLOAT_EQ(inverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
    EXPECT_FLOAT_EQ(clamp01(-0.1f), 0.0f);
    EXPECT_EQ(clamp(7, 0, 5), 5);
}

TEST(MathUtil, SmoothStepMoveTowardsAndAngles) {
    EXPECT_FLOAT_EQ(smoothStep(0.0f, 1.0f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(smoothStep(0.0f, 1.0f, 0.25f), 0.15625f);  // 3/16 − 2/64
    EXPECT_FLOAT_EQ(smoothStep(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(smoothStep(10.0f, 20.0f, -1.0f), 10.0f);

    EXPECT_FLOAT_EQ(moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(moveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(moveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(moveTowards(Vec3(0), Vec3(0, 0, 10), 4.0f), Vec3(0, 0, 4));
    EXPECT_EQ(moveTowards(Vec3(0), Vec3(3, 4, 0), 5.0f), Vec3(3, 4, 0));

    struct Case {
        float current, target, expected;
    };
    const Case deltas[] = {{10, 350, -20}, {350, 10, 20},  {0, 180, 180},  {0, -180, 180},
                           {0, 540, 180},  {0, 181, -179}, {-720, 30, 30}, {45, 45, 0}};
    for (const auto& c : deltas)
        EXPECT_NEAR(deltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " " << c.target;

    const Case repeats[] = {{-1, 3, 2}, {7, 3, 1}, {3, 3, 0}, {2.5f, 1, 0.5f}, {5, 0, 0}};
    for (const auto& c : repeats) EXPECT_FLOAT_EQ(repeat(c.current, c.target), c.expected) << c.current;
    const Case pings[] = {{0, 2, 0}, {1, 2, 1}, {3, 2, 1}, {4, 2, 0}, {5, 2, 1}, {-1, 2, 1}, {3, 0, 0}};
    for (const auto& c : pings) EXPECT_FLOAT_EQ(pingPong(c.current, c.target), c.expected) << c.current;
}

struct DampCase {
    float start, target, initialVelocity, smoothTime, dt;
};

TEST(MathUtil, SmoothDampConvergesWithoutOvershoot) {
    const DampCase cases[] = {
        {0, 10, 0, 0.3f, 1 / 60.f},  {10, 0, 0, 0.75f, 1 / 60.f}, {-5, 5, 0, 0.1f, 1 / 30.f},
        {0, 1, 0, 1.0f, 0.5f},       {0, 1, 50, 0.3f, 1 / 60.f},  // strong push towards: clamps at target
        {0, 1, -20, 0.2f, 1 / 60.f},                              // starts moving away
        {3, 3, 0, 0.5f, 1 / 60.f},   {0, 10, 0, 0.0f, 1 / 60.f},  // smoothTime 0 is clamped, stays finite
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " -> " << c.target << " v0 " << c.initialVelocity
                                          << " T " << c.smoothTime << " dt " << c.dt);
        float x = c.start;
        float v = c.initialVelocity;
        const float side = c.target - c.start;  // which side of the target we start on
        for (int i = 0; i < 600; ++i) {
            x = smoothDamp(x, c.target, v, c.smoothTime, c.dt);
            ASSERT_TRUE(std::isfinite(x) && std::isfinite(v));
            ASSERT_GE((c.target - x) * side, 0.0f) << "passed the target at step " << i;
        }
        EXPECT_NEAR(x, c.target, 1e-3f);
    }
}

TEST(MathUtil, SmoothDampClampAndSpeedLimit) {
    // Landing on the target resets the velocity.
    float v = 100.0f;
    EXPECT_FLOAT_EQ(smoothDamp(0.0f, 1.0f, v, 0.3f, 1 / 60.f), 1.0f);
    EXPECT_FLOAT_EQ(v, 0.0f);
    // A zero step at the target keeps a finite velocity.
    v = 2.0f;
    EXPECT_FLOAT_EQ(smoothDamp(5.0f, 5.0f, v, 0.3f, 0.0f), 5.0f);
    EXPECT_FLOAT_EQ(v, 0.0f);

    // Far from the target, the speed settles just under the limit and never exceeds it.
    float x = 0.0f;
    v = 0.0f;
    float fastest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        const float before = x;
        x = smoothDamp(x, 1000.0f, v, 0.5f, 1 / 60.f, 4.0f);
        fastest = std::max(fastest, (x - before) * 60.0f);
    }
    EXPECT_LE(fastest, 4.0f);
    EXPECT_LE(v, 4.0f);
    EXPECT_GT(v, 4.0f * 0.95f);
}

TEST(MathUtil, SmoothDampVectorMatchesFloatAlongAnAxisAndNeverOvershoots) {
    Vec3 p(0, 0, 0), pv(0);
    float x = 0, xv = 0;
    for (int i = 0; i < 100; ++i) {
        p = smoothDamp(p, Vec3(0, 0, 8), pv, 0.4f, 1 / 60.f);
        x = smoothDamp(x, 8.0f, xv, 0.4f, 1 / 60.f);
        ASSERT_FLOAT_EQ(p.z, x);
        ASSERT_EQ(p.x, 0.0f);
    }

    const Vec3 target(1, -2, 3);
    Vec3 q(-4, 5, 6), qv(30, 0, -30);
    for (int i = 0; i < 600; ++i) {
        const Vec3 before = q;
        q = smoothDamp(q, target, qv, 0.25f, 1 / 60.f);
        ASSERT_LE(dot(target - before, q - target), 0.0f) << "passed the target at step " << i;
    }
    EXPECT_LT(distance(q, target), 1e-3f);

    // Speed limit on the vector's length.
    Vec3 r(0), rv(0);
    for (int i = 0; i < 200; ++i) {
        const Vec3 before = r;
        r = smoothDamp(r, Vec3(300, 400, 0), rv, 0.5f, 1 / 60.f, 5.0f);
        ASSERT_LE(distance(r, before) * 60.0f, 5.0f);
    }
    EXPECT_GT(magnitude(rv), 5.0f * 0.95f);
    EXPECT_NEAR(rv.x / rv.y, 0.75f, 1e-4f);  // straight at the target
}

TEST(MathUtil, NearlyEqual) {
    struct Case {
        float a, b;
        bool expected;
    };
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false},  {0.0f, 5e-7f, false},
        {0.0f, 1e-6f, false},       {-0.0f, 0.0f, true},      {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false}, {0.1f, 0.1000001f, true}, {kInf, kInf, true},
        {kInf, -kInf, false},       {kInf, 3.4e38f, false},   {kNaN, kNaN, false},
        {kNaN, 0.0f, false},        {-3.0f, 3.0f, false},     {0.0f, 1e-45f, true},
        {0.0f, 1e-40f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nearlyEqual(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(nearlyEqual(c.b, c.a), c.expected) << c.b << " vs " << c.a;
        EXPECT_EQ(approximately(c.a, c.b), c.expected);
    }
}

TEST(MathUtil, RoundHalfEvenAndSign) {
    struct Case {
        double in, out;
    };
    const Case cases[] = {{0.5, 0.0},   {1.5, 2.0},   {2.5, 2.0},    {3.5, 4.0},    {-0.5, -0.0},
                          {-1.5, -2.0}, {-2.5, -2.0}, {2.4999, 2.0}, {2.5001, 3.0}, {-7.0, -7.0}};
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
        EXPECT_EQ(roundHalfEven(static_cast<float>(c.in)), static_cast<float>(c.out)) << c.in;
    }
    EXPECT_TRUE(std::signbit(roundHalfEven(-0.5f)));
    EXPECT_TRUE(std::signbit(roundHalfEven(-0.5)));
    EXPECT_TRUE(std::isnan(roundHalfEven(kNaN)));

    EXPECT_EQ(sign(3.0f), 1.0f);
    EXPECT_EQ(sign(0.0f), 1.0f);
    EXPECT_EQ(sign(-0.0f), 1.0f);
    EXPECT_EQ(sign(-0.1f), -1.0f);
}

TEST(MathUtil, GuardedIntConversionsSaturate) {
    struct Case32 {
        double in;
        std::int32_t out;
    };
    const Case32 doubles[] = {
        {std::nan(""), 0},
        {HUGE_VAL, kIntMax},
        {-HUGE_VAL, kIntMin},
        {3e9, kIntMax},
        {-3e9, kIntMin},
        {2147483647.9, kIntMax},
        {2147483648.0, kIntMax},
        {-2147483648.9, kIntMin},
        {-2147483649.0, kIntMin},
        {-2.7, -2},
        {2.7, 2},
        {-0.0, 0},
    };
    for (const auto& c : doubles) EXPECT_EQ(toIntSaturated(c.in), c.out) << c.in;

    struct CaseF {
        float in;
        std::int32_t out;
    };
    const CaseF floats[] = {
        {kNaN, 0},
        {kInf, kIntMax},
        {-kInf, kIntMin},
        {2147483520.0f, 2147483520},  // largest below 2^31
        {2147483648.0f, kIntMax},
        {-2147483648.0f, kIntMin},
        {-1e30f, kIntMin},
        {-2.7f, -2},
    };
    for (const auto& c : floats) EXPECT_EQ(toIntSaturated(c.in), c.out) << c.in;

    struct Case64 {
        double in;
        std::int64_t out;
    };
    const Case64 longs[] = {
        {std::nan(""), 0},
        {HUGE_VAL, kInt64Max},
        {-HUGE_VAL, kInt64Min},
        {9.3e18, kInt64Max},
        {9223372036854775808.0, kInt64Max},
        {9223372036854774784.0, 9223372036854774784},  // largest below 2^63
        {-9223372036854775808.0, kInt64Min},
        {-1e19, kInt64Min},
        {-123456789012.9, -123456789012},
    };
    for (const auto& c : longs) EXPECT_EQ(toInt64Saturated(c.in), c.out) << c.in;
    EXPECT_EQ(toInt64Saturated(kNaN), 0);
    EXPECT_EQ(toInt64Saturated(1e19f), kInt64Max);
    EXPECT_EQ(toInt64Saturated(16777216.0f), 16777216);
}

TEST(MathUtil, FloorCeilRoundToInt) {
    EXPECT_EQ(floorToInt(-0.5f), -1);
    EXPECT_EQ(floorToInt(2.9f), 2);
    EXPECT_EQ(ceilToInt(-0.5f), 0);
    EXPECT_EQ(ceilToInt(2.1), 3);
    EXPECT_EQ(roundToInt(2.5f), 2);
    EXPECT_EQ(roundToInt(3.5f), 4);
    EXPECT_EQ(roundToInt(-2.5), -2);
    EXPECT_EQ(roundToInt(kNaN), 0);
    EXPECT_EQ(roundToInt(1e20f), kIntMax);
    EXPECT_EQ(floorToInt(-kInf), kIntMin);
    EXPECT_EQ(ceilToInt(2147483647.5), kIntMax);
}

}  // namespace
}  // namespace platform
