/*
 * Pairs each reason for earning Ink with a fixed number and with the text the JSON codec uses for
 * it. The enum and the name table are separate lists kept in step by hand, so a new reason has to
 * be added to both.
 */
#pragma once
// Why Ink was earned; statistics and tracking use the member names.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class InkEarnType : int32_t {
    // The values are written out so that inserting or reordering members does not shift the
    // numbers of the others.
    CONVERTED_FROM_VUZEZ_EDIR = 0,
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
    STARTING_INK = 13
};

}  // namespace kvo::zeph

// The specialisation stands outside kvo::zeph because C++ requires a namespace that encloses the
// primary template's own.
template <>
struct platform::codec::json::EnumNames<kvo::zeph::InkEarnType> {
    using E = kvo::zeph::InkEarnType;
    static constexpr EnumName<E> entries[] = {{E::CONVERTED_FROM_VUZEZ_EDIR, "CONVERTED_FROM_VUZEZ_EDIR"},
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
                                              {E::STARTING_INK, "STARTING_INK"}};
};
