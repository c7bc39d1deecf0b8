/*
 * Builds the object trees of the ability and character panels, their round buttons and the stage
 * for a previewed character. Each builder receives a root object, adds children and components to
 * it, and stores pointers to them in the control it puts on that root. Registration hands the
 * builders over under template ids and calls none of them itself. A control is added before its
 * fields are filled, so code that runs while it is being added can't rely on them.
 */
#include "ui/menu/menu_character_templates.hpp"

#include <string>

#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "ui/menu/ability_upgrade_control.hpp"
#include "ui/menu/character_button_control.hpp"
#include "ui/menu/character_select_control.hpp"
#include "ui/menu/character_select_ui_model.hpp"
#include "ui/menu/menu_template_parts.hpp"
#include "ui/widgets/ability_selection_control.hpp"
#include "ui/widgets/loading_spinner.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

namespace ui = platform::ui;
using platform::Object;
using platform::Vec2;

// Half of this is 80, so a 40-high text centred at -100 spans -80 to -120 and starts exactly at
// the button's lower edge. The offsets of the level and cost texts must follow a change here.
constexpr float ROUND_BUTTON_SIZE = 160.0f;
constexpr float BAR_WIDTH = 400.0f;
constexpr float BAR_HEIGHT = 30.0f;

using Parts = MenuTemplateParts;
// Function pointers don't carry default arguments, so calls through these three names must pass
// every argument. AddText and AddButton are real functions because they offer defaults.
constexpr auto AddImage = &Parts::AddImage;
constexpr auto AddRoot = &Parts::AddRoot;
constexpr auto AddSubViewRoot = &Parts::AddSubViewRoot;

ui::Text* AddText(Object& parent, const std::string& name, Vec2 position, Vec2 size = Vec2(500.0f, 60.0f)) {
    return Parts::AddText(parent, name, position, size);
}

// The caption is an output: pass the address of a pointer to receive the button's text, or leave
// it null when the text isn't needed. The size is left to the default of Parts::AddButton.
SFXButton* AddButton(Object& parent, const std::string& name, Vec2 position, ui::Text** caption = nullptr) {
    return Parts::AddButton(parent, name, position, caption);
}

// A bar whose fill grows from the left edge: its right anchor is the amount.
ui::Image* AddBar(Object& parent, const std::string& name, Vec2 position) {
    Object* bar = UILayout::Centred(name, parent, position, Vec2(BAR_WIDTH, BAR_HEIGHT));
    bar->add<ui::Image>()->setRaycastTarget(false);
    Object* fill = UILayout::Stretched(name + "Fill", *bar);
    // With the right anchor at 0 the bar starts empty. The amount is a fraction of BAR_WIDTH: an x
    // of 0.25 shows 100 of the 400 units. Keep y at 1, or the fill no longer has the bar's full
    // height.
    ui::rectOf(*fill)->setAnchorMax(Vec2(0.0f, 1.0f));
    ui::Image* image = fill->add<ui::Image>();
    image->setRaycastTarget(false);
    return image;
}

// The strip starts above the panel's top edge: it spans 560 to 640, while the taller of the two
// panels, 1100 high, ends at 550. A panel higher than 1120 would have it showing inside from the
// start.
ui::RectTransform* AddShine(Object& parent) {
    Object* shine = UILayout::Centred("Shine", parent, Vec2(0.0f, 600.0f), Vec2(800.0f, 80.0f));
    shine->add<ui::Image>()->setRaycastTarget(false);
    return ui::rectOf(*shine);
}

// The root carries both the image and the button, and the icon over it ignores raycasts so that it
// doesn't take clicks meant for the button.
void BuildAbilitySelection(platform::TemplateContext&, Object& root) {
    ui::rectOf(root)->setSizeDelta(Vec2(ROUND_BUTTON_SIZE, ROUND_BUTTON_SIZE));
    root.add<ui::Image>();
    root.add<SFXButton>()->PlayClickSFX = true;
    auto* control = root.add<AbilitySelectionControl>();
    control->m_Icon = UILayout::Stretched("Icon", root)->add<ui::Image>();
    control->m_Icon->setRaycastTarget(false);
    control->m_LevelText = AddText(root, "LevelText", Vec2(0.0f, -100.0f), Vec2(200.0f, 40.0f));
    control->m_RemoveRoot = UILayout::Stretched("RemoveRoot", root);
    control->m_LockedRoot = UILayout::Stretched("LockedRoot", root);
    // It is a child of LockedRoot, so it disappears with the lock. It takes the same place as
    // LevelText, and the two overlap if both are shown.
    control->m_CostText =
        AddText(*control->m_LockedRoot, "CostText", Vec2(0.0f, -100.0f), Vec2(200.0f, 40.0f));
    control->m_EquippedOverlay = UILayout::Stretched("EquippedOverlay", root);
}

