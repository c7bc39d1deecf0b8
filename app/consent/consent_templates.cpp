/*
 * Builds the object trees of the three consent screens and registers each under the template id
 * its controller asks for. A builder adds a camera canvas and the content component to the root,
 * then the background and panel, and lays the labels and buttons on the panel. Each created part
 * is stored in the content component, which is how the controllers later reach it. Texts are left
 * for the controllers to fill in.
 */
#include "app/consent/consent_templates.hpp"

#include "app/consent/error_age_content.hpp"
#include "app/consent/error_age_controller.hpp"
#include "app/consent/error_privacy_consent_content.hpp"
#include "app/consent/error_privacy_consent_controller.hpp"
#include "app/consent/prompt_data_privacy_content.hpp"
#include "app/consent/prompt_data_privacy_controller.hpp"
#include "app/dialogs/detail/dialog_layout.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

// All three screens share this panel. The y offsets in the builders fall as the parts go down it,
// and buttons are placed by hand, so a changed height here means checking the distances below.
const Vec2 PANEL_SIZE(920.0f, 1300.0f);
const Vec2 TEXT_BUTTON_SIZE(640.0f, 100.0f);
const Vec2 MAIN_BUTTON_SIZE(640.0f, 130.0f);

// Sets the reference from a button and its label.
template <typename C>
void Button(Object& panel, const char* name, float y, Vec2 size, platform::Ref<ui::Button> C::*button,
            platform::Ref<ui::Text> C::*label, C& content) {
    // AddButton hands the label back through this pointer, while the button itself is its return
    // value.
    ui::Text* text = nullptr;
    // The member pointers say which fields of the content to fill, so one helper serves all three
    // content types.
    content.*button = detail::AddButton(panel, name, Vec2(0.0f, y), size, &text);
    // A null member pointer means that the content keeps no reference to the label.
    if (label) content.*label = text;
}

void BuildPrivacyConsent(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    auto* content = root.add<ErrorPrivacyConsentContent>();
    content->BGGroup = detail::AddDialogBackground(root);
    // AddDialogPanel returns the canvas group and hands out the panel object here; the labels and
    // buttons need that object as their parent, so it must be made before them.
    Object* panel = nullptr;
    content->ContentGroup = detail::AddDialogPanel(root, PANEL_SIZE, &panel);
    content->HeaderText =
        detail::AddLabel(*panel, "HeaderText", Vec2(0.0f, 520.0f), Vec2(840.0f, 120.0f), 64.0f);
    content->MessageText =
        detail::AddLabel(*panel, "MessageText", Vec2(0.0f, 220.0f), Vec2(840.0f, 420.0f), 36.0f);
    using C = ErrorPrivacyConsentContent;
    // The two link buttons are 130 apart and 100 high, which leaves a gap of 30. The accept button
    // is 130 high and sits 190 below the second link, leaving 190 - 50 - 65 = 75 to set it apart.
    Button(*panel, "ButtonPrivacyPolicy", -140.0f, TEXT_BUTTON_SIZE, &C::PrivacyPolicyButton,
           &C::PrivacyPolicyText, *content);
    Button(*panel, "ButtonTOS", -270.0f, TEXT_BUTTON_SIZE, &C::TOSButton, &C::TOSText, *content);
    Button(*panel, "ButtonAccept", -460.0f, MAIN_BUTTON_SIZE, &C::AcceptButton, &C::AcceptText, *content);
}

