/*
 * Carries the references that BuildAge fills in when the template is built and that
 * ErrorAgeController reads to set texts and attach button handlers.
 */
#pragma once
// The consent screen's template references.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

class ErrorAgeContent : public AbstractZEPHContent {
public:
    platform::Ref<platform::ui::Text> HeaderText;
    platform::Ref<platform::ui::Text> MessageText;
    platform::Ref<platform::ui::Button> AgreeButton;
    platform::Ref<platform::ui::Text> AgreeText;
    platform::Ref<platform::ui::Button> PrivacyPolicyButton;
    platform::Ref<platform::ui::Text> PrivacyPolicyText;
    platform::Ref<platform::ui::Button> TOSButton;
    platform::Ref<platform::ui::Text> TOSText;
    // Has no matching text field, because the template creates this button without keeping a
    // label.
    platform::Ref<platform::ui::Button> CloseButton;
    // The dimmed background and the panel.
    platform::Ref<platform::ui::CanvasGroup> BGGroup;
    // Both groups are declared here because this class derives from AbstractZEPHContent, while the
    // privacy notice's content derives from AbstractDialogContent.
    platform::Ref<platform::ui::CanvasGroup> ContentGroup;
};

}  // namespace kvo::zeph