// The panel holds everything about one ability, while the footer hangs from the root beside it.
// Moving or hiding the panel therefore leaves the row of abilities and the done button where they
// are.
void BuildAbilityUpgrade(platform::TemplateContext&, Object& root) {
    AddSubViewRoot(root);
    auto* view = root.add<AbilityUpgradeControl>();
    Object* panel = AddRoot(root, "PanelRoot", Vec2(0.0f, 200.0f), Vec2(900.0f, 1100.0f));
    view->m_PanelRoot = ui::rectOf(*panel);
    view->m_Shine = AddShine(*panel);
    view->m_NameText = AddText(*panel, "NameText", Vec2(0.0f, 480.0f));
    view->m_LevelText = AddText(*panel, "LevelText", Vec2(0.0f, 420.0f));
    view->m_AbilityIcon = AddImage(*panel, "AbilityIcon", Vec2(0.0f, 260.0f), Vec2(200.0f, 200.0f));
    view->m_LockIcon = &AddImage(*panel, "LockIcon", Vec2(0.0f, 260.0f), Vec2(80.0f, 80.0f))->object();
    view->m_StatIcon = AddImage(*panel, "StatIcon", Vec2(-260.0f, 100.0f), Vec2(60.0f, 60.0f));
    view->m_StatBarFill = AddBar(*panel, "StatBar", Vec2(0.0f, 100.0f));
    view->m_StatText = AddText(*panel, "StatText", Vec2(300.0f, 100.0f), Vec2(160.0f, 60.0f));
    view->m_CoolDownBarFill = AddBar(*panel, "CoolDownBar", Vec2(0.0f, 20.0f));
    view->m_CoolDownText = AddText(*panel, "CoolDownText", Vec2(300.0f, 20.0f), Vec2(160.0f, 60.0f));
    view->m_DescriptionText = AddText(*panel, "DescriptionText", Vec2(0.0f, -80.0f), Vec2(800.0f, 120.0f));

    Object* details = AddRoot(*panel, "UpgradeDetailsRoot", Vec2(0.0f, -300.0f), Vec2(900.0f, 300.0f));
    view->m_UpgradeDetailsRoot = details;
    Object* upgrade = UILayout::Stretched("UpgradeRoot", *details);
    view->m_UpgradeRoot = upgrade;
    view->m_UpgradeDetailsText = AddText(*upgrade, "UpgradeDetailsText", Vec2(0.0f, 100.0f));
    view->m_UpgradeStatIcon =
        AddImage(*upgrade, "UpgradeStatIcon", Vec2(-300.0f, 100.0f), Vec2(60.0f, 60.0f));
    // Shares its spot with UpgradeStatIcon, so the two cover each other unless one is hidden.
    view->m_UpgradeCoolDownIcon =
        AddImage(*upgrade, "UpgradeCoolDownIcon", Vec2(-300.0f, 100.0f), Vec2(60.0f, 60.0f));
    view->m_UpgradeButton = AddButton(*upgrade, "UpgradeButton", Vec2(200.0f, -40.0f));
    view->m_UpgradeCostText = AddText(view->m_UpgradeButton->object(), "UpgradeCostText", Vec2(0.0f, -70.0f));
    // Sits where the upgrade button is, but outside UpgradeRoot, so it can stay visible while
    // UpgradeRoot is hidden. Both go when the details root does.
    view->m_MaxLevelRoot = AddRoot(*details, "MaxLevelRoot", Vec2(200.0f, -40.0f), Vec2(300.0f, 100.0f));
    ui::Text* equipText = nullptr;
    // In panel coordinates the upgrade button is at -300 - 40 = -340, so this button shares its
    // line: equip at x -200, upgrade at x 200. Moving the details root breaks that alignment.
    view->m_EquipButton = AddButton(*panel, "EquipButton", Vec2(-200.0f, -340.0f), &equipText);
    view->m_EquipButtonText = equipText;
    view->m_PurchaseButton = AddButton(*panel, "PurchaseButton", Vec2(0.0f, -340.0f));
    view->m_PurchaseCostText =
        AddText(view->m_PurchaseButton->object(), "PurchaseCostText", Vec2(0.0f, -70.0f));

    Object* footer = AddRoot(root, "Footer", Vec2(0.0f, -700.0f), Vec2(1000.0f, 400.0f));
    // Built empty, as a row for the ability buttons. Its height of 160 equals ROUND_BUTTON_SIZE
    // but is written out, so change the two together.
    view->m_AbilityControlRoot =
        AddRoot(*footer, "AbilityControlRoot", Vec2(0.0f, 100.0f), Vec2(1000.0f, 160.0f));
    view->m_DoneButton = AddButton(*footer, "DoneButton", Vec2(0.0f, -120.0f));
}

