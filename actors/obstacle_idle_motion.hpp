#pragma once
// The idle motions the world obstacle visuals share. They run on engine time, so they keep moving
// while the run is paused.
#include "platform/core/transform.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class ObstacleIdleMotion {
public:
    static constexpr float MAX_TILT = 10.0f;
    static constexpr float MIN_UP_TIME = 0.15f;
    static constexpr float MAX_UP_TIME = 0.25f;
    static constexpr float MIN_DOWN_TIME = 0.5f;
    static constexpr float MAX_DOWN_TIME = 0.8f;
    static constexpr float POKE_HEIGHT = 0.3f;
    static constexpr float ROTATE_TIME = 8.0f;

    struct Timing {
        float Up = 0.0f;
        float Down = 0.0f;
    };

    // Tilts the parent (if any) about x and z, then draws the poke's up and down times.
    static Timing Begin(platform::Transform& transform);
    // Up by POKE_HEIGHT in the up time, down again in the down time, without end.
    static platform::tween::Sequence Poke(platform::Transform& transform, Timing timing);
    // One full turn about the up axis every ROTATE_TIME seconds, without end.
    static platform::tween::Sequence Rotate(platform::Transform& transform);
    static void Kill(platform::tween::Sequence& sequence);

    ObstacleIdleMotion() = delete;
};

}  // namespace kvo::zeph
