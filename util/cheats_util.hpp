#pragma once
// The developer cheat screen's flag and callback list; nothing in the game reads or raises them.
#include "platform/core/event.hpp"

namespace kvo::zeph {

class CheatsUtil {
public:
    CheatsUtil() = delete;

    static platform::Event<>& OnCheatButtonsHidden();
    // Setting it only stores the value.
    static bool AreCheatButtonsHidden();
    static void SetAreCheatButtonsHidden(bool hidden);
};

}  // namespace kvo::zeph
