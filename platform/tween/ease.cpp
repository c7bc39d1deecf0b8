/*
 * Maps tween time to eased progress. evaluate clamps the time, then computes simple curves in
 * place and sends the bounce, elastic and flash families to helpers. The two tuning arguments
 * change meaning with the family: Back reads overshoot as its pull, the elastic curves take
 * amplitude and period, and the flash curves take a half-cycle count and a fade. Results may leave
 * 0..1, and flash curves need not end at 1.
 */
#include "platform/tween/ease.hpp"

#include <cmath>

#include "platform/tween/detail/inline_eases.hpp"

namespace platform::tween {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four pieces of one parabola. 7.5625 is 2.75 squared, so the first piece reaches 1 at t = 1/2.75.
// Each later piece is centred on its own low point and returns to 1 at both edges: the second dips
// to 0.75 at t = 1.5/2.75.
float outBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// outBounce turned round in both time and value, so the small bounces come first.
float inBounce(float t) {
    return 1.0f - outBounce(1.0f - t);
}

// Phase shift of the elastic wave for amplitude a and period p; a below 1 becomes 1.
float elasticShift(float& a, float p) {
    // Raising a keeps 1/a within the range of asin. It is a reference because the caller must
    // scale its wave by the same raised value. The result p / 4 is what the general formula gives
    // for a = 1.
    if (a < 1.0f) {
        a = 1.0f;
        return p / 4.0f;
    }
    return p / kTwoPi * std::asin(1.0f / a);
}

float inElastic(float t, float a, float p) {
    // The exact ends are returned directly because the wave alone misses them: at t = 0 its factor
    // is still 2^-10, not zero.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // A zero period selects the default and would otherwise be a divisor.
    if (p == 0.0f) p = 0.3f;
    const float s = elasticShift(a, p);
    t -= 1.0f;
    return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / p));
}

float outElastic(float t, float a, float p) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (p == 0.0f) p = 0.3f;
    const float s = elasticShift(a, p);
    // The shift makes the sine -1/a at t = 0, so the curve starts at a * (-1/a) + 1 = 0 whatever
    // the amplitude.
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

float inOutElastic(float t, float a, float p) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (p == 0.0f) p = 0.45f;
    const float s = elasticShift(a, p);
    // Time now runs from -1 to 1, growing wave first and decaying wave second. Both halves give
    // 0.5 at the middle.
    t = t * 2.0f - 1.0f;
    if (t < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / p));
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1.0f;
}

float inOutQuad(float t) {
    if (t < 0.5f) return 2.0f * t * t;
    // For t = 0.75 this gives 0.5, and the result is 0.875.
    t = t * 2.0f - 1.0f;
    return -0.5f * (t * (t - 2.0f) - 1.0f);
}

// Triangle wave of n half-cycles, each half-cycle shaped by `shape` (0 linear, 1 in, 2 out,
// 3 in-out), under the decaying or growing height given by p.
float flash(float t, float n, float p, int shape) {
    if (t <= 0.0f) return 0.0f;
    // Written as a negation so that NaN also becomes 1.
    if (!(n >= 1.0f)) n = 1.0f;
    // Limiting p to -1..1 keeps the height from going negative.
    if (p > 1.0f) p = 1.0f;
    if (p < -1.0f) p = -1.0f;
    const float x = t * n;
    // Ceil minus one gives each boundary to the half-cycle that ends there. With n = 4 and t =
    // 0.5, x is 2, k is 1 and u is 1, so the wave is at the bottom of its fall.
    float k = std::ceil(x) - 1.0f;  // half-cycle index; x == n lands in the last one
    if (k < 0.0f) k = 0.0f;
    float u = x - k;  // 0 < u <= 1 inside the half-cycle
    switch (shape) {
        case 1:
            u = u * u;
            break;
        case 2:
            u = -u * (u - 2.0f);
            break;
        case 3:
            u = inOutQuad(u);
            break;
        default:
            break;
    }
    // Even half-cycles rise and odd ones fall, so a whole odd n ends on a peak and a whole even n
    // ends at 0.
    const bool rising = std::fmod(k, 2.0f) == 0.0f;
    const float wave = rising ? u : 1.0f - u;
    // A positive p shrinks the height over time and a negative one grows it. At t = 0.25, p = 1
    // gives 0.75 and p = -1 gives 0.25; p = 0 keeps full height.
    const float height = p >= 0.0f ? 1.0f - p * t : 1.0f - (-p) * (1.0f - t);
    return wave * height;
}

}  // namespace

float evaluate(Ease ease, float t, float overshoot, float period) {
    // The cases below rely on this range: beyond 1 the Circ curves would take the root of a
    // negative number.
    t = clampEaseTime(t);
    const float s = overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return detail::inOutSine(t);
        case Ease::InQuad:
            return detail::inQuad(t);
        case Ease::OutQuad:
            return detail::outQuad(t);
        case Ease::InOutQuad:
            return inOutQuad(t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        // The InOut power curves share this form: a scaled power up to the middle, then its mirror
        // with u from -1 to 0. Both sides give 0.5 at t = 0.5.
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * u + 2.0f);
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.0f;
            // An even power loses the sign of u, so it is negated here, unlike in the cubic and
            // quintic cases.
            return -(u * u * u * u - 1.0f);
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return -0.5f * (u * u * u * u - 2.0f);
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * u * u * u + 2.0f);
        }
        case Ease::InExpo:
            // The power gives 2^-10 at t = 0, so the exact zero needs its own case. OutExpo has
            // the same gap at 1, and InOutExpo at both ends.
            return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo: {
            if (t == 0.0f) return 0.0f;
            if (t == 1.0f) return 1.0f;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
        }
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return -0.5f * (std::sqrt(1.0f - 4.0f * t * t) - 1.0f);
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case Ease::InElastic:
            return inElastic(t, s, period);
        case Ease::OutElastic:
            return outElastic(t, s, period);
        case Ease::InOutElastic:
            return inOutElastic(t, s, period);
        case Ease::InBack:
            // Negative while t is below s / (s + 1), which is the pull back. With s = 1 and t =
            // 0.25 the value is -0.03125.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // The enlarged pull applies to both halves and cancels at the middle, where each gives
            // 0.5.
            const float b = s * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * (u * u * ((b + 1.0f) * u - b));
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((b + 1.0f) * u + b) + 2.0f);
        }
        case Ease::InBounce:
            return inBounce(t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            // Each half plays a full bounce at double speed and half height.
            if (t < 0.5f) return inBounce(t * 2.0f) * 0.5f;
            return outBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
        case Ease::Flash:
            return flash(t, overshoot, period, 0);
        case Ease::InFlash:
            return flash(t, overshoot, period, 1);
        case Ease::OutFlash:
            return flash(t, overshoot, period, 2);
        case Ease::InOutFlash:
            return flash(t, overshoot, period, 3);
    }
    // Reached only by a value outside the cases above, which then behaves as linear.
    return t;
}

// Looks the name up by the enum's numeric value, so the table must keep the enum's order and a new
// ease needs its name at the matching place. The strings are static and must not be freed.
const char* easeName(Ease ease) {
    static const char* const names[] = {
        "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
        "InBounce",  "OutBounce",  "InOutBounce", "Flash",        "InFlash",   "OutFlash",   "InOutFlash",
    };
    // As unsigned, a negative value becomes a large one, so the single bound check covers both
    // sides.
    const auto i = static_cast<unsigned>(ease);
    return i < sizeof(names) / sizeof(names[0]) ? names[i] : "?";
}

}  // namespace platform::tween
