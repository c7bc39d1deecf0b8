#pragma once
// Puts a hat's template under the first hat slot of a character visual.
#include <functional>

#include "run/constants/character_type.hpp"

namespace platform {
class Transform;
}

namespace kvo::zeph {

class ActorVisual;
class CosmeticDefinition;

class HatUtil {
public:
    HatUtil() = delete;

    // The cosmetic worn when forceDebugHat is asked for and none is equipped.
    static constexpr const char* DEBUG_HAT_ID = "hat_press";
    static constexpr const char* NO_SLOT_WARNING =
        "HatUtil: No CharacterHatSlot found on the character model; cannot attach hat.";

    // Process-wide; nothing sets it.
    static bool HatEnabled();
    static void SetHatEnabled(bool enabled);

    // The character's equipped hat, else with forceDebugHat the catalogue's "hat_press".
    static void ApplyEquippedHat(ActorVisual* characterVisual, CharacterType character, bool forceDebugHat,
                                 std::function<void()> onCompleteCallback);
    // Empties the slot and attaches the hat (none: the slot stays empty). The callback runs once.
    static void ApplyHat(ActorVisual* characterVisual, const CosmeticDefinition* hat,
                         std::function<void()> onCompleteCallback);
    // Destroys what the first hat slot holds.
    static void RemoveHat(ActorVisual* characterVisual);

private:
    static platform::Transform* GetHatSlot(ActorVisual& characterVisual);
};

}  // namespace kvo::zeph
