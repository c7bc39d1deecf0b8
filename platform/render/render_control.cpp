#include "platform/render/render_control.hpp"

#include "platform/render/texture.hpp"

namespace platform::render {

const std::deque<RenderLogEntry>& RenderControl::log() {
    return system().log_;
}
void RenderControl::clearLog() {
    system().log_.clear();
}

int RenderControl::liveTemporaryCount() {
    int n = 0;
    for (auto& t : system().temporaries_) n += t.inUse ? 1 : 0;
    return n;
}

std::vector<Color32> RenderControl::pixels(const Texture& texture) {
    return texture.getPixels();
}

}  // namespace platform::render