void BuildAge(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    auto* content = root.add<ErrorAgeContent>();
    content->BGGroup = detail::AddDialogBackground(root);
    Object* panel = nullptr;
    content->ContentGroup = detail::AddDialogPanel(root, PANEL_SIZE, &panel);
    // Narrower than the 840 of the other two headers, which leaves more room for the close button
    // in the corner.
    content->HeaderText =
        detail::AddLabel(*panel, "HeaderText", Vec2(0.0f, 520.0f), Vec2(700.0f, 120.0f), 64.0f);
    content->MessageText =
        detail::AddLabel(*panel, "MessageText", Vec2(0.0f, 220.0f), Vec2(840.0f, 420.0f), 40.0f);
    using C = ErrorAgeContent;
    // Here the main button comes above the links, with the same gaps as on the privacy notice: 75
    // below the main button and 30 between the links.
    Button(*panel, "ButtonAgree", -100.0f, MAIN_BUTTON_SIZE, &C::AgreeButton, &C::AgreeText, *content);
    Button(*panel, "ButtonPrivacyPolicy", -290.0f, TEXT_BUTTON_SIZE, &C::PrivacyPolicyButton,
           &C::PrivacyPolicyText, *content);
    Button(*panel, "ButtonTOS", -420.0f, TEXT_BUTTON_SIZE, &C::TOSButton, &C::TOSText, *content);
    // Calls AddButton directly with a null label pointer, as the content has no text field for
    // this button. Measured from the panel's centre, its right edge is at 390 + 50 = 440 of 460
    // and its top at 580 + 50 = 630 of 650, so 20 remain on both sides.
    content->CloseButton =
        detail::AddButton(*panel, "ButtonClose", Vec2(390.0f, 580.0f), Vec2(100.0f, 100.0f), nullptr);
}

void BuildDataPrivacy(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    auto* content = root.add<PromptDataPrivacyContent>();
    content->BGGroup = detail::AddDialogBackground(root);
    Object* panel = nullptr;
    content->ContentGroup = detail::AddDialogPanel(root, PANEL_SIZE, &panel);
    content->HeaderText =
        detail::AddLabel(*panel, "HeaderText", Vec2(0.0f, 560.0f), Vec2(840.0f, 100.0f), 64.0f);
    content->MessageText =
        detail::AddLabel(*panel, "MessageText", Vec2(0.0f, 340.0f), Vec2(840.0f, 300.0f), 34.0f);
    using C = PromptDataPrivacyContent;
    // Four buttons of height 100 stand 120 apart, so 20 remain between them. Another button would
    // need the email text and the done button moved down.
    Button(*panel, "ButtonChangeConsent", 120.0f, TEXT_BUTTON_SIZE, &C::ChangeConsentButton,
           &C::ChangeConsentText, *content);
    Button(*panel, "ButtonPrivacyPolicy", 0.0f, TEXT_BUTTON_SIZE, &C::PrivacyPolicyButton,
           &C::PrivacyPolicyText, *content);
    Button(*panel, "ButtonTOS", -120.0f, TEXT_BUTTON_SIZE, &C::TOSButton, &C::TOSText, *content);
    Button(*panel, "ButtonDeleteAccount", -240.0f, TEXT_BUTTON_SIZE, &C::DeleteAccountButton,
           &C::DeleteAccountText, *content);
    // Spans -310 to -450. The delete button above ends at -290 and the done button below begins at
    // -485, so a taller text soon meets one of them.
    content->EnginePrivacyEmailText =
        detail::AddLabel(*panel, "EnginePrivacyEmailText", Vec2(0.0f, -380.0f), Vec2(840.0f, 140.0f), 28.0f);
    Button(*panel, "ButtonDone", -550.0f, MAIN_BUTTON_SIZE, &C::DoneButton, &C::DoneText, *content);
}

}  // namespace

// The ids come from the controllers' own constants, so a renamed template stays matched on both
// sides.
void RegisterConsentTemplates(platform::Templates& templates) {
    templates.define(ErrorPrivacyConsentController::CONTENT_TEMPLATE_ID, BuildPrivacyConsent,
                     ui::rectTransformFactory());
    templates.define(ErrorAgeController::CONTENT_TEMPLATE_ID, BuildAge, ui::rectTransformFactory());
    templates.define(PromptDataPrivacyController::CONTENT_TEMPLATE_ID, BuildDataPrivacy,
                     ui::rectTransformFactory());
}

}  // namespace kvo::zeph
