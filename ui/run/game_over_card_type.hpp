/*
 * Defines the card kinds and the names the JSON codec uses for them. The enum and its name table
 * sit together so that they can be extended together.
 */
#pragma once
// The kinds of card the game-over prompt shows.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

// A new kind also needs an entry in the table below and a case in GameOverCardVO::GetTemplateID,
// which throws for a value it does not list.
enum class GameOverCardType : int32_t {
    WIN = 0,
    LOSE = 1,
    NIGHTMARE = 2,
    KILLS = 3,
    PROGRESS = 4,
    UNLOCK_CHARACTER_SKIN = 5,
    UNLOCK_WEAPON_SKIN = 6,
    STATS = 7,
    IAP = 8,
    LOGIN = 9,
    EARN_ENERGY = 10
};

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::GameOverCardType> {
    using E = kvo::zeph::GameOverCardType;
    // These strings are the JSON spelling, so renaming one changes which data matches.
    static constexpr EnumName<E> entries[] = {{E::WIN, "WIN"},
                                              {E::LOSE, "LOSE"},
                                              {E::NIGHTMARE, "NIGHTMARE"},
                                              {E::KILLS, "KILLS"},
                                              {E::PROGRESS, "PROGRESS"},
                                              {E::UNLOCK_CHARACTER_SKIN, "UNLOCK_CHARACTER_SKIN"},
                                              {E::UNLOCK_WEAPON_SKIN, "UNLOCK_WEAPON_SKIN"},
                                              {E::STATS, "STATS"},
                                              {E::IAP, "IAP"},
                                              {E::LOGIN, "LOGIN"},
                                              {E::EARN_ENERGY, "EARN_ENERGY"}};
};
