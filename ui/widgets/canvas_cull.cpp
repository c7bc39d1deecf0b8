/*
 * Projects an object's four corners to the screen, decides whether any of it can be seen and
 * switches it on or off to match. UpdateCulling does one test per call and raises an event only on
 * a switch, so its owner has to keep calling it. The forcing calls overwrite the result until the
 * next test.
 */
#include "ui/widgets/canvas_cull.hpp"

#include <algorithm>
#include <optional>

#include "app/zeph_application.hpp"
#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"
#include "platform/render/screen.hpp"

namespace kvo::zeph {

namespace {
std::optional<platform::Rect> s_ScreenBounds;
}  // namespace

// Drops the cached size, so the next SCREEN_BOUNDS call measures the screen again.
PLATFORM_RESET_HOOK(zephCanvasCull) {
    s_ScreenBounds.reset();
}

const platform::Rect& CanvasCull::SCREEN_BOUNDS() {
    if (!s_ScreenBounds)
        s_ScreenBounds = platform::Rect(0.0f, 0.0f, float(platform::render::Screen::width()),
                                        float(platform::render::Screen::height()));
    return *s_ScreenBounds;
}

void CanvasCull::CheckCanvasVisibility() {
    if (!m_HasCamera) {
        if (ZEPHApplication* app = ZEPHApplication::Instance()) m_CanvasCamera = app->GuiCamera2D();
        m_HasCamera = true;
    }
    m_VisibleCorners = 0;
    m_OverlapsScreen = false;
    if (!m_CullingObject) return;
    m_ObjectCorners = m_CullingObject->worldCorners();
    const platform::Rect& screen = SCREEN_BOUNDS();
    platform::render::Camera* camera = m_CanvasCamera.get();
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (size_t i = 0; i < m_ObjectCorners.size(); ++i) {
        // Without a camera the world corners are taken as screen pixels directly.
        const platform::Vec3 p = camera ? camera->worldToScreen(m_ObjectCorners[i]) : m_ObjectCorners[i];
        // The right and far vertical edges are exclusive: on a 1920 pixel wide screen x = 1919
        // counts and x = 1920 does not.
        if (p.x >= screen.x && p.x < screen.x + screen.width && p.y >= screen.y &&
            p.y < screen.y + screen.height)
            ++m_VisibleCorners;
        // The first corner seeds the bounds; starting from the zeros above would stretch them to
        // the origin. A rectangle from (-100, -100) to (2000, 1200) has no corner on a 1920 by
        // 1080 screen, yet these bounds overlap it.
        minX = i == 0 ? p.x : std::min(minX, p.x);
        maxX = i == 0 ? p.x : std::max(maxX, p.x);
        minY = i == 0 ? p.y : std::min(minY, p.y);
        maxY = i == 0 ? p.y : std::max(maxY, p.y);
    }
    // Corners off every edge can still frame the screen: the rectangle then covers it.
    if (m_VisibleCorners == 0)
        m_OverlapsScreen = minX < screen.x + screen.width && maxX >= screen.x &&
                           minY < screen.y + screen.height && maxY >= screen.y;
}

void CanvasCull::UpdateCulling() {
    CheckCanvasVisibility();
    if (!m_CullingObject) return;
    platform::Object& target = m_CullingObject->object();
    // Comparing with the object's own active flag keeps the events to real switches, and also
    // turns a visible object back on if something else switched it off.
    if (IsVisible() && !target.activeSelf()) {
        target.setActive(true);
        OnCanvasVisible.raise();
    } else if (!IsVisible() && target.activeSelf()) {
        target.setActive(false);
        OnCanvasCulled.raise();
    }
}

void CanvasCull::ForceVisibility() {
    // Stands for all four corners, so IsVisible is already true when the handlers run.
    m_VisibleCorners = 4;
    m_OverlapsScreen = false;
    if (m_CullingObject) m_CullingObject->object().setActive(true);
    OnCanvasVisible.raise();
}

void CanvasCull::ForceCulling() {
    m_VisibleCorners = 0;
    m_OverlapsScreen = false;
    if (m_CullingObject) m_CullingObject->object().setActive(false);
    OnCanvasCulled.raise();
}

}  // namespace kvo::zeph
