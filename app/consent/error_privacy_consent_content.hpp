/*
 * Carries the privacy notice's label and button references from BuildPrivacyConsent, which sets
 * them, to ErrorPrivacyConsentController, which uses them.
 */
#pragma once
// The privacy notice's template references.
#include "app/dialogs/abstract_dialog_content.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

// The builder also sets BGGroup and ContentGroup on this type; they are inherited from
// AbstractDialogContent.
class ErrorPrivacyConsentContent : public AbstractDialogContent {
public:
    platform::Ref<platform::ui::Text> HeaderText;
    platform::Ref<platform::ui::Text> MessageText;
    platform::Ref<platform::ui::Button> PrivacyPolicyButton;
    platform::Ref<platform::ui::Text> PrivacyPolicyText;
    platform::Ref<platform::ui::Button> TOSButton;
    platform::Ref<platform::ui::Text> TOSText;
    platform::Ref<platform::ui::Button> AcceptButton;
    platform::Ref<platform::ui::Text> AcceptText;
};

}  // namespace kvo::zeph
