#pragma once
// The motions the reward cards share: rays spinning on their own update handle, an endless pulse
// of the reward item and the panels' one-second fades. Everything runs on real time.
#include <functional>
#include <memory>

#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/tween/tween.hpp"

namespace platform {
class Object;
class Trackable;
class Transform;
}  // namespace platform
namespace platform::ui {
class CanvasGroup;
}
namespace velmo {
class UpdateHandle;
}

namespace kvo::zeph {

class RewardCardMotion {
public:
    RewardCardMotion() = delete;

    static constexpr float PANEL_FADE_DURATION = 1.0f;
    static constexpr const char* SPINNER_HANDLE_ID = "SpinningRays";

    // A handle that turns the rays about their z axis by degreesPerSecond every frame.
    static std::shared_ptr<velmo::UpdateHandle> CreateSpinner(platform::Ref<platform::Object> rays,
                                                              float degreesPerSecond);
    // Out to outScale over duration (out-quad), to inScale over 1 s (in-out-quad), back to 1 over
    // duration (in-quad), for ever.
    static platform::tween::Sequence Pulse(const platform::Trackable* owner, platform::Transform* target,
                                           float outScale, float inScale, float duration);
    // Kills the pulse and puts the target back to scale 1.
    static void KillPulse(platform::tween::Sequence& pulse, platform::Transform* target);
    // The group's alpha to `alpha` over PANEL_FADE_DURATION (in-out-quad), then onComplete.
    static platform::tween::Tween Fade(const platform::Trackable* owner, platform::ui::CanvasGroup* group,
                                       float alpha, std::function<void()> onComplete = {});
};

}  // namespace kvo::zeph
