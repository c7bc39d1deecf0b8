#pragma once
// Presses whatever control the game offers, the way a player taps through prompts.
#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/testkit/ui_driver.hpp"

namespace kvo::zeph::test {

// The controls of the start-up screens, prompts and dialogs, in the order they are tried.
inline const std::vector<std::string>& OfferedControls() {
    // The tap to begin covers the whole screen and stays after the tap, so it comes last.
    static const std::vector<std::string> names = {"ButtonAccept",    "ButtonAgree", "ButtonContinue",
                                                   "ButtonClose",     "ButtonOK",    "Button0",
                                                   "TapToBeginButton"};
    return names;
}

// The first active object under object whose name starts with name.
inline platform::Object* FindActiveNamed(platform::Object& object, const std::string& name) {
    if (!object.activeInHierarchy()) return nullptr;
    if (object.name().rfind(name, 0) == 0) return &object;
    for (platform::Transform* child : object.transform().children()) {
        if (platform::Object* found = FindActiveNamed(child->object(), name)) return found;
    }
    return nullptr;
}

// Clicks the first offered control that takes the click; its name, or empty when none did.
inline std::string PressOfferedControl(platform::testkit::UiDriver& ui, platform::Object* root) {
    if (!root) return {};
    for (const std::string& name : OfferedControls()) {
        platform::Object* control = FindActiveNamed(*root, name);
        if (!control) continue;
        if (ui.click(control->path()) == platform::testkit::ClickResult::clicked()) return name;
    }
    return {};
}

}  // namespace kvo::zeph::test
