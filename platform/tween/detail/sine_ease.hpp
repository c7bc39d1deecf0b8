#pragma once
// InOutSine, for the ease table and for the tweens that take it inline (most bobbing tweens).
#include <cmath>

namespace platform::tween::detail {

// At t in 0..1.
inline float inOutSine(float t) {
    return -0.5f * (std::cos(3.14159265358979323846f * t) - 1.0f);
}

}  // namespace platform::tween::detail
