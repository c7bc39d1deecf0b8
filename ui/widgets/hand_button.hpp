#pragma once
// A two-state switch between an open-hand and a closed-hand button, showing the local setting
// IsHandOpen. Every tap flips the setting and queues a settings save; now and then a tap also
// plays a sound, shakes the switch and raises OnResponseTriggered.
#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/ui_event.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class HandButton : public velmo::VBehaviour {
public:
    static constexpr const char* RESPONSE_SFX = "Upgrade.asset";
    // The share of taps that trigger the response.
    static constexpr float RESPONSE_CHANCE = 0.05f;

    // Set in the template.
    platform::Ref<SFXButton> OpenHandButton;
    platform::Ref<SFXButton> ClosedHandButton;
    // Listeners are bound in the template; none means the response only sounds and shakes.
    platform::ui::UIEvent<> OnResponseTriggered;

    void onCreate() override;
    void UpdateVisuals();

protected:
    void DisposeSelf() override;

private:
    void HandleOnOpenHandTapped();
    void HandleOnClosedHandTapped();
    void SetHandOpen(bool isOpen);
    void TriggerResponse();
};

}  // namespace kvo::zeph
