#pragma once
// Easing functions: map the normalised time of a tween (0..1) to its progress.
#include <cstdint>

namespace platform::tween {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

// The default overshoot of the Back family (InOutBack scales it by 1.525), also the default
// amplitude of the Elastic family.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Progress at normalised time t (clamped to 0..1). Every ease gives 0 at t = 0 and 1 at t = 1,
// except the Flash family with an even number of half-cycles, which ends back at 0.
//
// - Back: `overshoot` is the overshoot.
// - Elastic: `overshoot` is the amplitude (below 1 counts as 1) and `period` the period as a
//   fraction of the duration (0 picks 0.3, or 0.45 for InOutElastic).
// - Flash: a triangle wave of `overshoot` half-cycles (below 1 counts as 1) whose height is
//   1 − p·t for p ≥ 0 and 1 − |p|·(1 − t) for p < 0, p = `period` clamped to [−1, 1]. Flash
//   moves linearly inside each half-cycle; InFlash, OutFlash and InOutFlash ease each half-cycle
//   with a quadratic in, out or in-out.
float evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.0f);

// t clamped to 0..1 (NaN gives 0): every ease's input, and Linear's result.
inline float clampEaseTime(float t) {
    if (!(t > 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    return t;
}

// The name of the ease ("OutQuad"), for messages and tests.
const char* easeName(Ease ease);

}  // namespace platform::tween
