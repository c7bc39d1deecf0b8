#include "app/debug/fade_out_on_enable.hpp"

#include "platform/core/time.hpp"

namespace kvo::zeph {

void FadeOutOnEnable::FadeOut() {
    if (canvasGroup) canvasGroup->setAlpha(1.0f);
}

void FadeOutOnEnable::onUpdate() {
    platform::ui::CanvasGroup* group = canvasGroup.get();
    if (!group || group->alpha() <= 0.0f) return;
    // A fade time of zero or less hides the group at once.
    if (fadeTime <= 0.0f) {
        group->setAlpha(0.0f);
        return;
    }
    group->setAlpha(group->alpha() - platform::Time::delta() / fadeTime);
}

}  // namespace kvo::zeph
