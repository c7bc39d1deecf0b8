/*
 * Holds one flag and one event in file-level storage behind static accessors; changing the flag
 * does not raise the event.
 */
#include "util/cheats_util.hpp"

#include "platform/core/reset.hpp"

namespace kvo::zeph {

namespace {

platform::Event<> s_OnCheatButtonsHidden;
bool s_AreCheatButtonsHidden = false;

// Drops the subscribers and the flag, so neither carries over a reset.
PLATFORM_RESET_HOOK(kvoZephCheatsUtil) {
    s_OnCheatButtonsHidden.clear();
    s_AreCheatButtonsHidden = false;
}

}  // namespace

platform::Event<>& CheatsUtil::OnCheatButtonsHidden() {
    return s_OnCheatButtonsHidden;
}

bool CheatsUtil::AreCheatButtonsHidden() {
    return s_AreCheatButtonsHidden;
}

void CheatsUtil::SetAreCheatButtonsHidden(bool hidden) {
    s_AreCheatButtonsHidden = hidden;
}

}  // namespace kvo::zeph
