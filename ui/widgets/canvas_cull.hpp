#pragma once
// Switches a UI object off while it is entirely off screen and on again when it comes back, and
// tells its owner through two events. Each test is allocation-free after the first.
#include <array>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/rect.hpp"
#include "platform/math/vector.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/rect_transform.hpp"

namespace kvo::zeph {

class CanvasCull : public velmo::VBehaviour {
public:
    platform::Event<> OnCanvasCulled;
    platform::Event<> OnCanvasVisible;

    // Set in the template.
    platform::Ref<platform::ui::RectTransform> m_CullingObject;

    // Screen pixels (0, 0, width, height), taken when the class is first used.
    static const platform::Rect& SCREEN_BOUNDS();

    // On screen by the last test or forcing call.
    bool IsVisible() const { return m_VisibleCorners > 0 || m_OverlapsScreen; }
    int VisibleCorners() const { return m_VisibleCorners; }

    // Tests the object and switches it when its visibility changed.
    void UpdateCulling();
    // Switch it on (or off) and raise the event, whatever its state was.
    void ForceVisibility();
    void ForceCulling();

private:
    void CheckCanvasVisibility();

    int m_VisibleCorners = 0;
    // No corner on screen, yet the rectangle spans it (an object larger than the screen).
    bool m_OverlapsScreen = false;
    std::array<platform::Vec3, 4> m_ObjectCorners{};
    platform::Ref<platform::render::Camera> m_CanvasCamera;
    bool m_HasCamera = false;
};

}  // namespace kvo::zeph
