#include <gtest/gtest.h>

#include <limits>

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

}  // namespace
}  // namespace kvo::zeph::test
