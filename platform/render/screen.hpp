#pragma once
// The device screen as the engine's device profile describes it.
#include "platform/math/rect.hpp"

namespace platform::render {

class Screen {
public:
    static int width();
    static int height();
    // width() and height() as floats, from one look-up of the device profile.
    static Vec2 size();
    static float dpi();
    // In pixels, origin bottom-left; the full screen when the profile sets no safe area.
    static Rect safeArea();
    // Stored only: the headless engine paces frames by its own configuration.
    static void setTargetFrameRate(int fps);
    static int targetFrameRate();
};

}  // namespace platform::render
