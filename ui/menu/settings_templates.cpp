/*
 * Builds the object trees of four modal screens and of one cheat row in code, and registers a
 * builder for each under its template id. The screen builders share a path: add the camera canvas
 * and the content component, build the panel, then hang controls on it and store their references
 * in the content component. Small helpers make the button, input field and label shapes that the
 * screens repeat. Positions are offsets from the parent's centre, with positive y upwards. Nothing
 * here attaches a click handler; the builders create, place and caption the controls.
 */
#include "ui/menu/settings_templates.hpp"

#include <string>

#include "app/dialogs/detail/dialog_layout.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/layout_element.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "ui/menu/cheat_cell.hpp"
#include "ui/menu/generic_option_dropdown.hpp"
#include "ui/menu/modal_account_content.hpp"
#include "ui/menu/modal_account_controller.hpp"
#include "ui/menu/modal_cheat_content.hpp"
#include "ui/menu/modal_cheat_controller.hpp"
#include "ui/menu/modal_customer_support_content.hpp"
#include "ui/menu/modal_customer_support_controller.hpp"
#include "ui/menu/modal_settings_content.hpp"
#include "ui/menu/modal_settings_controller.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

// Shared sizes that the offsets below depend on. Two half buttons at x = -220 and 220 span -420 to
// -20 and 20 to 420, which leaves a gap of 40, so widening HALF_BUTTON means moving the pairs
// apart as well.
const Vec2 CLOSE_SIZE(120.0f, 120.0f);
const Vec2 WIDE_BUTTON(700.0f, 110.0f);
const Vec2 HALF_BUTTON(400.0f, 110.0f);

// A button with its image and, when asked, a caption "Text".
SFXButton* AddSFXButton(Object& parent, const std::string& name, Vec2 position, Vec2 size,
                        platform::Ref<ui::Text>* caption = nullptr) {
    Object* object = UILayout::Centred(name, parent, position, size);
    object->add<ui::Image>();
    auto* button = object->add<SFXButton>();
    // With no caption pointer the button gets no "Text" child and its ButtonTextLabel is not set
    // here, as for the close buttons and the sound toggles.
    if (caption) {
        ui::Text* text = UILayout::Stretched("Text", *object)->add<ui::Text>();
        // The caption is stretched over the whole button, so it is taken out of pointer hits and
        // leaves them to the button's own image.
        text->setRaycastTarget(false);
        *caption = text;
        button->ButtonTextLabel = text;
    }
    return button;
}

// Makes a nearly opaque white box with an input field on it. The field shows what is typed through
// a stretched child text, which has to be handed over with setTextComponent. That text ignores
// pointer hits, so a tap reaches the box and not the text on top of it. No placeholder is created.
ui::InputField* AddInputField(Object& parent, const std::string& name, Vec2 position, Vec2 size) {
    Object* object = UILayout::Centred(name, parent, position, size);
    object->add<ui::Image>()->setColor(platform::Color(1.0f, 1.0f, 1.0f, 0.9f));
    auto* field = object->add<ui::InputField>();
    ui::Text* text = UILayout::Stretched("Text", *object)->add<ui::Text>();
    text->setRaycastTarget(false);
    field->setTextComponent(text);
    return field;
}

