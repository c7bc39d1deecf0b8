/*
 * Builds in code the object trees of the generic dialog, its two button kinds and a plain offer
 * card, and registers each builder under the ID its users ask for. The dialog builder stores the
 * parts it makes in the fields of ErrorGenericContent, through which the controller later fills,
 * shows or hides them. The controller also looks up some of the panel's children by object name,
 * so names and nesting here are part of the contract as well as the fields.
 */
#include "app/dialogs/dialog_templates.hpp"

#include <string>

#include "app/dialogs/error_generic_content.hpp"
#include "app/dialogs/error_generic_controller.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_element.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "ui/run/game_over_iap_card.hpp"
#include "ui/widgets/error_generic_button.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "ui/widgets/user_ink_display.hpp"
#include "ui/widgets/user_vuzez_edir_display.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

using platform::Color;
using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

constexpr float CARD_WIDTH = 940.0f;
constexpr float CARD_HEIGHT = 1500.0f;
// Equals the card width less 40 of column padding on each side: 940 - 80 = 860. The column
// controls only the height of its children, so a change to the card width or the padding has to be
// repeated here.
constexpr float ROW_WIDTH = 860.0f;
// Two buttons and the 40 gap between them take 380 + 40 + 380 = 800 of the 860 row. A third would
// bring the line to 1220.
const Vec2 BUTTON_SIZE(380.0f, 120.0f);

Object* Centred(const std::string& name, Object& parent, Vec2 size) {
    return UILayout::Centred(name, parent, Vec2(0.0f, 0.0f), size);
}

// A row of the card's column: its width, and the height the column gives it.
Object* Row(const std::string& name, Object& panel, float height) {
    Object* object = Centred(name, panel, Vec2(ROW_WIDTH, height));
    object->add<ui::LayoutElement>()->setPreferredHeight(height);
    return object;
}

// Rich text is on, so markup inside a record's strings is interpreted rather than printed.
// Raycasts are off so that a caption doesn't catch the tap meant for the button behind it.
ui::Text* AddText(Object& object, float fontSize, const Color& color = Color(1.0f, 1.0f, 1.0f, 1.0f)) {
    ui::Text* text = object.add<ui::Text>();
    text->setFontSize(fontSize);
    text->setColor(color);
    text->setAlignment(ui::Alignment::MiddleCenter);
    text->setRichText(true);
    text->setRaycastTarget(false);
    return text;
}

// Stretched over the panel and exempt from its layout. Without the ignore flag the column would
// treat the decoration as one more row and push the real rows down.
void Decoration(const std::string& name, Object& panel, const Color& color) {
    Object* object = UILayout::Stretched(name, panel);
    object->add<ui::LayoutElement>()->setIgnoreLayout(true);
    ui::Image* image = object->add<ui::Image>();
    image->setColor(color);
    image->setRaycastTarget(false);
}

// An amount row: an icon and the amount text.
ui::Text* AmountRow(const std::string& name, const std::string& textName, Object& panel, Object*& row) {
    // The row goes back through the reference so that the caller can store it and switch icon and
    // text together, while the return value is only the text.
    row = Row(name, panel, 80.0f);
    Object* icon = Centred("Icon", *row, Vec2(72.0f, 72.0f));
    ui::rectOf(*icon)->setAnchoredPosition(Vec2(-120.0f, 0.0f));
    icon->add<ui::Image>()->setRaycastTarget(false);
    Object* amount = Centred(textName, *row, Vec2(400.0f, 80.0f));
    // Measured from the row's centre, the 400 wide text box spans -100 to 300, and the 72 wide
    // icon spans -156 to -84.
    ui::rectOf(*amount)->setAnchoredPosition(Vec2(100.0f, 0.0f));
    return AddText(*amount, 48.0f);
}

// A row with the player's balance of one currency, inactive until the dialog shows it.
template <typename Display>
Object* CounterRow(const std::string& name, Object& panel) {
    Object* row = Row(name, panel, 80.0f);
    // Switched off before the display component is added, so the component joins an object that is
    // already inactive and doesn't start work while the dialog is being built.
    row->setActive(false);
    AddText(*row, 48.0f);
    row->add<Display>();
    return row;
}