void BuildCharacterButton(platform::TemplateContext&, Object& root) {
    ui::rectOf(root)->setSizeDelta(Vec2(ROUND_BUTTON_SIZE, ROUND_BUTTON_SIZE));
    root.add<ui::Image>();
    root.add<SFXButton>()->PlayClickSFX = true;
    auto* control = root.add<CharacterButtonControl>();
    control->m_Icon = UILayout::Stretched("Icon", root)->add<ui::Image>();
    control->m_Icon->setRaycastTarget(false);
    control->m_LevelText = AddText(root, "LevelText", Vec2(0.0f, -100.0f), Vec2(200.0f, 40.0f));
}

void BuildCharacterSelectStage(platform::TemplateContext&, Object& root) {
    // Away from the playing area and the portrait renderers.
    root.transform().setLocalPosition(platform::Vec3(0.0f, -1000.0f, 0.0f));
    // As a child of the root, the camera keeps its offset wherever the stage is placed: 1 above
    // the root is -999 in the space of the root's parent.
    Object* cameraObject = platform::createObject("Camera", &root.transform());
    cameraObject->transform().setLocalPosition(platform::Vec3(0.0f, 1.0f, -6.0f));
    auto* camera = cameraObject->add<platform::render::Camera>();
    camera->setClearMode(platform::render::ClearMode::SolidColor);
    // Zero alpha leaves the picture transparent wherever no model is drawn.
    camera->setBackgroundColor(platform::Color(0.0f, 0.0f, 0.0f, 0.0f));
    camera->setFieldOfView(30.0f);
    root.add<CharacterSelectUIModel>()->m_Camera = camera;
}

