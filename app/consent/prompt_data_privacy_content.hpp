#pragma once
// The settings privacy page's template references.
#include "app/dialogs/abstract_dialog_content.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

class PromptDataPrivacyContent : public AbstractDialogContent {
public:
    platform::Ref<platform::ui::Text> HeaderText;
    platform::Ref<platform::ui::Text> MessageText;
    platform::Ref<platform::ui::Button> ChangeConsentButton;
    platform::Ref<platform::ui::Text> ChangeConsentText;
    platform::Ref<platform::ui::Button> PrivacyPolicyButton;
    platform::Ref<platform::ui::Text> PrivacyPolicyText;
    platform::Ref<platform::ui::Button> TOSButton;
    platform::Ref<platform::ui::Text> TOSText;
    platform::Ref<platform::ui::Button> DeleteAccountButton;
    platform::Ref<platform::ui::Text> DeleteAccountText;
    platform::Ref<platform::ui::Text> EnginePrivacyEmailText;
    platform::Ref<platform::ui::Button> DoneButton;
    platform::Ref<platform::ui::Text> DoneText;
};

}  // namespace kvo::zeph
