/*
 * Gives each source of Vuzez Edir income a fixed number and pairs that number with a text name for
 * the JSON code. The table does not derive from the enum, so a new member needs its own row there
 * as well.
 */
#pragma once
// Why Vuzez Edir was earned; statistics and tracking use the member names.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

// The values are written out, so reordering the lines changes no number. Zero is
// CONVERTED_FROM_INK, so a value-initialised variable reads as a real source rather than as none.
enum class VuzezEdirEarnType : int32_t {
    CONVERTED_FROM_INK = 0,
    COLLECTION = 1,
    ENEMIES = 2,
    GOALS = 3,
    NIGHTMARE_BONUS = 4,
    DAILY_REWARD = 5,
    IAP = 6,
    MERCH = 7,
    MERCH_CODE = 8,
    ADS = 9,
    OFFERWALL = 10,
    CHEAT = 11,
    SERVER = 12,
    SOCIAL = 13,
    FREEGIFT = 14
};

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::VuzezEdirEarnType> {
    using E = kvo::zeph::VuzezEdirEarnType;
    // UserStats keys its earned totals by member name, so a changed spelling here would no longer
    // match totals stored under the old one.
    static constexpr EnumName<E> entries[] = {{E::CONVERTED_FROM_INK, "CONVERTED_FROM_INK"},
                                              {E::COLLECTION, "COLLECTION"},
                                              {E::ENEMIES, "ENEMIES"},
                                              {E::GOALS, "GOALS"},
                                              {E::NIGHTMARE_BONUS, "NIGHTMARE_BONUS"},
                                              {E::DAILY_REWARD, "DAILY_REWARD"},
                                              {E::IAP, "IAP"},
                                              {E::MERCH, "MERCH"},
                                              {E::MERCH_CODE, "MERCH_CODE"},
                                              {E::ADS, "ADS"},
                                              {E::OFFERWALL, "OFFERWALL"},
                                              {E::CHEAT, "CHEAT"},
                                              {E::SERVER, "SERVER"},
                                              {E::SOCIAL, "SOCIAL"},
                                              {E::FREEGIFT, "FREEGIFT"}};
};
