/*
 * Builds the endless tweens of an obstacle's idle movement. Begin tilts the parent and draws the
 * times, which the caller passes on to Poke. The sequences loop without end, so the caller keeps
 * them and hands them to Kill when the motion should stop.
 */
#include "actors/obstacle_idle_motion.hpp"

#include "platform/core/random.hpp"
#include "platform/tween/transform_tweens.hpp"

namespace kvo::zeph {

ObstacleIdleMotion::Timing ObstacleIdleMotion::Begin(platform::Transform& transform) {
    // The tilt goes on the parent, so the poke and the turn, being local to the child, follow the
    // tilted axis.
    if (platform::Transform* parent = transform.parent()) {
        const float x = platform::random().range(-MAX_TILT, MAX_TILT);
        const float z = platform::random().range(-MAX_TILT, MAX_TILT);
        parent->setLocalEulerAngles(platform::Vec3(x, 0.0f, z));
    }
    Timing timing;
    timing.Up = platform::random().range(MIN_UP_TIME, MAX_UP_TIME);
    timing.Down = platform::random().range(MIN_DOWN_TIME, MAX_DOWN_TIME);
    return timing;
}

platform::tween::Sequence ObstacleIdleMotion::Poke(platform::Transform& transform, Timing timing) {
    platform::tween::Sequence sequence = platform::tween::sequence();
    // The two relative moves, +0.3 and -0.3, cancel out, so repeating them causes no drift. One
    // cycle takes 0.65 to 1.05 s.
    sequence.append(platform::tween::localMoveY(&transform, POKE_HEIGHT, timing.Up)
                        .relative()
                        .ease(platform::tween::Ease::InCubic));
    sequence.append(platform::tween::localMoveY(&transform, -POKE_HEIGHT, timing.Down)
                        .relative()
                        .ease(platform::tween::Ease::Linear));
    sequence.loops(-1).target(&transform);
    return sequence;
}

platform::tween::Sequence ObstacleIdleMotion::Rotate(platform::Transform& transform) {
    platform::tween::Sequence sequence = platform::tween::sequence();
    // A tween inside a sequence loops once; the sequence repeats it.
    sequence.append(platform::tween::localRotate(&transform, platform::Vec3(0.0f, 360.0f, 0.0f), ROTATE_TIME,
                                                 platform::tween::RotateMode::Beyond360)
                        .relative());
    sequence.loops(-1).target(&transform);
    return sequence;
}

void ObstacleIdleMotion::Kill(platform::tween::Sequence& sequence) {
    if (sequence.isActive()) sequence.kill();
    // Emptying the handle lets Kill be called again without harm.
    sequence = {};
}

}  // namespace kvo::zeph
