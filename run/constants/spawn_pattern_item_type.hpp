#pragma once
// The kind of one cell of a spawn pattern.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class SpawnPatternItemType : int32_t {
    VUZEZ_EDIR = 0,
    OBSTACLE_SMALL = 1,
    OBSTACLE_MEDIUM = 2,
    OBSTACLE_LARGE = 3,
    OBSTACLE_ANY = 4,
    SPECIAL = 5,
    PLATFORM = 6,
    PLATFORM_RAMP = 7,
    DANGER = 8
};

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::SpawnPatternItemType> {
    using E = kvo::zeph::SpawnPatternItemType;
    static constexpr EnumName<E> entries[] = {{E::VUZEZ_EDIR, "VUZEZ_EDIR"},
                                              {E::OBSTACLE_SMALL, "OBSTACLE_SMALL"},
                                              {E::OBSTACLE_MEDIUM, "OBSTACLE_MEDIUM"},
                                              {E::OBSTACLE_LARGE, "OBSTACLE_LARGE"},
                                              {E::OBSTACLE_ANY, "OBSTACLE_ANY"},
                                              {E::SPECIAL, "SPECIAL"},
                                              {E::PLATFORM, "PLATFORM"},
                                              {E::PLATFORM_RAMP, "PLATFORM_RAMP"},
                                              {E::DANGER, "DANGER"}};
};
