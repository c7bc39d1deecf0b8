/*
 * The stored setting decides which button is visible: a tap writes the new state, queues the save
 * and then redraws from the setting, not from the tap. Each handler assigns a fixed value, because
 * the button that was tapped already tells the current state.
 */
#include "ui/widgets/hand_button.hpp"

#include "app/audio_group.hpp"
#include "app/local_settings.hpp"
#include "app/zeph_application.hpp"
#include "platform/core/random.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/tween_system.hpp"
#include "player/persistence/save_manager.hpp"

namespace kvo::zeph {

void HandButton::onCreate() {
    VBehaviour::onCreate();
    if (OpenHandButton) OpenHandButton->onClick.add(this, &HandButton::HandleOnOpenHandTapped);
    if (ClosedHandButton) ClosedHandButton->onClick.add(this, &HandButton::HandleOnClosedHandTapped);
    UpdateVisuals();
}

void HandButton::UpdateVisuals() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    // Without the application or its settings both buttons stay as they are.
    if (!app || !app->LocalSettings()) return;
    const bool isOpen = app->LocalSettings()->IsHandOpen;
    if (isOpen) {
        if (OpenHandButton) OpenHandButton->object().setActive(true);
        if (ClosedHandButton) ClosedHandButton->object().setActive(false);
    } else {
        if (OpenHandButton) OpenHandButton->object().setActive(false);
        if (ClosedHandButton) ClosedHandButton->object().setActive(true);
    }
}

void HandButton::HandleOnOpenHandTapped() {
    SetHandOpen(false);
}

void HandButton::HandleOnClosedHandTapped() {
    SetHandOpen(true);
}

void HandButton::SetHandOpen(bool isOpen) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->LocalSettings()) return;
    // Written before UpdateVisuals, which reads it back; without a save manager the switch still
    // flips, but no save is queued.
    app->LocalSettings()->IsHandOpen = isOpen;
    if (app->m_SaveManager) app->m_SaveManager->QueueSettingsLocalSave();
    UpdateVisuals();
    TriggerResponse();
}

void HandButton::TriggerResponse() {
    // For values spread evenly from 0 to 1, about one tap in twenty gets through: 0.03 responds,
    // 0.05 does not.
    if (platform::random().value() >= RESPONSE_CHANCE) return;
    if (ZEPHApplication* app = ZEPHApplication::Instance())
        app->PlayAudioCueOneShot(RESPONSE_SFX, AudioGroup::UI, 1.0f);
    platform::tween::shakePosition(&transform(), 1.0f, 3.0f, 10, 90.0f, true);
    OnResponseTriggered.invoke();
}

void HandButton::DisposeSelf() {
    if (OpenHandButton) OpenHandButton->onClick.remove(this, &HandButton::HandleOnOpenHandTapped);
    if (ClosedHandButton) ClosedHandButton->onClick.remove(this, &HandButton::HandleOnClosedHandTapped);
    // A shake may still be running on this transform and must not go on moving it after disposal.
    platform::tween::killTarget(&transform());
    VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
