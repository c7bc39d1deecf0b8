/*
 * Hooks a handler to the toggle's own value event at start and unhooks it at destruction; a change
 * to on reaches the handler but makes no sound.
 */
#include "ui/widgets/sfx_toggle.hpp"

#include "app/audio_group.hpp"
#include "app/zeph_application.hpp"

namespace kvo::zeph {

void SFXToggle::onStart() {
    Toggle::onStart();
    if (PlayClickSFX) onValueChanged.add(this, &SFXToggle::HandleOnUIClickSFX);
}

void SFXToggle::onDestroy() {
    Toggle::onDestroy();
    // Not tied to PlayClickSFX, which may have changed since onStart.
    onValueChanged.remove(this, &SFXToggle::HandleOnUIClickSFX);
}

void SFXToggle::HandleOnUIClickSFX(bool isOn) {
    if (isOn) return;
    if (ZEPHApplication* app = ZEPHApplication::Instance())
        app->PlayAudioCueOneShot(CLICK_SFX, AudioGroup::UI, 1.0f);
}

}  // namespace kvo::zeph
