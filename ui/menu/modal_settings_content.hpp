/*
 * Gathers the references through which code reaches the parts of the settings modal, and adds one
 * action that copies the player's id. The class keeps no state besides these references, so what
 * the modal shows is decided by the code that uses them.
 */
#pragma once
// The settings modal's template references.
#include <string>

#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

// A reference may be empty, so test it before use.
class ModalSettingsContent : public AbstractZEPHContent {
public:
    platform::Ref<platform::ui::Text> HeaderText;
    platform::Ref<platform::Object> ModalContainer;
    platform::Ref<SFXButton> CloseButton;
    platform::Ref<SFXButton> SFXToggleButton;
    platform::Ref<SFXButton> MusicToggleButton;
    platform::Ref<SFXButton> HighQualityToggleButton;
    platform::Ref<platform::ui::Text> HighQualityToggleText;
    platform::Ref<SFXButton> ReplayTutorialButton;
    platform::Ref<platform::ui::Text> ReplayTutorialText;
    platform::Ref<SFXButton> CreditsButton;
    platform::Ref<platform::ui::Text> CreditsText;
    platform::Ref<SFXButton> SocialButton;
    platform::Ref<SFXButton> CustomerSupportButton;
    platform::Ref<SFXButton> ChangelogButton;
    platform::Ref<SFXButton> DataPrivacyButton;
    platform::Ref<platform::ui::Text> DataPrivacyLbl;
    platform::Ref<SFXButton> AccountButton;
    platform::Ref<SFXButton> DeleteAccountButton;
    platform::Ref<SFXButton> WipeDataButton;
    platform::Ref<platform::ui::Text> AccountText;
    platform::Ref<platform::ui::Text> PlayFabIDText;
    platform::Ref<platform::ui::Text> DeviceIDText;
    platform::Ref<platform::ui::Text> BuildNumberText;
    // Held as a plain object, unlike the texts around it, so its wording cannot be set through
    // this reference.
    platform::Ref<platform::Object> UpgradeAccountText;
    // Background and content have separate groups so that their opacity can be animated
    // independently.
    platform::Ref<platform::ui::CanvasGroup> BGGroup;
    platform::Ref<platform::ui::CanvasGroup> ContentGroup;

    // Puts the signed-in player id on the clipboard (empty without one).
    void CopyUserId();
};

}  // namespace kvo::zeph
