/*
 * Checks how screen metrics follow from the device's size and density, and how they fall back when
 * the density is unusable. The metrics are measured once and then kept, so the fixtures set the
 * device configuration in their constructors, and a bridge handler must be registered before the
 * first density read. The last test covers the camera and volume math, using two objects placed at
 * known distances.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/result.hpp"
#include "platform/services/device_controls.hpp"
#include "platform/testkit/engine_test.hpp"
#include "util/math_util.hpp"
#include "util/screen_util.hpp"

namespace kvo::zeph::test {
namespace {

TEST(ScreenUtilTest, DragThresholdGrowsWithDensityFromFivePixels) {
    struct Case {
        float dpi;
        int32_t pixels;
    };
    const Case cases[] = {
        {0.0f, 5},     {-300.0f, 5},
        {160.0f, 5},   {233.0f, 5},
        {326.2f, 7},   {466.0f, 10},
        {582.5f, 12},  {1747.5f, 38},
        {2236.8f, 48}, {std::numeric_limits<float>::quiet_NaN(), 5},
    };
    for (const Case& c : cases) EXPECT_EQ(ScreenUtil::PixelDragThresholdForDpi(c.dpi), c.pixels) << c.dpi;
}

struct ScreenCase {
    std::string name;
    int width;
    int height;
    float dpi;
    float aspect;
    bool tablet;
    float swipe;
    int32_t drag;
};

class ScreenMetricsTest : public platform::testkit::EngineTest,
                          public ::testing::WithParamInterface<ScreenCase> {
protected:
    // The constructor runs before SetUp, so the values are in place before the engine fixture is
    // set up.
    ScreenMetricsTest() {
        config().device.screenWidth = GetParam().width;
        config().device.screenHeight = GetParam().height;
        config().device.dpi = GetParam().dpi;
    }
};

TEST_P(ScreenMetricsTest, AreMeasuredOnceFromTheDevice) {
    const ScreenCase& c = GetParam();
    EXPECT_FLOAT_EQ(ScreenUtil::AspectRatio(), c.aspect);
    EXPECT_EQ(ScreenUtil::IsAboveGraphicsThreshold(), c.tablet);
    EXPECT_FLOAT_EQ(ScreenUtil::SwipeThreshold(), c.swipe);
    EXPECT_EQ(ScreenUtil::EventSystemPixelDragThreshold(), c.drag);
    EXPECT_FLOAT_EQ(ScreenUtil::DPI(), c.dpi);
    // One log entry after all these reads shows that the density was determined once.
    EXPECT_EQ(logs().count("[DPI] "), 1u);
}

// Aspect is width over height, 1080 / 2400 = 0.45, and the swipe distance is a twentieth of the
// density, 420 / 20 = 21. A ratio of 0.65625 already counts as above the graphics threshold,
// 0.5625 does not.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenMetricsTest,
    ::testing::Values(ScreenCase{"Phone", 1080, 2400, 420.0f, 0.45f, false, 21.0f, 9},
                      ScreenCase{"LowDensity", 1080, 1920, 160.0f, 0.5625f, false, 8.0f, 5},
                      ScreenCase{"Tablet", 1536, 2048, 466.0f, 0.75f, true, 23.3f, 10},
                      ScreenCase{"AtTheThreshold", 1050, 1600, 233.0f, 0.65625f, true, 11.65f, 5}),
    [](const auto& info) { return info.param.name; });

class NoDensityTest : public platform::testkit::EngineTest {
protected:
    NoDensityTest() { config().device.dpi = 0.0f; }
};

// No bridge handler is registered here, so the Android query yields no density either and the
// reference value is used.
TEST_F(NoDensityTest, AsksAndroidThenFallsBackOnTheReferenceDensity) {
    EXPECT_FLOAT_EQ(ScreenUtil::DPI(), 233.0f);
    EXPECT_GT(ScreenUtil::SwipeThreshold(), 0.0f);
    EXPECT_TRUE(logs().contains("[DPI] No screen density from the engine or Android; using 233"));
}

TEST_F(NoDensityTest, UsesTheAndroidDisplayMetrics) {
    // The reply holds the horizontal and vertical densities as text, averaged as (400 + 440) / 2 =
    // 420.
    platform::services::BridgeControl().onStaticCall(
        ScreenUtil::DISPLAY_METRICS_CLASS, ScreenUtil::DISPLAY_METRICS_METHOD,
        [](const std::vector<std::string>&) {
            return platform::Result<std::string>(std::string("400 440"));
        });
    EXPECT_FLOAT_EQ(ScreenUtil::DPI(), 420.0f);
    EXPECT_TRUE(logs().contains("[DPI] Falling back on Android (xdpi+ydpi)/2 = 420"));
}

class InvalidDensityTest : public platform::testkit::EngineTest, public ::testing::WithParamInterface<float> {
protected:
    InvalidDensityTest() { config().device.dpi = GetParam(); }
};

// A negative density used as it is would give a negative swipe distance, which any touch exceeds,
// and an infinite one could never be reached. The fallback gives 233 / 20 = 11.65.
TEST_P(InvalidDensityTest, FallsBackSoTapsStayTapsAndSwipesNeedADistance) {
    EXPECT_FLOAT_EQ(ScreenUtil::DPI(), 233.0f);
    EXPECT_FLOAT_EQ(ScreenUtil::SwipeThreshold(), 11.65f);
}

INSTANTIATE_TEST_SUITE_P(Densities, InvalidDensityTest,
                         ::testing::Values(-420.0f, -0.001f, std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity()));

class MathUtilTest : public platform::testkit::EngineTest {};

TEST_F(MathUtilTest, FieldOfViewFlipsAndVolumeFallsWithDistance) {
    // The half angle's tangent is scaled by the aspect: tan(30°) * 0.5625 = 0.325, which is about
    // 18 degrees, or 36 in full. Flipping again with the inverse ratio restores 60.
    EXPECT_NEAR(MathUtil::FlipFieldOfView(60.0f, 0.5625f), 36.0f, 0.1f);
    EXPECT_NEAR(MathUtil::FlipFieldOfView(MathUtil::FlipFieldOfView(60.0f, 0.5625f), 1.0f / 0.5625f), 60.0f,
                1e-3f);
    platform::Object* listener = platform::createObject("Listener");
    platform::Object* source = platform::createObject("Source");
    platform::Component& a = *listener->add<platform::Component>();
    platform::Component& b = *source->add<platform::Component>();
    // The values fit 0.25 + 0.75 * (1 - d / 40)^1.5, so 20 gives 0.25 + 0.75 * 0.35355. From 40
    // on, the volume stays at 0.25.
    const std::pair<float, float> table[] = {
        {0.0f, 1.0f}, {20.0f, 0.515165f}, {40.0f, 0.25f}, {90.0f, 0.25f}};
    for (const auto& [distance, volume] : table) {
        source->transform().setPosition(platform::Vec3(0.0f, 0.0f, distance));
        EXPECT_NEAR(MathUtil::GetVolumeRelativeToActors(b, a), volume, 1e-5f) << distance;
    }
    // The source is still 90 away, yet a third argument of zero gives full volume.
    EXPECT_FLOAT_EQ(MathUtil::GetVolumeRelativeToActors(b, a, 0.0f), 1.0f);
}

}  // namespace
}  // namespace kvo::zeph::test
