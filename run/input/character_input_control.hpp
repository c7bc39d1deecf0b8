#pragma once
// The run's full-screen touch surface: it draws nothing and turns one finger's touches into the
// character's intents on the input hub. A swipe of at least ScreenUtil::SwipeThreshold pixels
// changes lane (horizontal) or jumps and stomps (vertical); a touch that never made a swipe is a
// tap and throws the weapon. Each touch produces at most one intent.
#include "framework/gui/gui_non_drawing_graphic.hpp"
#include "platform/math/vector.hpp"
#include "platform/ui/event_handlers.hpp"

namespace kvo::zeph {

class CharacterInputControl : public velmo::gui::controls::GuiNonDrawingGraphic,
                              public platform::ui::PointerDownHandler,
                              public platform::ui::PointerUpHandler,
                              public platform::ui::DragCandidateHandler,
                              public platform::ui::BeginDragHandler,
                              public platform::ui::DragHandler {
public:
    void onPointerDown(platform::ui::PointerEventData& eventData) override;
    void onInitializePotentialDrag(platform::ui::PointerEventData& eventData) override;
    // The event system reports the first movement as the drag's beginning: it counts as a drag.
    void onBeginDrag(platform::ui::PointerEventData& eventData) override;
    void onDrag(platform::ui::PointerEventData& eventData) override;
    void onPointerUp(platform::ui::PointerEventData& eventData) override;

    const platform::Vec2& InitialPosition() const { return m_InitialPosition; }
    bool WasSwipeHandled() const { return m_WasSwipeHandled; }

private:
    void EvaluateGesture(const platform::Vec2& position);

    platform::Vec2 m_InitialPosition{0.0f};
    bool m_WasSwipeHandled = false;
};

}  // namespace kvo::zeph
