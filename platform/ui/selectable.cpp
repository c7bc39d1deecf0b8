#include "platform/ui/selectable.hpp"

#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_system.hpp"

namespace platform::ui {

void Selectable::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (!on) pressed_ = false;
    refreshVisualState(false);
}

bool Selectable::isInteractable() const {
    return interactable_ && isActiveAndEnabled() && isInteractableInHierarchy(object());
}

VisualState Selectable::visualState() const {
    if (!isInteractable()) return VisualState::Disabled;
    if (pressed_) return VisualState::Pressed;
    if (selected_) return VisualState::Selected;
    return VisualState::Normal;
}

void Selectable::refreshVisualState(bool instant) {
    VisualState s = visualState();
    if (hasState_ && s == lastState_ && !instant) return;
    hasState_ = true;
    lastState_ = s;
    onVisualState(s, instant);
}

void Selectable::select() {
    if (EventSystem* es = EventSystem::current()) es->setSelected(&object());
}

void Selectable::onPointerDown(PointerEventData&) {
    if (!isInteractable()) return;
    select();
    pressed_ = true;
    refreshVisualState(false);
}

void Selectable::onPointerUp(PointerEventData&) {
    if (!pressed_) return;
    pressed_ = false;
    refreshVisualState(false);
}

void Selectable::onSelect(BaseEventData&) {
    selected_ = true;
    refreshVisualState(false);
}

void Selectable::onDeselect(BaseEventData&) {
    selected_ = false;
    refreshVisualState(false);
}

void Selectable::onEnable() {
    refreshVisualState(true);
}

void Selectable::onDisable() {
    pressed_ = false;
    refreshVisualState(true);
}

}  // namespace platform::ui
