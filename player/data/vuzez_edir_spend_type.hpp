/*
 * Numbers the purposes Vuzez Edir can be spent on and maps each number to its text name, with one
 * table row per member to be kept in step by hand.
 */
#pragma once
// What Vuzez Edir was spent on; statistics and tracking use the member names.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

// These numbers are separate from those of VuzezEdirEarnType: CHEAT is 7 here and 11 there, so a
// value must not be cast from one enum to the other.
enum class VuzezEdirSpendType : int32_t {
    CONVERTED_TO_INK = 0,
    ABILITIES = 1,
    ABILITY_SLOTS = 2,
    CHARACTERS = 3,
    CHARACTER_SKINS = 4,
    WEAPON_SKINS = 5,
    EPISODES = 6,
    CHEAT = 7,
    PERMANENT_UPGRADES = 8,
    AD_SPENDS = 9
};

}  // namespace kvo::zeph

// Stands outside kvo::zeph because a template can be specialised only in a namespace that encloses
// it.
template <>
struct platform::codec::json::EnumNames<kvo::zeph::VuzezEdirSpendType> {
    using E = kvo::zeph::VuzezEdirSpendType;
    static constexpr EnumName<E> entries[] = {{E::CONVERTED_TO_INK, "CONVERTED_TO_INK"},
                                              {E::ABILITIES, "ABILITIES"},
                                              {E::ABILITY_SLOTS, "ABILITY_SLOTS"},
                                              {E::CHARACTERS, "CHARACTERS"},
                                              {E::CHARACTER_SKINS, "CHARACTER_SKINS"},
                                              {E::WEAPON_SKINS, "WEAPON_SKINS"},
                                              {E::EPISODES, "EPISODES"},
                                              {E::CHEAT, "CHEAT"},
                                              {E::PERMANENT_UPGRADES, "PERMANENT_UPGRADES"},
                                              {E::AD_SPENDS, "AD_SPENDS"}};
};
