#pragma once
// The controls that move the start-up screens, prompts and dialogs on, in the order a player
// taps them when pressing through (automated starts: tests and benchmarks).
#include <string>
#include <vector>

namespace kvo::zeph {

inline const std::vector<std::string>& OfferedControls() {
    // The tap to begin covers the whole screen and stays after the tap, so it comes last.
    static const std::vector<std::string> names = {
        "ButtonAccept", "ButtonAgree", "ButtonContinue", "ButtonClaim", "ButtonCollect",
        "ButtonDone",   "ButtonClose", "ButtonOK",       "Button0",     "TapToBeginButton"};
    return names;
}

}  // namespace kvo::zeph