// From the top, the preview spans 900 to 100, the panel 150 to -550 and the button area -550 to
// -950. The preview and the panel share a 50-unit strip, so a change to one height or offset
// affects its neighbour.
void BuildCharacterSelect(platform::TemplateContext&, Object& root) {
    AddSubViewRoot(root);
    auto* view = root.add<CharacterSelectControl>();
    Object* panel = AddRoot(root, "PanelRoot", Vec2(0.0f, -200.0f), Vec2(900.0f, 700.0f));
    view->m_PanelRoot = ui::rectOf(*panel);
    view->m_Shine = AddShine(*panel);
    view->m_NameText = AddText(*panel, "NameText", Vec2(0.0f, 300.0f));
    view->m_LevelText = AddText(*panel, "LevelText", Vec2(-250.0f, 230.0f), Vec2(300.0f, 60.0f));
    view->m_HPText = AddText(*panel, "HPText", Vec2(250.0f, 230.0f), Vec2(300.0f, 60.0f));
    view->m_XPBarFill = AddBar(*panel, "XPBar", Vec2(0.0f, 160.0f));
    view->m_XPBarText = AddText(*panel, "XPBarText", Vec2(0.0f, 160.0f), Vec2(400.0f, 40.0f));
    // The bar ends at x 200 and this root starts at 300 - 60 = 240, so it stands to the right of
    // the bar and doesn't hide the text on it.
    view->m_MaxLevelRoot = AddRoot(*panel, "MaxLevelRoot", Vec2(300.0f, 160.0f), Vec2(120.0f, 60.0f));
    view->m_PositiveTraitText = AddText(*panel, "PositiveTraitText", Vec2(0.0f, 80.0f));
    view->m_NegativeTraitText = AddText(*panel, "NegativeTraitText", Vec2(0.0f, 20.0f));
    view->m_DescriptionText = AddText(*panel, "DescriptionText", Vec2(0.0f, -80.0f), Vec2(800.0f, 120.0f));

    Object* preview = UILayout::Centred("UIModelTarget", root, Vec2(0.0f, 500.0f), Vec2(800.0f, 800.0f));
    view->m_UIModelTarget = preview->add<ui::RawImage>();
    view->m_UIModelTarget->setRaycastTarget(false);
    // The cover stretches over the preview and is the parent of both spinner and label, so its one
    // canvas group governs them together.
    Object* cover = UILayout::Stretched("LoaderCanvasGroup", *preview);
    view->m_LoaderCanvasGroup = cover->add<ui::CanvasGroup>();
    Object* spinnerObject =
        UILayout::Centred("LoaderSpinner", *cover, Vec2(0.0f, 60.0f), Vec2(120.0f, 120.0f));
    auto* spinner = spinnerObject->add<LoadingSpinner>();
    // The component and the image it refers to are on the same object.
    spinner->Spinner = spinnerObject->add<ui::Image>();
    spinner->Spinner->setRaycastTarget(false);
    view->m_LoaderSpinner = spinner;
    view->m_LoaderLbl = AddText(*cover, "LoaderLbl", Vec2(0.0f, -80.0f), Vec2(700.0f, 200.0f));

    Object* selection = AddRoot(root, "SelectionRoot", Vec2(0.0f, -750.0f), Vec2(1000.0f, 400.0f));
    view->m_SelectionRoot = selection;
    view->m_CharacterSelectRoot =
        &AddRoot(*selection, "CharacterSelectRoot", Vec2(0.0f, 100.0f), Vec2(1000.0f, ROUND_BUTTON_SIZE))
             ->transform();
    view->m_CustomizeButton = AddButton(*selection, "CustomizeButton", Vec2(-200.0f, -120.0f));
    view->m_DoneButton = AddButton(*selection, "DoneButton", Vec2(200.0f, -120.0f));

    // Takes the same rectangle as SelectionRoot, with purchase in the place of done and cancel in
    // the place of customize. The two roots are alternatives and would overlap if both were
    // active.
    Object* previewRoot = AddRoot(root, "PreviewRoot", Vec2(0.0f, -750.0f), Vec2(1000.0f, 400.0f));
    view->m_PreviewRoot = previewRoot;
    view->m_PurchaseButton = AddButton(*previewRoot, "PurchaseButton", Vec2(200.0f, -120.0f));
    view->m_PurchaseCostText =
        AddText(view->m_PurchaseButton->object(), "PurchaseCostText", Vec2(0.0f, -70.0f));
    view->m_CancelButton = AddButton(*previewRoot, "CancelButton", Vec2(-200.0f, -120.0f));
    // The screen starts in its selection state. Hiding the root comes last, once its children are
    // built and wired.
    previewRoot->setActive(false);
}

}  // namespace

// Builders that lay out a root with rectOf need the rect transform factory passed here. The stage
// lives in the 3D scene and is defined without it. The round ability button's id belongs to
// AbilityUpgradeControl, not to the control that its builder adds.
void RegisterMenuCharacterTemplates(platform::Templates& templates) {
    const auto ui = platform::ui::rectTransformFactory();
    templates.define(AbilityUpgradeControl::SELECTION_TEMPLATE_ID, BuildAbilitySelection, ui);
    templates.define(AbilityUpgradeControl::TEMPLATE_ID, BuildAbilityUpgrade, ui);
    templates.define(CharacterButtonControl::TEMPLATE_ID, BuildCharacterButton, ui);
    templates.define(CharacterSelectUIModel::TEMPLATE_ID, BuildCharacterSelectStage);
    templates.define(CharacterSelectControl::TEMPLATE_ID, BuildCharacterSelect, ui);
}

}  // namespace kvo::zeph
