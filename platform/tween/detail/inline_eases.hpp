#pragma once
// The eases that tweens take inline (bobbing tweens, the default ease), shared with the ease table.
#include <cmath>

namespace platform::tween::detail {

// Each at t in 0..1.
inline float inOutSine(float t) {
    return -0.5f * (std::cos(3.14159265358979323846f * t) - 1.0f);
}
inline float inQuad(float t) {
    return t * t;
}
inline float outQuad(float t) {
    return -t * (t - 2.0f);
}

}  // namespace platform::tween::detail
