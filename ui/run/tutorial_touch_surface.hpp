#pragma once
// The tutorial's full-screen touch surface: while it takes hits (its raycast target flag), one
// touch gives one intent on the input hub: a drag past the swipe threshold is a lane change
// (towards +x the lane named left), a jump (up) or a stomp (down, also for an exact diagonal);
// a release without a swipe is a throw.
#include "framework/gui/gui_non_drawing_graphic.hpp"
#include "platform/math/vector.hpp"
#include "platform/ui/event_handlers.hpp"

namespace kvo::zeph {

class TutorialTouchSurface : public velmo::gui::controls::GuiNonDrawingGraphic,
                             public platform::ui::PointerDownHandler,
                             public platform::ui::PointerUpHandler,
                             public platform::ui::DragCandidateHandler,
                             public platform::ui::BeginDragHandler,
                             public platform::ui::DragHandler,
                             public platform::ui::EndDragHandler {
public:
    void onPointerDown(platform::ui::PointerEventData& e) override;
    void onInitializePotentialDrag(platform::ui::PointerEventData& e) override;
    void onBeginDrag(platform::ui::PointerEventData& e) override;
    void onDrag(platform::ui::PointerEventData& e) override;
    void onEndDrag(platform::ui::PointerEventData&) override {}
    void onPointerUp(platform::ui::PointerEventData& e) override;

private:
    void EvaluateGesture(platform::Vec2 position);

    platform::Vec2 m_InitialPosition{0.0f};
    bool m_WasSwipeHandled = false;
};

}  // namespace kvo::zeph
