#include "util/screen_util.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/screen.hpp"

namespace kvo::zeph {

namespace {
constexpr int32_t MIN_DRAG_THRESHOLD = 5;
}  // namespace

int32_t ScreenUtil::EventSystemPixelDragThreshold() {
    return PixelDragThresholdForDpi(platform::render::Screen::dpi());
}

int32_t ScreenUtil::PixelDragThresholdForDpi(float dpi) {
    if (!std::isfinite(dpi)) return MIN_DRAG_THRESHOLD;
    const float scaled = dpi * 5.0f / 233.0f;
    // Ties go to the even neighbour (the default rounding mode).
    const float rounded = std::nearbyint(std::min(scaled, 1.0e9f));
    return std::max(MIN_DRAG_THRESHOLD, int32_t(rounded));
}

}  // namespace kvo::zeph