// Lays the settings controls out in rows from the top of the card down. Captions kept in the
// content component get no text here; those written through the local reference are fixed strings
// set on the spot.
void BuildSettings(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    auto* c = root.add<ModalSettingsContent>();
    c->BGGroup = detail::AddDialogBackground(root);
    // AddDialogPanel fills this pointer, so the call has to come before the first use of *panel.
    // The same holds in the other screen builders.
    Object* panel = nullptr;
    c->ContentGroup = detail::AddDialogPanel(root, Vec2(960.0f, 1760.0f), &panel);
    c->ModalContainer = panel;
    c->HeaderText = detail::AddLabel(*panel, "HeaderText", Vec2(0.0f, 800.0f), Vec2(700.0f, 100.0f), 64.0f);
    // The 120-unit square at x = 410 ends at 470, just inside the panel's half width of 480. A
    // narrower panel needs a smaller offset.
    c->CloseButton = AddSFXButton(*panel, "CloseButton", Vec2(410.0f, 800.0f), CLOSE_SIZE);

    c->SFXToggleButton = AddSFXButton(*panel, "SFXToggleButton", Vec2(-300.0f, 640.0f), Vec2(240.0f, 140.0f));
    c->MusicToggleButton =
        AddSFXButton(*panel, "MusicToggleButton", Vec2(0.0f, 640.0f), Vec2(240.0f, 140.0f));
    c->HighQualityToggleButton = AddSFXButton(*panel, "HighQualityToggleButton", Vec2(300.0f, 640.0f),
                                              Vec2(240.0f, 140.0f), &c->HighQualityToggleText);
    c->ReplayTutorialButton = AddSFXButton(*panel, "ReplayTutorialButton", Vec2(-220.0f, 480.0f), HALF_BUTTON,
                                           &c->ReplayTutorialText);
    c->CreditsButton =
        AddSFXButton(*panel, "CreditsButton", Vec2(220.0f, 480.0f), HALF_BUTTON, &c->CreditsText);
    // One reference serves several buttons in turn. Each AddSFXButton call that receives it
    // overwrites it with the new caption, so the setText for a button must come before the next
    // such call, or the text lands on the wrong button.
    platform::Ref<ui::Text> unused;
    c->SocialButton = AddSFXButton(*panel, "SocialButton", Vec2(-220.0f, 340.0f), HALF_BUTTON, &unused);
    unused->setText("WEBSITE");
    c->CustomerSupportButton =
        AddSFXButton(*panel, "CustomerSupportButton", Vec2(220.0f, 340.0f), HALF_BUTTON, &unused);
    unused->setText("SUPPORT");
    c->ChangelogButton = AddSFXButton(*panel, "ChangelogButton", Vec2(-220.0f, 200.0f), HALF_BUTTON, &unused);
    unused->setText("CHANGELOG");
    c->DataPrivacyButton =
        AddSFXButton(*panel, "DataPrivacyButton", Vec2(220.0f, 200.0f), HALF_BUTTON, &c->DataPrivacyLbl);
    c->AccountButton = AddSFXButton(*panel, "AccountButton", Vec2(0.0f, 40.0f), WIDE_BUTTON, &c->AccountText);
    // The content component keeps the label's object here, not its text component, unlike the ID
    // and build number labels below.
    c->UpgradeAccountText =
        &detail::AddLabel(*panel, "UpgradeAccountText", Vec2(0.0f, -80.0f), Vec2(860.0f, 100.0f), 30.0f)
             ->object();
    c->WipeDataButton = AddSFXButton(*panel, "WipeDataButton", Vec2(0.0f, -220.0f), WIDE_BUTTON, &unused);
    unused->setText("WIPE DATA");
    c->DeleteAccountButton =
        AddSFXButton(*panel, "DeleteAccountButton", Vec2(0.0f, -360.0f), WIDE_BUTTON, &unused);
    unused->setText("DELETE ACCOUNT");
    // The last three labels are 60 high and 80 apart, which leaves 20 between them. The lowest, at
    // -680, ends at -710, above the panel's bottom edge at -880.
    c->PlayFabIDText =
        detail::AddLabel(*panel, "PlayFabIDText", Vec2(0.0f, -520.0f), Vec2(860.0f, 60.0f), 30.0f);
    c->DeviceIDText =
        detail::AddLabel(*panel, "DeviceIDText", Vec2(0.0f, -600.0f), Vec2(860.0f, 60.0f), 30.0f);
    c->BuildNumberText =
        detail::AddLabel(*panel, "BuildNumberText", Vec2(0.0f, -680.0f), Vec2(860.0f, 60.0f), 30.0f);
}

