#include "platform/ui/toggle.hpp"

#include <algorithm>

namespace platform::ui {

void ToggleGroup::add(Toggle* t) {
    for (auto& r : toggles_) {
        if (r.get() == t) return;
    }
    toggles_.push_back(Ref<Toggle>(t));
}

void ToggleGroup::remove(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_) {
        if (Toggle* t = r.get()) out.push_back(t);
    }
    return out;
}

bool ToggleGroup::anyTogglesOn() const {
    for (Toggle* t : toggles()) {
        if (t->isOn()) return true;
    }
    return false;
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles()) {
        if (t->isOn()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    bool old = allowSwitchOff_;
    allowSwitchOff_ = true;
    for (Toggle* t : toggles()) t->set(false, notify);
    allowSwitchOff_ = old;
}

void ToggleGroup::notifyToggleOn(Toggle* on, bool notify) {
    for (Toggle* t : toggles()) {
        if (t != on) t->set(false, notify);
    }
}

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->remove(this);
    group_ = Ref<ToggleGroup>(group);
    if (group) {
        group->add(this);
        if (isOn_) group->notifyToggleOn(this, true);
    }
}

void Toggle::set(bool on, bool notify) {
    bool before = isOn_;
    isOn_ = on;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // A group that cannot switch off keeps its last toggle on.
        if (isOn_ || (!g->anyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->notifyToggleOn(this, notify);
        }
    }
    if (before != isOn_ && notify) onValueChanged.invoke(isOn_);
}

}  // namespace platform::ui
