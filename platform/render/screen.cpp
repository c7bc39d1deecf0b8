#include "platform/render/screen.hpp"

#include "platform/core/engine.hpp"
#include "platform/render/render_system.hpp"

namespace platform::render {

int Screen::width() {
    return Engine::current().config().device.screenWidth;
}
int Screen::height() {
    return Engine::current().config().device.screenHeight;
}
Vec2 Screen::size() {
    const DeviceProfile& d = Engine::current().config().device;
    return Vec2(float(d.screenWidth), float(d.screenHeight));
}
float Screen::dpi() {
    return Engine::current().config().device.dpi;
}

Rect Screen::safeArea() {
    const DeviceProfile& d = Engine::current().config().device;
    if (d.safeWidth <= 0 || d.safeHeight <= 0) return Rect(0, 0, float(d.screenWidth), float(d.screenHeight));
    return Rect(d.safeX, d.safeY, d.safeWidth, d.safeHeight);
}

void Screen::setTargetFrameRate(int fps) {
    system().targetFrameRate_ = fps;
}
int Screen::targetFrameRate() {
    return system().targetFrameRate_;
}

}  // namespace platform::render