// Builds the support form: an issue type, a description, an email address, a screenshot with its
// two result messages, and the submit button. The header and most button captions are fixed here,
// so the content component holds no reference to them from this builder.
void BuildCustomerSupport(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    auto* c = root.add<ModalCustomerSupportContent>();
    c->BGGroup = detail::AddDialogBackground(root);
    Object* panel = nullptr;
    c->ContentGroup = detail::AddDialogPanel(root, Vec2(960.0f, 1600.0f), &panel);
    detail::AddLabel(*panel, "HeaderText", Vec2(0.0f, 720.0f), Vec2(700.0f, 100.0f), 64.0f)
        ->setText("SUPPORT");
    c->CloseButton = AddSFXButton(*panel, "CloseButton", Vec2(410.0f, 720.0f), CLOSE_SIZE);

    // The dropdown component sits on its own object, and its select button is a child of the same
    // size at the centre, so the button covers the whole control. The button's caption doubles as
    // the label for the chosen option.
    Object* dropdownObject = UILayout::Centred("IssueTypeDropdown", *panel, Vec2(0.0f, 540.0f), WIDE_BUTTON);
    auto* dropdown = dropdownObject->add<GenericOptionDropdown>();
    platform::Ref<ui::Text> optionLabel;
    dropdown->SelectBtn =
        AddSFXButton(*dropdownObject, "SelectBtn", Vec2(0.0f, 0.0f), WIDE_BUTTON, &optionLabel);
    dropdown->OptionLbl = optionLabel;
    c->IssueTypeDropdown = dropdown;

    c->DescriptionInput = AddInputField(*panel, "DescriptionInput", Vec2(0.0f, 260.0f), Vec2(860.0f, 360.0f));
    c->EmailInput = AddInputField(*panel, "EmailInput", Vec2(0.0f, -20.0f), Vec2(860.0f, 110.0f));
    c->UploadScreenshotButton = AddSFXButton(*panel, "UploadScreenshotButton", Vec2(-220.0f, -200.0f),
                                             HALF_BUTTON, &c->UploadButtonLbl);
    // This works only after the AddSFXButton call above, which fills UploadButtonLbl.
    c->UploadButtonLbl->setText("UPLOAD");
    platform::Ref<ui::Text> removeLabel;
    c->RemoveScreenshotButton =
        AddSFXButton(*panel, "RemoveScreenshotButton", Vec2(220.0f, -200.0f), HALF_BUTTON, &removeLabel);
    removeLabel->setText("REMOVE");
    // The text component is needed just to set the message. The content component then keeps the
    // owning object, so the message can be shown or hidden as a whole. The failure label below
    // follows the same pattern.
    ui::Text* success =
        detail::AddLabel(*panel, "ImageUploadSuccessLbl", Vec2(0.0f, -320.0f), Vec2(860.0f, 80.0f), 32.0f);
    success->setText("SCREENSHOT ATTACHED");
    c->ImageUploadSuccessLbl = &success->object();
    ui::Text* fail =
        detail::AddLabel(*panel, "ImageUploadFailLbl", Vec2(0.0f, -400.0f), Vec2(860.0f, 80.0f), 32.0f);
    fail->setText("THE IMAGE COULD NOT BE LOADED");
    c->ImageUploadFailLbl = &fail->object();
    platform::Ref<ui::Text> submitLabel;
    c->SubmitButton = AddSFXButton(*panel, "SubmitButton", Vec2(0.0f, -600.0f), WIDE_BUTTON, &submitLabel);
    submitLabel->setText("SUBMIT");
}

// A panel of the account modal: its own fade group over the whole card.
template <typename Panel>
Panel* AddAccountPanel(Object& parent, const char* name) {
    // Panel must be a component type with a CanvasGroup member that can take the new group. The
    // object fills its parent, so panels made on the same card lie on top of one another and share
    // one coordinate system.
    Object* object = UILayout::Stretched(name, parent);
    auto* panel = object->add<Panel>();
    panel->CanvasGroup = object->add<ui::CanvasGroup>();
    return panel;
}

// Used for the captions above input fields. It is as wide as those fields, 860, so label and field
// line up at both sides.
ui::Text* AddFieldLabel(Object& parent, const std::string& name, float y) {
    return detail::AddLabel(parent, name, Vec2(0.0f, y), Vec2(860.0f, 60.0f), 32.0f);
}

