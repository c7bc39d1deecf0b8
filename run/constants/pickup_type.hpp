#pragma once
// What a pickup gives.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class PickupType : int32_t { VUZEZ_EDIR = 0, WEAPON = 1, HEALTH = 2, ENERGY = 3, WEAPON_UNLOCK = 4 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::PickupType> {
    using E = kvo::zeph::PickupType;
    static constexpr EnumName<E> entries[] = {{E::VUZEZ_EDIR, "VUZEZ_EDIR"},
                                              {E::WEAPON, "WEAPON"},
                                              {E::HEALTH, "HEALTH"},
                                              {E::ENERGY, "ENERGY"},
                                              {E::WEAPON_UNLOCK, "WEAPON_UNLOCK"}};
};
