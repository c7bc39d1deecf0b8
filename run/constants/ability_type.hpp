#pragma once
// The abilities of the loadout.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class AbilityType : int32_t { MAGNET = 0, SHIELD = 1, BOMB = 2, DAZE = 3, FORTUNE = 4, HEAL = 5 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::AbilityType> {
    using E = kvo::zeph::AbilityType;
    static constexpr EnumName<E> entries[] = {{E::MAGNET, "MAGNET"},   {E::SHIELD, "SHIELD"},
                                              {E::BOMB, "BOMB"},       {E::DAZE, "DAZE"},
                                              {E::FORTUNE, "FORTUNE"}, {E::HEAL, "HEAL"}};
};