// Builds one card with three stacked panels for connecting, logging in and registering. This
// builder deactivates none of them, so code that shows the modal has to choose the visible one.
// ContentGroup belongs to the card as a whole, while the panels carry their own groups.
void BuildAccount(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    auto* c = root.add<ModalAccountContent>();
    c->BGGroup = detail::AddDialogBackground(root);
    Object* panel = nullptr;
    c->ContentGroup = detail::AddDialogPanel(root, Vec2(960.0f, 1600.0f), &panel);
    ui::Image* glow = UILayout::Stretched("BackgroundGlow", *panel)->add<ui::Image>();
    glow->setColor(platform::Color(1.0f, 1.0f, 1.0f, 0.1f));
    // The glow covers the entire card and is decoration only, so it must not take pointer hits
    // meant for the controls.
    glow->setRaycastTarget(false);
    c->BackgroundGlow = glow;

    auto* connect = AddAccountPanel<AccountConnectContent>(*panel, "ConnectContent");
    // Controls are parented to the panel's own object, not to the card. That keeps repeated names
    // such as "HeaderText" and "CloseButton" unique among their siblings and lets the controls
    // fade with their panel.
    Object& cp = connect->object();
    connect->HeaderText = detail::AddLabel(cp, "HeaderText", Vec2(0.0f, 700.0f), Vec2(700.0f, 100.0f), 64.0f);
    connect->MessageText =
        detail::AddLabel(cp, "MessageText", Vec2(0.0f, 350.0f), Vec2(860.0f, 500.0f), 36.0f);
    connect->CloseButton = AddSFXButton(cp, "CloseButton", Vec2(410.0f, 700.0f), CLOSE_SIZE);
    connect->RegisterButton =
        AddSFXButton(cp, "RegisterButton", Vec2(0.0f, -100.0f), WIDE_BUTTON, &connect->RegisterText);
    connect->LoginButton =
        AddSFXButton(cp, "LoginButton", Vec2(0.0f, -260.0f), WIDE_BUTTON, &connect->LoginText);
    connect->FacebookButton = AddSFXButton(cp, "FacebookButton", Vec2(-220.0f, -460.0f), HALF_BUTTON);
    connect->GoogleButton = AddSFXButton(cp, "GoogleButton", Vec2(220.0f, -460.0f), HALF_BUTTON);

    auto* login = AddAccountPanel<AccountLoginContent>(*panel, "LoginContent");
    Object& lp = login->object();
    login->HeaderText = detail::AddLabel(lp, "HeaderText", Vec2(0.0f, 700.0f), Vec2(700.0f, 100.0f), 64.0f);
    login->CloseButton = AddSFXButton(lp, "CloseButton", Vec2(410.0f, 700.0f), CLOSE_SIZE);
    // A label centred at 520 with height 60 ends at 490, and the field centred at 430 with height
    // 100 starts at 480, so each caption sits 10 above its field. The password pair repeats this
    // 200 lower.
    login->EmailText = AddFieldLabel(lp, "EmailText", 520.0f);
    login->EmailField = AddInputField(lp, "EmailField", Vec2(0.0f, 430.0f), Vec2(860.0f, 100.0f));
    login->PasswordText = AddFieldLabel(lp, "PasswordText", 320.0f);
    login->PasswordField = AddInputField(lp, "PasswordField", Vec2(0.0f, 230.0f), Vec2(860.0f, 100.0f));
    login->ErrorText = detail::AddLabel(lp, "ErrorText", Vec2(0.0f, 80.0f), Vec2(860.0f, 140.0f), 30.0f);
    login->ForgotPasswordButton =
        AddSFXButton(lp, "ForgotPasswordButton", Vec2(0.0f, -80.0f), WIDE_BUTTON, &login->ForgotPasswordText);
    login->LoginButton = AddSFXButton(lp, "LoginButton", Vec2(0.0f, -260.0f), WIDE_BUTTON, &login->LoginText);

    auto* reg = AddAccountPanel<AccountRegisterContent>(*panel, "RegisterContent");
    Object& rp = reg->object();
    reg->HeaderText = detail::AddLabel(rp, "HeaderText", Vec2(0.0f, 700.0f), Vec2(700.0f, 100.0f), 64.0f);
    reg->CloseButton = AddSFXButton(rp, "CloseButton", Vec2(410.0f, 700.0f), CLOSE_SIZE);
    // Each row pairs two object names with pointers to the members that receive the created
    // components, so one loop can build and store all five label and field pairs. A new input
    // needs a row here and both members in AccountRegisterContent.
    const struct {
        const char* label;
        const char* field;
        platform::Ref<ui::Text> AccountRegisterContent::*Label;
        platform::Ref<ui::InputField> AccountRegisterContent::*Field;
    } fields[] = {
        {"UsernameText", "UsernameField", &AccountRegisterContent::UsernameText,
         &AccountRegisterContent::UsernameField},
        {"EmailText", "EmailField", &AccountRegisterContent::EmailText, &AccountRegisterContent::EmailField},
        {"ConfirmEmailText", "ConfirmEmailField", &AccountRegisterContent::ConfirmEmailText,
         &AccountRegisterContent::ConfirmEmailField},
        {"PasswordText", "PasswordField", &AccountRegisterContent::PasswordText,
         &AccountRegisterContent::PasswordField},
        {"ConfirmPasswordText", "ConfirmPasswordField", &AccountRegisterContent::ConfirmPasswordText,
         &AccountRegisterContent::ConfirmPasswordField},
    };
    // y is the centre of the current label. The field goes 80 below it and the next label 190
    // below it: labels land at 560, 370, 180, -10 and -200, and the last field at -280. A sixth
    // row would run into the error text at -420.
    float y = 560.0f;
    for (const auto& f : fields) {
        reg->*f.Label = AddFieldLabel(rp, f.label, y);
        reg->*f.Field = AddInputField(rp, f.field, Vec2(0.0f, y - 80.0f), Vec2(860.0f, 90.0f));
        y -= 190.0f;
    }
    reg->ErrorText = detail::AddLabel(rp, "ErrorText", Vec2(0.0f, -420.0f), Vec2(860.0f, 200.0f), 28.0f);
    reg->SubmitButton = AddSFXButton(rp, "SubmitButton", Vec2(0.0f, -620.0f), WIDE_BUTTON, &reg->SubmitText);
    // The connect panel is built first, so its link to the register panel can be set only once
    // that one exists.
    connect->RegisterContent = reg;

    c->ConnectContent = connect;
    c->LoginContent = login;
    c->RegisterContent = reg;
}

