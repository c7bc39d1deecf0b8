/*
 * Pairs each use of Ink with a fixed number and with the text the JSON codec uses for it. Enum and
 * name table are maintained separately, so adding or renaming a member means changing both.
 */
#pragma once
// What Ink was spent on; statistics and tracking use the member names.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

// Numbers are independent of those in InkEarnType: CHEAT is 8 here and 11 there, so a bare number
// means nothing without its enum.
enum class InkSpendType : int32_t {
    CONVERTED_TO_VUZEZ_EDIR = 0,
    REVIVE = 1,
    ABILITIES = 2,
    ABILITY_SLOTS = 3,
    CHARACTERS = 4,
    CHARACTER_SKINS = 5,
    WEAPON_SKINS = 6,
    EPISODES = 7,
    CHEAT = 8,
    PERMANENT_UPGRADES = 9,
    AD_SPENDS = 10,
    ENERGY_REFILL = 11,
    COSMETICS = 12
};

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::InkSpendType> {
    using E = kvo::zeph::InkSpendType;
    // Each string repeats its member's identifier exactly; changing a string changes the text the
    // codec works with, even if the number stays the same.
    static constexpr EnumName<E> entries[] = {{E::CONVERTED_TO_VUZEZ_EDIR, "CONVERTED_TO_VUZEZ_EDIR"},
                                              {E::REVIVE, "REVIVE"},
                                              {E::ABILITIES, "ABILITIES"},
                                              {E::ABILITY_SLOTS, "ABILITY_SLOTS"},
                                              {E::CHARACTERS, "CHARACTERS"},
                                              {E::CHARACTER_SKINS, "CHARACTER_SKINS"},
                                              {E::WEAPON_SKINS, "WEAPON_SKINS"},
                                              {E::EPISODES, "EPISODES"},
                                              {E::CHEAT, "CHEAT"},
                                              {E::PERMANENT_UPGRADES, "PERMANENT_UPGRADES"},
                                              {E::AD_SPENDS, "AD_SPENDS"},
                                              {E::ENERGY_REFILL, "ENERGY_REFILL"},
                                              {E::COSMETICS, "COSMETICS"}};
};
