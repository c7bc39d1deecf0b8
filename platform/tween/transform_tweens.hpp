#pragma once
// Transform shortcuts. Each sets the transform as the tween's target, so the tween dies silently
// with its object. A null or destroyed transform makes no tween (an empty handle) and logs a
// warning.
#include "platform/core/transform.hpp"
#include "platform/tween/tween.hpp"

namespace platform::tween {

Tween localMove(Transform* transform, Vec3 end, float duration);
Tween localMoveX(Transform* transform, float end, float duration);
Tween localMoveY(Transform* transform, float end, float duration);
Tween localMoveZ(Transform* transform, float end, float duration);
// World position.
Tween move(Transform* transform, Vec3 end, float duration);
Tween moveX(Transform* transform, float end, float duration);
Tween moveY(Transform* transform, float end, float duration);
Tween moveZ(Transform* transform, float end, float duration);

Tween localScale(Transform* transform, Vec3 end, float duration);
Tween localScale(Transform* transform, float uniformEnd, float duration);

// To the Euler angles `end` (degrees); with AddLocal, `end` is the turn added about the start
// rotation's own axes.
Tween localRotate(Transform* transform, Vec3 end, float duration, RotateMode mode = RotateMode::Shortest);
Tween rotate(Transform* transform, Vec3 end, float duration, RotateMode mode = RotateMode::Shortest);

// Punches swing out by `punch` and back, `vibrato` swings a second, the back swings scaled by
// `elasticity` (0..1), shrinking to rest where they started. Shakes jump about within `strength`
// per axis, `vibrato` jumps a second, each heading turned by up to `randomness` degrees (0..180)
// from the opposite of the last, shrinking when `fadeOut`; their directions are drawn from the
// engine random when the shake starts. Both run linearly unless eased, each step between two
// points eased in and out, and end exactly at the start value. Rotations are in degrees about
// the local axes.
Tween punchPosition(Transform* transform, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween punchScale(Transform* transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween punchRotation(Transform* transform, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween shakePosition(Transform* transform, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween shakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween shakeScale(Transform* transform, float duration, Vec3 strength, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);
Tween shakeScale(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);
Tween shakeRotation(Transform* transform, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween shakeRotation(Transform* transform, float duration, float strength = 90.0f, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);

}  // namespace platform::tween
