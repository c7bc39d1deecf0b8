#pragma once
// Settings shared by tweens and sequences: loop types, update phases, rotation modes, defaults.
#include <cstdint>

#include "platform/tween/ease.hpp"

namespace platform::tween {

enum class LoopType : std::uint8_t {
    Restart,      // each loop starts again from the start value
    Yoyo,         // odd loops run backwards
    Incremental,  // each loop continues from where the previous one ended
};

// Which frame phase advances a tween.
enum class UpdateType : std::uint8_t {
    Normal,  // after the update hooks
    Late,    // after the late-update hooks
    Fixed,   // inside each fixed step, after the fixed-update hooks
};

enum class RotateMode : std::uint8_t {
    Shortest,   // each Euler angle takes the shorter way to its end (relative tweens never shorten)
    Beyond360,  // Euler angles go straight from start to end, full turns included
    AddLocal,   // the value is a turn added about the start rotation's own axes
};

// What new tweens start with. Sequences run their timeline linearly unless they are eased.
struct Defaults {
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    float period = 0.0f;
    bool killOnComplete = true;
};

inline constexpr int kInfiniteLoops = -1;

}  // namespace platform::tween
