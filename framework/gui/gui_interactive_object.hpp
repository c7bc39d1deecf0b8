#pragma once
// Turns the UI event system's pointer and selection notifications into framework events. Every
// event is one notification: no drag threshold, double-click or long-press of its own.
#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_behaviour.hpp"
#include "framework/gui/gui_interaction_event_args.hpp"
#include "platform/ui/event_handlers.hpp"

namespace velmo::gui::controls {

class GuiInteractiveObject : public VBehaviour,
                             public platform::ui::PointerDownHandler,
                             public platform::ui::PointerUpHandler,
                             public platform::ui::PointerClickHandler,
                             public platform::ui::SelectHandler,
                             public platform::ui::DeselectHandler {
public:
    explicit GuiInteractiveObject(platform::Hooks hooks = platform::Hooks::None) : VBehaviour(hooks) {}
    ~GuiInteractiveObject() override = default;

    // Sender: the object.
    TypedEventHandler<GuiInteractionEventArgs> OnDown;
    TypedEventHandler<GuiInteractionEventArgs> OnUp;
    TypedEventHandler<GuiInteractionEventArgs> OnClick;
    TypedEventHandler<GuiInteractionEventArgs> OnSelected;
    TypedEventHandler<GuiInteractionEventArgs> OnDeselected;

    void onPointerDown(platform::ui::PointerEventData& eventData) override;
    void onPointerUp(platform::ui::PointerEventData& eventData) override;
    void onPointerClick(platform::ui::PointerEventData& eventData) override;
    void onSelect(platform::ui::BaseEventData& eventData) override;
    void onDeselect(platform::ui::BaseEventData& eventData) override;

protected:
    void DisposeSelf() override;
};

}  // namespace velmo::gui::controls
