/*
 * Measures the screen on first use and serves the aspect ratio, density and touch thresholds from
 * that one measurement. The accessors go through Measured, which fills the cache when it is empty.
 * Density comes from the engine, then from Android, then from a fixed constant, and both pixel
 * thresholds are derived from it.
 */
#include "util/screen_util.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "platform/core/reset.hpp"
#include "platform/render/screen.hpp"
#include "platform/services/android_bridge.hpp"
#include "platform/services/services_system.hpp"

namespace kvo::zeph {

namespace {

struct Metrics {
    float AspectRatio = 0.0f;
    float DPI = 0.0f;
    float SwipeThreshold = 0.0f;
    int32_t EventSystemPixelDragThreshold = 0;
};

// Empty until the first access. Later changes to the screen's size or density go unnoticed until
// the reset hook empties it again.
std::optional<Metrics> s_Metrics;

PLATFORM_RESET_HOOK(kvoZephScreenUtil) {
    s_Metrics.reset();
}

// (xdpi + ydpi) / 2 from the Android display metrics; none without an answer.
std::optional<float> AndroidDpi() {
    platform::Result<std::string> reply = platform::services::android().callStatic(
        ScreenUtil::DISPLAY_METRICS_CLASS, ScreenUtil::DISPLAY_METRICS_METHOD);
    if (!reply) return std::nullopt;
    std::istringstream in(reply.value());
    float xdpi = 0.0f;
    float ydpi = 0.0f;
    // The reply must begin with two numbers separated by white space: "160 164" gives 162.
    // Anything else counts as no answer.
    if (!(in >> xdpi >> ydpi)) return std::nullopt;
    return (xdpi + ydpi) * 0.5f;
}

float GetDPI() {
    const float dpi = platform::render::Screen::dpi();
    // A negative or non-finite density is no density either: a threshold at or below 0 would
    // make every touch a swipe and no tap would fire.
    if (dpi > 0.0f && std::isfinite(dpi)) {
        platform::log::info("[DPI] " + platform::base::toString(dpi));
        return dpi;
    }
    const std::optional<float> android = AndroidDpi();
    if (android && *android > 0.0f && std::isfinite(*android)) {
        platform::log::info("[DPI] Falling back on Android (xdpi+ydpi)/2 = " +
                            platform::base::toString(*android));
        return *android;
    }
    // Without a density the thresholds would be 0: every touch a swipe.
    platform::log::warning("[DPI] No screen density from the engine or Android; using " +
                           platform::base::toString(ScreenUtil::MEDIUM_DEVICE_DPI));
    return ScreenUtil::MEDIUM_DEVICE_DPI;
}

const Metrics& Measured() {
    if (s_Metrics) return *s_Metrics;
    Metrics metrics;
    const int height = platform::render::Screen::height();
    // The casts keep the division from being an integer one: 1920 by 1080 gives about 1.78, not 1.
    // A height of 0 yields a ratio of 0.
    metrics.AspectRatio = height != 0 ? float(platform::render::Screen::width()) / float(height) : 0.0f;
    metrics.DPI = GetDPI();
    // Inches times dots per inch gives pixels, so a swipe needs the same physical distance on
    // screens of different density.
    metrics.SwipeThreshold = metrics.DPI * ScreenUtil::SWIPE_THRESHOLD_INCHES;
    metrics.EventSystemPixelDragThreshold = ScreenUtil::PixelDragThresholdForDpi(metrics.DPI);
    return s_Metrics.emplace(metrics);
}

}  // namespace

float ScreenUtil::AspectRatio() {
    return Measured().AspectRatio;
}

float ScreenUtil::DPI() {
    return Measured().DPI;
}

float ScreenUtil::SwipeThreshold() {
    return Measured().SwipeThreshold;
}

int32_t ScreenUtil::EventSystemPixelDragThreshold() {
    return Measured().EventSystemPixelDragThreshold;
}

bool ScreenUtil::IsAboveGraphicsThreshold() {
    return AspectRatio() >= GRAPHICS_ASPECT_RATIO_THRESHOLD;
}

// Scales the default threshold in proportion to density: twice MEDIUM_DEVICE_DPI doubles it, while
// lower densities keep the default as the minimum.
int32_t ScreenUtil::PixelDragThresholdForDpi(float dpi) {
    constexpr int32_t minimum = int32_t(DEFAULT_PIXEL_DRAG_THRESHOLD);
    // NaN would pass through both the max and the min below, and converting it to an integer is
    // undefined.
    if (!std::isfinite(dpi)) return minimum;
    const float scaled =
        std::max(dpi * DEFAULT_PIXEL_DRAG_THRESHOLD / MEDIUM_DEVICE_DPI, DEFAULT_PIXEL_DRAG_THRESHOLD);
    // Ties go to the even neighbour (the default rounding mode).
    return int32_t(std::nearbyint(std::min(scaled, 1.0e9f)));
}

}  // namespace kvo::zeph
