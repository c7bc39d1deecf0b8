#include "framework/gui/gui_interactive_object.hpp"

namespace velmo::gui::controls {

void GuiInteractiveObject::onPointerDown(platform::ui::PointerEventData& eventData) {
    EventHandlerExtensions::Dispatch(OnDown, this, GuiInteractionEventArgs(&eventData));
}

void GuiInteractiveObject::onPointerUp(platform::ui::PointerEventData& eventData) {
    EventHandlerExtensions::Dispatch(OnUp, this, GuiInteractionEventArgs(&eventData));
}

void GuiInteractiveObject::onPointerClick(platform::ui::PointerEventData& eventData) {
    EventHandlerExtensions::Dispatch(OnClick, this, GuiInteractionEventArgs(&eventData));
}

void GuiInteractiveObject::onSelect(platform::ui::BaseEventData& eventData) {
    EventHandlerExtensions::Dispatch(OnSelected, this, GuiInteractionEventArgs(&eventData));
}

void GuiInteractiveObject::onDeselect(platform::ui::BaseEventData& eventData) {
    EventHandlerExtensions::Dispatch(OnDeselected, this, GuiInteractionEventArgs(&eventData));
}

void GuiInteractiveObject::DisposeSelf() {
    OnDown.clear();
    OnUp.clear();
    OnClick.clear();
    OnSelected.clear();
    OnDeselected.clear();
    VBehaviour::DisposeSelf();
}

}  // namespace velmo::gui::controls
