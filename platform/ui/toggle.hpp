#pragma once
// Toggles and the groups that keep at most one (or exactly one) of them on.
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

namespace platform::ui {

class Toggle;

class ToggleGroup : public Component {
public:
    // Off: a click on the toggle that is on leaves it on.
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const;
    void setAllTogglesOff(bool notify = true);
    std::vector<Toggle*> toggles() const;

private:
    friend class Toggle;
    void add(Toggle* t);
    void remove(Toggle* t);
    void notifyToggleOn(Toggle* on, bool notify);

    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);

    void onPointerClick(PointerEventData&) override { flip(); }
    void handleSubmit(BaseEventData&) override { flip(); }
    void onDestroy() override { setGroup(nullptr); }

private:
    friend class ToggleGroup;
    void flip() {
        if (isInteractable()) setIsOn(!isOn_);
    }
    void set(bool on, bool notify);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace platform::ui
