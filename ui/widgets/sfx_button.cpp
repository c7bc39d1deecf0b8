/*
 * Attaches its own listener to the button's click event, so tracking and sound work alongside
 * whatever other listeners the owner adds. The same class filters visual state changes before the
 * base button applies them.
 */
#include "ui/widgets/sfx_button.hpp"

#include "app/audio_group.hpp"
#include "app/zeph_application.hpp"
#include "platform/core/object.hpp"
#include "player/analytics/tracking_manager.hpp"

namespace kvo::zeph {

std::string SFXButton::ButtonText() const {
    return ButtonTextLabel ? ButtonTextLabel->text() : std::string();
}

void SFXButton::SetButtonText(const std::string& text) {
    if (ButtonTextLabel) ButtonTextLabel->setText(text);
}

void SFXButton::onCreate() {
    Button::onCreate();
    onClick.add(this, &SFXButton::HandleOnUIClickSFX);
}

void SFXButton::onDestroy() {
    Button::onDestroy();
    onClick.remove(this, &SFXButton::HandleOnUIClickSFX);
}

void SFXButton::onVisualState(platform::ui::VisualState state, bool instant) {
    // Only an enclosing canvas group blocks interaction: keep the current look.
    if (state == platform::ui::VisualState::Disabled && interactable()) return;
    // Recorded only for states that pass the check, so the accessor names the look applied rather
    // than the last one requested.
    m_AppliedVisualState = state;
    Button::onVisualState(state, instant);
}

void SFXButton::HandleOnUIClickSFX() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) return;
    if (app->m_TrackingManager && app->m_TrackingManager->IsInitialized()) {
        // A button at the root has no parent and reports an empty parent name.
        platform::Transform* parent = object().transform().parent();
        app->m_TrackingManager->TrackUIInteraction(object().name(), parent ? parent->object().name() : "",
                                                   UI_TYPE);
    }
    // Independent of tracking: the sound also plays before tracking is initialised, and a click on
    // a blocked button is tracked but silent.
    if (PlayClickSFX && isInteractable()) app->PlayAudioCueOneShot(CLICK_SFX, AudioGroup::UI, 1.0f);
}

}  // namespace kvo::zeph
