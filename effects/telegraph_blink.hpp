#pragma once
// The timing the two telegraph markers share: the threshold and blink set-up of Play, the blink
// countdown after the threshold and the marker's colour.
#include <memory>

#include "platform/core/event.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class TelegraphBlink {
public:
    static constexpr float BLINK_ALPHA_MULTIPLIER = 0.25f;
    static constexpr float BLINK_TIME_RELATIVE_INTERVAL = 0.025f;
    static constexpr const char* MISSING_DURATION_ERROR =
        "Telegraph duration must be set before Play can be called! Current duration: ";

    // Logs the error and says false for a duration of 0 or less.
    static bool CheckDuration(float duration);
    // Clamped to 0..1.
    static float ClampThreshold(float relativeThreshold);
    // Counts the step down and toggles the blink whenever the countdown runs out.
    static void StepBlink(float deltaTime, float interval, float& nextBlink, bool& isBlinkOn);
    static void ApplyColor(platform::render::SpriteRenderer* target, float alpha, bool isBlinkOn);
    // Scales the target to scaleEnd and the alpha to 1 over the threshold (linear), then calls
    // onDone at the duration; registered with the run's time modifier.
    static platform::tween::Sequence Build(const platform::Trackable* owner,
                                           platform::render::SpriteRenderer* target, float& alpha,
                                           float threshold, float scaleEnd, float duration,
                                           std::function<void()> onDone);
};

}  // namespace kvo::zeph
