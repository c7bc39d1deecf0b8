#pragma once
// The character portraits the menus show. This build renders none: no character ever needs one,
// so a request for the missing portraits only calls back on the next frame.
#include <functional>

namespace kvo::zeph {

class CharacterPortraitUtil {
public:
    CharacterPortraitUtil() = delete;

    // Makes every missing portrait, then calls onCompleteCallback (may be empty); with nothing
    // to make, on the next frame, never inside this call.
    static void CreateAllMissingPortraits(std::function<void()> onCompleteCallback);
};

}  // namespace kvo::zeph
