#pragma once
// Test and script access to the render state: the log, the temporaries, the pixels.
#include <deque>
#include <vector>

#include "platform/math/color.hpp"
#include "platform/render/render_system.hpp"

namespace platform::render {

class RenderControl {
public:
    // Camera renders and blits, oldest first (at most RenderSystem::kLogCapacity).
    static const std::deque<RenderLogEntry>& log();
    static void clearLog();
    // Temporaries acquired and not yet released.
    static int liveTemporaryCount();
    static std::vector<Color32> pixels(const Texture& texture);
};

}  // namespace platform::render
