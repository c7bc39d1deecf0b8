#pragma once
// Base of the controls: an interactable flag, press and selection state, and visual state changes.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/event_handlers.hpp"
#include "platform/ui/graphic.hpp"

namespace platform::ui {

enum class VisualState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    explicit Selectable(Hooks hooks = Hooks::None) : Component(hooks) {}

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Own flag, every enclosing canvas group, and active and enabled.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }
    bool isSelected() const { return selected_; }
    VisualState visualState() const;

    // The graphic that shows the control's state; null when none is set or it was destroyed.
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void setTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

    // Called when the visual state changes (instant when the control is being enabled).
    virtual void onVisualState(VisualState /*state*/, bool /*instant*/) {}
    // Re-evaluates the state and calls onVisualState when it changed.
    void refreshVisualState(bool instant);

    // Makes this the event system's selected object.
    void select();

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onSelect(BaseEventData& e) override;
    void onDeselect(BaseEventData& e) override;
    void onEnable() override;
    void onDisable() override;

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool selected_ = false;
    bool hasState_ = false;
    VisualState lastState_ = VisualState::Normal;
    Ref<Graphic> targetGraphic_;
};

}  // namespace platform::ui
