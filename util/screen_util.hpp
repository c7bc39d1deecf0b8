#pragma once
// Screen-dependent sizes.
#include <cstdint>

namespace kvo::zeph {

class ScreenUtil {
public:
    // The UI drag threshold in pixels: max(5, DPI x 5 / 233), rounded to the nearest whole number
    // with ties to even.
    static int32_t EventSystemPixelDragThreshold();
    // The same for a given density.
    static int32_t PixelDragThresholdForDpi(float dpi);
};

}  // namespace kvo::zeph
