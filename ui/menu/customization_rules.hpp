#pragma once
// What the customisation lists and their placeholders share: the copy lookup, the lock rules of a
// costume, cosmetic or weapon skin item, and subscribing to the player record's change events.
#include <memory>
#include <string>

#include "run/constants/character_type.hpp"

namespace velmo {
class BindingHelper;
}

namespace kvo::zeph {

class CosmeticDefinition;
class GameDefinition;

class CustomizationRules {
public:
    CustomizationRules() = delete;

    // The copy of the key, the key itself without a locale.
    static std::string Copy(const std::string& key);
    static const GameDefinition& Definitions();
    // Locked with the character; in cosmetic mode by the cosmetic (none is unlocked); else the
    // default look is unlocked and a skin is locked while neither owned nor available.
    static bool IsCostumeLocked(CharacterType character, bool cosmeticMode,
                                const CosmeticDefinition* cosmetic, const std::string& skinID);
    // Neither owned nor available.
    static bool IsWeaponSkinLocked(const std::string& skinID);
    // The installed record's change events, none before the record exists.
    static std::shared_ptr<velmo::BindingHelper> RecordBindings();
};

}  // namespace kvo::zeph
