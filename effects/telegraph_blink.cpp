/*
 * Holds the stateless helpers of the telegraph markers: the caller owns the alpha, countdown and
 * blink flag and passes them in. Build animates the alpha, StepBlink flips the flag and ApplyColor
 * combines the two.
 */
#include "effects/telegraph_blink.hpp"

#include <algorithm>
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/tween.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

bool TelegraphBlink::CheckDuration(float duration) {
    // Written as a positive test so that NaN is rejected too.
    if (duration > 0.0f) return true;
    platform::log::error(MISSING_DURATION_ERROR + std::to_string(duration));
    return false;
}

float TelegraphBlink::ClampThreshold(float relativeThreshold) {
    return std::clamp(relativeThreshold, 0.0f, 1.0f);
}

void TelegraphBlink::StepBlink(float deltaTime, float interval, float& nextBlink, bool& isBlinkOn) {
    nextBlink -= deltaTime;
    if (nextBlink <= 0.0f) {
        // The countdown restarts in full and drops any overshoot, so one call toggles at most
        // once: an interval of 0.05 and a step of 0.12 give one toggle.
        nextBlink = interval;
        isBlinkOn = !isBlinkOn;
    }
}

void TelegraphBlink::ApplyColor(platform::render::SpriteRenderer* target, float alpha, bool isBlinkOn) {
    if (target)
        target->setColor(
            platform::Color::white.withAlpha(alpha * (isBlinkOn ? 1.0f : BLINK_ALPHA_MULTIPLIER)));
}

platform::tween::Sequence TelegraphBlink::Build(const platform::Trackable* owner,
                                                platform::render::SpriteRenderer* target, float& alpha,
                                                float threshold, float scaleEnd, float duration,
                                                std::function<void()> onDone) {
    using platform::tween::Ease;
    platform::tween::Sequence sequence = platform::tween::sequence();
    sequence.target(owner);
    if (target)
        sequence.append(platform::tween::localScale(&target->object().transform(), scaleEnd, threshold)
                            .ease(Ease::Linear));
    // The tween keeps this address, so the caller's alpha must outlive the sequence or the
    // sequence must be disposed first.
    float* value = &alpha;
    sequence.join(
        platform::tween::to([value] { return *value; }, [value](float a) { *value = a; }, 1.0f, threshold)
            .ease(Ease::Linear));
    // Placed at an absolute time, so onDone waits for the full duration even though the tweens end
    // at the threshold.
    sequence.insertCallback(duration, std::move(onDone));
    DeltaTimeManager::RegisterSequence(sequence);
    return sequence;
}

}  // namespace kvo::zeph
