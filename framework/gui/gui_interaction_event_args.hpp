#pragma once
// The arguments of the GUI controls' events: the UI event data of the notification behind them.
#include "framework/core/event_handler_extensions.hpp"
#include "platform/ui/event_handlers.hpp"

namespace velmo::gui::controls {

class GuiInteractionEventArgs : public EventArgs {
public:
    // Null for a submit made by key.
    explicit GuiInteractionEventArgs(platform::ui::BaseEventData* eventData = nullptr)
        : EventData(eventData) {}
    explicit GuiInteractionEventArgs(platform::ui::PointerEventData* eventData)
        : EventData(eventData), m_PointerEventData(eventData) {}

    // Pointer data for pointer notifications, plain event data for select, deselect and submit.
    platform::ui::BaseEventData* EventData = nullptr;

    // The same data seen as pointer data; null unless it came from a pointer notification.
    platform::ui::PointerEventData* AsPointerEventData() const { return m_PointerEventData; }

private:
    platform::ui::PointerEventData* m_PointerEventData = nullptr;
};

}  // namespace velmo::gui::controls
