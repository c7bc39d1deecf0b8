#pragma once
// The obstacle phases a boss may leave play for.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class ObstacleModeType : int32_t {
    WALKERS = 0,
    JUMPERS = 1,
    FLYERS_SIMPLE = 2,
    FLYERS = 3,
    THE_FLOOR_IS_LAVA = 4,
    NIGHTMARE_WALKERS = 5,
    NIGHTMARE_JUMPERS = 6,
    NIGHTMARE_FLYERS = 7,
    NIGHTMARE_THE_FLOOR_IS_LAVA = 8
};

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::ObstacleModeType> {
    using E = kvo::zeph::ObstacleModeType;
    static constexpr EnumName<E> entries[] = {
        {E::WALKERS, "WALKERS"},
        {E::JUMPERS, "JUMPERS"},
        {E::FLYERS_SIMPLE, "FLYERS_SIMPLE"},
        {E::FLYERS, "FLYERS"},
        {E::THE_FLOOR_IS_LAVA, "THE_FLOOR_IS_LAVA"},
        {E::NIGHTMARE_WALKERS, "NIGHTMARE_WALKERS"},
        {E::NIGHTMARE_JUMPERS, "NIGHTMARE_JUMPERS"},
        {E::NIGHTMARE_FLYERS, "NIGHTMARE_FLYERS"},
        {E::NIGHTMARE_THE_FLOOR_IS_LAVA, "NIGHTMARE_THE_FLOOR_IS_LAVA"}};
};
