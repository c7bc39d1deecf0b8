#pragma once
// The pose of a virtual Z on the track: position, forward direction, right and up axes.
#include "platform/math/math_util.hpp"
#include "platform/math/vector.hpp"

namespace kvo::zeph {

struct OrientationStruct {
    platform::Vec3 Position{0.0f};
    platform::Vec3 Direction{0.0f};
    platform::Vec3 Right{0.0f};
    platform::Vec3 Up{0.0f};

    // Right = Direction × up, Up = Right × Direction; Position and Direction stay.
    void BuildFromPositionAndDirection(platform::Vec3 up) {
        Right = platform::cross(Direction, up);
        Up = platform::cross(Right, Direction);
    }
};

}  // namespace kvo::zeph
