#pragma once
// A lane and a height (ground or air) that a minion occupies.
#include <cstdint>

namespace kvo::zeph {

enum class LaneTarget : int32_t {
    NONE = 0,
    LEFT_GROUND = 1,
    MIDDLE_GROUND = 2,
    RIGHT_GROUND = 3,
    LEFT_AIR = 4,
    MIDDLE_AIR = 5,
    RIGHT_AIR = 6
};

}  // namespace kvo::zeph
