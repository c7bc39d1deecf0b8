/*
 * Builds the shared movements of the reward cards as handles, sequences and tweens that the
 * callers hold and end. The spinner hangs a callback on an update handle, while the pulse and the
 * fade are tied to an owner and told to ignore the time scale, so a paused game does not freeze
 * them. A pulse never finishes by itself and has to be ended through KillPulse.
 */
#include "ui/store/reward_card_motion.hpp"

#include "framework/delayed/update_handle.hpp"
#include "platform/core/object.hpp"
#include "platform/core/time.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/tweens.hpp"

namespace kvo::zeph {

using platform::tween::Ease;

std::shared_ptr<velmo::UpdateHandle> RewardCardMotion::CreateSpinner(platform::Ref<platform::Object> rays,
                                                                     float degreesPerSecond) {
    std::shared_ptr<velmo::UpdateHandle> handle = velmo::UpdateHandle::Create(SPINNER_HANDLE_ID);
    // The weak-style lookup through the Ref runs on every update, so once the object is gone the
    // callback does nothing. At 90 degrees per second, a 0.02 s frame adds 1.8 degrees.
    handle->OnUpdate.add([rays, degreesPerSecond] {
        if (platform::Object* object = rays.get()) {
            platform::Transform& transform = object->transform();
            platform::Vec3 euler = transform.localEulerAngles();
            euler.z += degreesPerSecond * platform::Time::unscaledDelta();
            transform.setLocalEulerAngles(euler);
        }
    });
    return handle;
}

platform::tween::Sequence RewardCardMotion::Pulse(const platform::Trackable* owner,
                                                  platform::Transform* target, float outScale, float inScale,
                                                  float duration) {
    platform::tween::Sequence pulse =
        platform::tween::sequence().target(owner).update(platform::tween::UpdateType::Normal, true);
    // With no target the caller still gets a sequence it can kill, just one without steps.
    if (!target) return pulse;
    pulse.append(platform::tween::localScale(target, outScale, duration).ease(Ease::OutQuad))
        .append(platform::tween::localScale(target, inScale, 1.0f).ease(Ease::InOutQuad))
        .append(platform::tween::localScale(target, 1.0f, duration).ease(Ease::InQuad))
        .loops(-1, platform::tween::LoopType::Restart);
    return pulse;
}

void RewardCardMotion::KillPulse(platform::tween::Sequence& pulse, platform::Transform* target) {
    // The kill comes before the scale is reset, otherwise a running step could overwrite it.
    pulse.kill();
    pulse = platform::tween::Sequence();
    if (target) target->setLocalScale(platform::Vec3(1.0f, 1.0f, 1.0f));
}

platform::tween::Tween RewardCardMotion::Fade(const platform::Trackable* owner,
                                              platform::ui::CanvasGroup* group, float alpha,
                                              std::function<void()> onComplete) {
    if (!group) {
        // A missing group completes at once, inside this call, so a flow chained on onComplete
        // still moves on.
        if (onComplete) onComplete();
        return platform::tween::Tween();
    }
    return platform::ui::tweenAlpha(group, alpha, PANEL_FADE_DURATION)
        .ease(Ease::InOutQuad)
        .target(owner)
        .update(platform::tween::UpdateType::Normal, true)
        .onComplete([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        });
}

}  // namespace kvo::zeph