void BuildDialog(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    ErrorGenericContent* content = root.add<ErrorGenericContent>();

    // The overlay takes every touch that misses the card's buttons.
    Object* background = UILayout::Stretched("BG", root);
    // Background and card are siblings with a group each, which lets the transitions fade them at
    // different times. A single group on the root would tie the two together.
    content->BGGroup = background->add<ui::CanvasGroup>();
    background->add<ui::Image>()->setColor(Color(0.0f, 0.0f, 0.0f, 1.0f));

    Object* card = Centred("Content", root, Vec2(CARD_WIDTH, CARD_HEIGHT));
    content->ContentGroup = card->add<ui::CanvasGroup>();

    Object* panel = Centred("Panel", *card, Vec2(CARD_WIDTH, CARD_HEIGHT));
    ui::VerticalLayout* column = panel->add<ui::VerticalLayout>();
    column->setPadding(ui::Padding{40.0f, 40.0f, 60.0f, 60.0f});
    column->setSpacing(24.0f);
    column->setChildAlignment(ui::Alignment::UpperCenter);
    // The column sets each child's height from the preferred height in its LayoutElement, which is
    // why the rows and the picture carry one. Width is neither controlled nor expanded, so each
    // child keeps the width it was created with.
    column->setControlChildHeight(true);
    column->setForceExpandWidth(false);
    column->setForceExpandHeight(false);
    Decoration("Frames", *panel, Color(0.12f, 0.12f, 0.16f, 1.0f));
    Decoration("Mask", *panel, Color(1.0f, 1.0f, 1.0f, 0.05f));

    content->HeaderText = AddText(*Row("HeaderText", *panel, 90.0f), 64.0f);
    content->MessageTitleText = AddText(*Row("MessageTitleText", *panel, 70.0f), 48.0f);
    Row("Spacer", *panel, 12.0f);

    // Has to stay a direct child of the panel. The controller finds the panel as the picture's
    // parent, and puts the offer card at the picture's place among its siblings.
    Object* picture = Centred("DisplayedImage", *panel, Vec2(600.0f, 400.0f));
    picture->add<ui::LayoutElement>()->setPreferredHeight(400.0f);
    ui::Image* image = picture->add<ui::Image>();
    image->setRaycastTarget(false);
    content->DisplayedImage = image;

    ui::Text* body = AddText(*Row("MessageBodyText", *panel, 300.0f), 36.0f);
    body->setWrapping(true);
    content->MessageBodyText = body;

    Object* row = nullptr;
    content->VuzezEdirAmountText = AmountRow("VuzezEdirRow", "VuzezEdirAmountText", *panel, row);
    // Stored at once, because the next AmountRow call overwrites the same local variable.
    content->VuzezEdirGO = row;
    content->InkAmountText = AmountRow("InkRow", "InkAmountText", *panel, row);
    content->InkGO = row;

    // The counters read the player's record when first shown; the dialog shows them only with one.
    content->UserVuzezEdirDisplay = CounterRow<UserVuzezEdirDisplay>("UserVuzezEdirDisplay", *panel);
    content->UserInkDisplay = CounterRow<UserInkDisplay>("UserInkDisplay", *panel);
    Object* energy = Row("UserEnergyDisplay", *panel, 80.0f);
    // This row is left active here, unlike the two counters, and the controller sets its state
    // from the record. The price text is its child and is hidden along with it.
    content->UserEnergyDisplay = energy;
    content->EnergyInkCost = AddText(*Centred("EnergyInkCost", *energy, Vec2(400.0f, 80.0f)), 48.0f);

    Object* buttons = Row("ButtonContainer", *panel, BUTTON_SIZE.y);
    ui::HorizontalLayout* line = buttons->add<ui::HorizontalLayout>();
    line->setSpacing(40.0f);
    line->setChildAlignment(ui::Alignment::MiddleCenter);
    // With no forced expansion the buttons keep their own size and gather in the middle of the
    // row, whether there is one or several.
    line->setForceExpandWidth(false);
    line->setForceExpandHeight(false);
    content->ButtonContainer = ui::rectOf(*buttons);
}

// Shared by both button templates, which differ only in fill and label colour. The click component
// goes into Btn, whose onClick the controller invokes when it presses a button from code, and the
// label is shared between the widget and the click component.
void BuildButton(Object& root, const Color& fill, const Color& label) {
    ui::rectOf(root)->setSizeDelta(BUTTON_SIZE);
    root.add<ui::Image>()->setColor(fill);
    ErrorGenericButton* button = root.add<ErrorGenericButton>();
    SFXButton* sfxButton = root.add<SFXButton>();
    sfxButton->PlayClickSFX = true;
    button->Btn = sfxButton;
    button->Lbl = AddText(*UILayout::Stretched("Label", root), 44.0f, label);
    sfxButton->ButtonTextLabel = button->Lbl;
}

// A minimal card with a group, a frame and a header. Its size comes from the same constants the
// controller uses to scale the card and reserve space for it, so the two agree.
void BuildOfferCard(platform::TemplateContext&, Object& root) {
    ui::rectOf(root)->setSizeDelta(
        Vec2(ErrorGenericController::OFFER_CARD_WIDTH, ErrorGenericController::OFFER_CARD_HEIGHT));
    GameOverIAPCard* card = root.add<GameOverIAPCard>();
    card->m_CardGroup = root.add<ui::CanvasGroup>();
    ui::Image* frame = root.add<ui::Image>();
    frame->setColor(Color(0.2f, 0.16f, 0.3f, 1.0f));
    card->m_HeaderText = AddText(*UILayout::TopBand("HeaderText", root, 120.0f), 56.0f);
}

}  // namespace

// Every root is created with a rect transform, which the button and card builders need at once to
// set their size. The offer card is defined only if its ID is still free, and the check sees just
// what was defined before this call, so a screen with its own card has to register it first.
void RegisterDialogTemplates(platform::Templates& templates) {
    templates.define(ErrorGenericController::CONTENT_TEMPLATE_ID, BuildDialog, ui::rectTransformFactory());
    templates.define(
        ErrorGenericController::BUTTON_WHITE_TEMPLATE_ID,
        [](platform::TemplateContext&, Object& root) {
            BuildButton(root, Color(1.0f, 1.0f, 1.0f, 1.0f), Color(0.0f, 0.0f, 0.0f, 1.0f));
        },
        ui::rectTransformFactory());
    templates.define(
        ErrorGenericController::BUTTON_BLACK_TEMPLATE_ID,
        [](platform::TemplateContext&, Object& root) {
            BuildButton(root, Color(0.0f, 0.0f, 0.0f, 1.0f), Color(1.0f, 1.0f, 1.0f, 1.0f));
        },
        ui::rectTransformFactory());
    // The run's game-over screens bring their own card when they define it.
    if (!templates.has(GameOverIAPCard::TEMPLATE_ID))
        templates.define(GameOverIAPCard::TEMPLATE_ID, BuildOfferCard, ui::rectTransformFactory());
}

}  // namespace kvo::zeph