// The cheat panel needs no scroll view: its rows stack from the top of "CheatContent".
void BuildCheat(platform::TemplateContext&, Object& root) {
    // No backdrop is built for this screen, so BGGroup is not assigned, in contrast to the other
    // three.
    UILayout::AddCameraCanvas(root);
    auto* c = root.add<ModalCheatContent>();
    Object* panel = nullptr;
    c->ContentGroup = detail::AddDialogPanel(root, Vec2(960.0f, 1700.0f), &panel);
    detail::AddLabel(*panel, "HeaderText", Vec2(0.0f, 760.0f), Vec2(700.0f, 100.0f), 56.0f)
        ->setText("CHEATS");
    c->CloseBtn = AddSFXButton(*panel, "CloseBtn", Vec2(410.0f, 760.0f), CLOSE_SIZE);
    c->SearchField = AddInputField(*panel, "SearchField", Vec2(0.0f, 620.0f), Vec2(860.0f, 100.0f));
    Object* list = UILayout::Centred("CheatContent", *panel, Vec2(0.0f, -100.0f), Vec2(860.0f, 1300.0f));
    // The layout sizes its rows: they take the list's width and their own preferred height. With
    // forced expansion off, spare height is not shared out, so three cells of 110 take 330 before
    // spacing and are not stretched over the 1300 of the list.
    auto* layout = list->add<ui::VerticalLayout>();
    layout->setControlChildWidth(true);
    layout->setControlChildHeight(true);
    layout->setForceExpandHeight(false);
    // The content component keeps the list's rect, the transform under which rows have to be
    // placed for the layout to arrange them.
    c->CheatContent = ui::rectOf(*list);
}

// Builds one row for the cheat list. It adds no canvas of its own, since the row is meant to live
// inside the modal's canvas.
void BuildCheatCell(platform::TemplateContext&, Object& root) {
    // The list's layout controls child heights, so the row states its height through this element
    // instead of through a fixed size.
    root.add<ui::LayoutElement>()->setPreferredHeight(110.0f);
    auto* cell = root.add<CheatCell>();
    // Image and button go on the root itself, which makes the whole row the button. For that
    // reason AddSFXButton, which creates a child object, is not used.
    root.add<ui::Image>();
    cell->CheatBtn = root.add<SFXButton>();
    // The name spans x from -400 to 160 and the status from 190 to 410, so the two cannot overlap,
    // and both fit the list's width of 860.
    cell->CheatNameLbl =
        detail::AddLabel(root, "CheatNameLbl", Vec2(-120.0f, 0.0f), Vec2(560.0f, 100.0f), 36.0f);
    cell->StatusLbl = detail::AddLabel(root, "StatusLbl", Vec2(300.0f, 0.0f), Vec2(220.0f, 100.0f), 32.0f);
}

}  // namespace

// Call this before any of the five ids is instantiated. The builders are handed over as functions
// and are not run here. The ids come from constants on the controller and cell classes, so the
// code that creates a screen and this registration cannot drift apart. A new screen needs its own
// builder and another definition here.
void RegisterSettingsTemplates(platform::Templates& templates) {
    templates.define(ModalSettingsController::CONTENT_TEMPLATE_ID, BuildSettings, ui::rectTransformFactory());
    templates.define(ModalCustomerSupportController::CONTENT_TEMPLATE_ID, BuildCustomerSupport,
                     ui::rectTransformFactory());
    templates.define(ModalAccountController::TEMPLATE_KEY, BuildAccount, ui::rectTransformFactory());
    templates.define(ModalCheatController::CONTENT_TEMPLATE_ID, BuildCheat, ui::rectTransformFactory());
    templates.define(CheatCell::TEMPLATE_ID, BuildCheatCell, ui::rectTransformFactory());
}

}  // namespace kvo::zeph
