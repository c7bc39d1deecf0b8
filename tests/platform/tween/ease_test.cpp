#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/tween/ease.hpp"
#include "tween_fixture.hpp"

using namespace platform;
using namespace platform::tween;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
    float overshoot = kDefaultOvershoot;
    float period = 0.0f;
};

TEST(EaseTest, PinnedValues) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.25f, 0.578125f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.13397460f},
        {Ease::OutCirc, 0.5f, 0.86602540f},
        {Ease::InOutCirc, 0.25f, 0.06698730f},
        // Back with overshoot 1.70158; InOutBack scales it by 1.525.
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.09968184f},
        {Ease::InBack, 0.5f, 0.125f, 0.0f},  // no overshoot: a cubic
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::OutBounce, 0.95f, 0.98453125f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        // Elastic: amplitude 1.70158 and period 0.3 (0.45 in-out) by default.
        {Ease::OutElastic, 0.1f, 1.84613985f},
        {Ease::OutElastic, 0.5f, 0.97836626f},
        {Ease::InElastic, 0.9f, 0.34613985f},
        {Ease::InOutElastic, 0.3f, -0.00371556f},
        {Ease::InOutElastic, 0.7f, 0.94840666f},
        {Ease::OutElastic, 0.1f, 1.25f, 0.5f, 0.3f},  // amplitude below 1 counts as 1
        // Flash: triangle wave of `overshoot` half-cycles.
        {Ease::Flash, 0.25f, 0.5f, 2.0f},
        {Ease::Flash, 0.5f, 1.0f, 2.0f},
        {Ease::Flash, 0.75f, 0.5f, 2.0f},
        {Ease::Flash, 1.0f, 0.0f, 2.0f},           // even count: back at the start
        {Ease::Flash, 1.0f, 1.0f, 3.0f},           // odd count: at the end
        {Ease::Flash, 0.25f, 0.375f, 2.0f, 1.0f},  // height 1 − p·t
        {Ease::Flash, 0.5f, 0.5f, 2.0f, 1.0f},
        {Ease::Flash, 0.25f, 0.125f, 2.0f, -1.0f},  // height 1 − |p|·(1 − t)
        {Ease::Flash, 0.5f, 0.5f, 2.0f, 5.0f},      // p clamped to 1
        {Ease::InFlash, 0.25f, 0.25f, 2.0f},
        {Ease::OutFlash, 0.25f, 0.75f, 2.0f},
        {Ease::InOutFlash, 0.125f, 0.125f, 2.0f},
        {Ease::InOutFlash, 0.75f, 0.5f, 2.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(evaluate(c.ease, c.t, c.overshoot, c.period), c.expected, 2e-6f)
            << easeName(c.ease) << "(" << c.t << ", " << c.overshoot << ", " << c.period << ")";
    }
}

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsTime) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i) {
        const auto ease = static_cast<Ease>(i);
        const bool flash = ease >= Ease::Flash;
        const float overshoot = flash ? 1.0f : kDefaultOvershoot;
        EXPECT_FLOAT_EQ(evaluate(ease, 0.0f, overshoot), 0.0f) << easeName(ease);
        EXPECT_FLOAT_EQ(evaluate(ease, 1.0f, overshoot), 1.0f) << easeName(ease);
        EXPECT_FLOAT_EQ(evaluate(ease, -2.0f, overshoot), 0.0f) << easeName(ease);
        EXPECT_FLOAT_EQ(evaluate(ease, 7.0f, overshoot), 1.0f) << easeName(ease);
        EXPECT_FLOAT_EQ(evaluate(ease, std::nanf(""), overshoot), 0.0f) << easeName(ease);
        for (float t = 0.05f; t < 1.0f; t += 0.05f) EXPECT_TRUE(std::isfinite(evaluate(ease, t, overshoot)));
    }
}

class EasedTweenTest : public tweentest::TweenTest {};

// Tweens evaluate some eases inline: what they write must be the ease table's value, bit for bit,
// for every ease (a value tween and a transform axis tween, which steps without dispatch).
TEST_F(EasedTweenTest, EveryEaseWritesTheTableValue) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i) {
        const auto ease = static_cast<Ease>(i);
        const float overshoot = ease >= Ease::Flash ? 3.0f : kDefaultOvershoot;
        const float period = ease >= Ease::Flash ? 0.5f : 0.0f;
        float v = 0.5f;
        to([&v] { return v; }, [&v](float x) { v = x; }, -2.5f, 2.0f).ease(ease, overshoot, period);
        Transform& axis = createObject("Axis")->transform();
        axis.setLocalPosition(Vec3(0.0f, 0.5f, 0.0f));
        localMoveY(&axis, -2.5f, 2.0f).ease(ease, overshoot, period);
        for (int frame = 1; frame <= 8; ++frame) {
            step();
            const float expected = 0.5f + -3.0f * evaluate(ease, float(frame) / 8.0f, overshoot, period);
            EXPECT_EQ(v, expected) << easeName(ease) << " frame " << frame;
            EXPECT_EQ(axis.localPosition().y, expected) << easeName(ease) << " frame " << frame;
        }
    }
}

}  // namespace
