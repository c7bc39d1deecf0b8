#pragma once
// Turns pointer drags on its object into an event with the pointer's screen position.
#include "platform/core/component.hpp"
#include "platform/math/vector.hpp"
#include "platform/ui/event_handlers.hpp"
#include "platform/ui/ui_event.hpp"

namespace kvo::zeph {

class OnUIDrag : public platform::Component, public platform::ui::DragHandler {
public:
    platform::ui::UIEvent<platform::Vec2> OnDragPos;

    void OnDrag(platform::ui::PointerEventData& eventData);
    void onDrag(platform::ui::PointerEventData& eventData) override { OnDrag(eventData); }
};

}  // namespace kvo::zeph
