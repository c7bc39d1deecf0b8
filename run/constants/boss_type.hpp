#pragma once
// The bosses, one per world.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class BossType : int32_t { TREASURE_CHEST = 0, TAXI_CAB = 1, SOUP_CAN = 2, INKWELL = 3 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::BossType> {
    using E = kvo::zeph::BossType;
    static constexpr EnumName<E> entries[] = {{E::TREASURE_CHEST, "TREASURE_CHEST"},
                                              {E::TAXI_CAB, "TAXI_CAB"},
                                              {E::SOUP_CAN, "SOUP_CAN"},
                                              {E::INKWELL, "INKWELL"}};
};
