#pragma once
// The screen's metrics, measured once at the first use: aspect ratio, density, swipe and drag
// thresholds and the tablet test.
#include <cstdint>

namespace kvo::zeph {

class ScreenUtil {
public:
    ScreenUtil() = delete;

    static constexpr float SWIPE_THRESHOLD_INCHES = 0.05f;
    static constexpr float DEFAULT_PIXEL_DRAG_THRESHOLD = 5.0f;
    static constexpr float MEDIUM_DEVICE_DPI = 233.0f;
    static constexpr float GRAPHICS_ASPECT_RATIO_THRESHOLD = 0.65625f;
    // The Android class and method asked for "xdpi ydpi" when the engine reports no density.
    static constexpr const char* DISPLAY_METRICS_CLASS = "android.util.DisplayMetrics";
    static constexpr const char* DISPLAY_METRICS_METHOD = "getMetrics";

    // Width over height in pixels.
    static float AspectRatio();
    // The engine's density when above 0, else Android's (xdpi + ydpi) / 2, else MEDIUM_DEVICE_DPI
    // (warned).
    static float DPI();
    // DPI × SWIPE_THRESHOLD_INCHES pixels.
    static float SwipeThreshold();
    // max(DPI × 5 / 233, 5) pixels, rounded with ties to even.
    static int32_t EventSystemPixelDragThreshold();
    // AspectRatio ≥ GRAPHICS_ASPECT_RATIO_THRESHOLD.
    static bool IsAboveGraphicsThreshold();

    // The drag threshold for a given density.
    static int32_t PixelDragThresholdForDpi(float dpi);
};

}  // namespace kvo::zeph
