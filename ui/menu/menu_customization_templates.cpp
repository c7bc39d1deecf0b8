/*
 * Builds the customization screen, the two off-screen stages that show skins as models, and the
 * small items that fill its rows. The screen stacks three carousels in one place, each with its
 * own preview texture, under a tab bar and above a details area. Carousel items are zero-wide
 * placeholders, and each stage has a camera on a rail, so the models are separate from the items
 * being scrolled. Two function templates share the stage and placeholder layouts between costumes
 * and weapons. As the builders only place and connect objects, choosing what is visible is mostly
 * left open here.
 */
#include "ui/menu/menu_customization_templates.hpp"

#include <string>

#include "platform/base/text.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/size_fitter.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "ui/menu/character_customization_control.hpp"
#include "ui/menu/character_skin_dummy_control.hpp"
#include "ui/menu/character_skin_ui_model_list.hpp"
#include "ui/menu/menu_template_parts.hpp"
#include "ui/menu/tab_bar_layout.hpp"
#include "ui/menu/weapon_size_button_control.hpp"
#include "ui/menu/weapon_skin_dummy_control.hpp"
#include "ui/menu/weapon_skin_ui_model_list.hpp"
#include "ui/widgets/element_snap_scroll_rect.hpp"
#include "ui/widgets/scroll_indicator.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

namespace ui = platform::ui;
using Parts = MenuTemplateParts;
using platform::Object;
using platform::Vec2;
using platform::Vec3;

constexpr float LIST_WIDTH = 1080.0f;
constexpr float LIST_HEIGHT = 760.0f;
// Distance between neighbouring items, not a gap between their edges, because the items have no
// width.
constexpr float COSTUME_SPACING = 420.0f;
constexpr float WEAPON_SPACING = 300.0f;
constexpr float TAB_WIDTH = 240.0f;
// Ten more than TAB_WIDTH, which leaves a gap of 10 between tabs. Four tabs centred at -375, -125,
// 125 and 375 reach from -495 to 495 and just fit the bar's 1000.
constexpr float TAB_SPACING = 250.0f;
constexpr float SIZE_BUTTON = 140.0f;

// A carousel whose placeholders are zero wide, so the layout's spacing is the distance between
// neighbours; its preview texture lies behind them.
ElementSnapScrollRect* AddList(Object& parent, const std::string& name, const std::string& targetName,
                               float y, float spacing, ui::RawImage** target) {
    Object* view = UILayout::Centred(name, parent, Vec2(0.0f, y), Vec2(LIST_WIDTH, LIST_HEIGHT));
    // Gives the view a graphic that can take drags without drawing anything, since the preview
    // image has raycasts turned off.
    view->add<ui::NonDrawingGraphic>();
    auto* scroll = view->add<ElementSnapScrollRect>();
    *target = UILayout::Stretched(targetName, *view)->add<ui::RawImage>();
    (*target)->setRaycastTarget(false);
    Object* content = UILayout::Centred("Content", *view, Vec2(0.0f, 0.0f), Vec2(0.0f, LIST_HEIGHT));
    // With the pivot on its left edge the content starts at the view's centre and grows to the
    // right. Item i then lies i * spacing from the centre: costume 2 is at 840, and moving the
    // content to -840 centres it.
    ui::rectOf(*content)->setPivot(Vec2(0.0f, 0.5f));
    auto* layout = content->add<ui::HorizontalLayout>();
    layout->setSpacing(spacing);
    layout->setChildAlignment(ui::Alignment::MiddleLeft);
    // Forced expansion could hand spare width to the placeholders, and the spacing would no longer
    // be the exact distance between them.
    layout->setForceExpandWidth(false);
    layout->setForceExpandHeight(false);
    // The width follows the items: n zero-wide placeholders need (n - 1) * spacing, so five
    // costumes give 4 * 420 = 1680. A single item gives a width of 0.
    content->add<ui::SizeFitter>()->setHorizontalFit(ui::FitMode::PreferredSize);
    scroll->setContent(ui::rectOf(*content));
    scroll->setVertical(false);
    // The content must travel its whole width for the last item to reach the centre, even when it
    // is narrower than the view. Three weapons make 600 against a view of 1080, and limits based
    // on the content's edges would get in the way.
    scroll->setMovementType(ui::MovementType::Unrestricted);
    return scroll;
}

// The arrows share the lists' centre line at 150 and lie within their width: at x 450 one spans
// 390 to 510, while a list ends at 540. They are therefore added after the lists, to be on top.
// Both animate horizontally, and the invert flag mirrors the left one.
ScrollIndicator* AddArrow(Object& parent, const std::string& name, float x, bool invert) {
    Object* object = UILayout::Centred(name, parent, Vec2(x, 150.0f), Vec2(120.0f, 120.0f));
    object->add<ui::CanvasGroup>();
    object->add<ui::Image>();
    object->add<SFXButton>()->PlayClickSFX = true;
    auto* indicator = object->add<ScrollIndicator>();
    indicator->m_HorizontalAnimDirection = true;
    indicator->m_InvertAnimDirection = invert;
    return indicator;
}

// A tab of the bar: its masked rect, the look shown while it is open and its button on top.
SFXButton* AddTab(Object& bar, TabBarLayout& layout, const std::string& name, float x) {
    Object* tab = UILayout::Centred(name + "Tab", bar, Vec2(x, 0.0f), Vec2(TAB_WIDTH, 100.0f));
    tab->add<ui::RectMask>();
    UILayout::Stretched("SelectedBackground", *tab)->add<ui::Image>()->setRaycastTarget(false);
    Object* buttonObject = UILayout::Stretched(name + "TabButton", *tab);
    buttonObject->add<ui::Image>();
    auto* button = buttonObject->add<SFXButton>();
    button->PlayClickSFX = true;
    // Belongs to the button, whereas SelectedBackground belongs to the tab and lies beneath it.
    // The label comes after this one so that it isn't covered.
    UILayout::Stretched("DeselectedBackground", *buttonObject)->add<ui::Image>()->setRaycastTarget(false);
    button->ButtonTextLabel =
        Parts::AddText(*buttonObject, name + "TabButtonText", Vec2(0.0f, 0.0f), Vec2(TAB_WIDTH, 100.0f));
    // Tabs enter the layout in the order of the AddTab calls, so those calls must keep the
    // left-to-right order of the x positions.
    layout.m_Tabs.push_back({ui::rectOf(*tab), true});
    return button;
}

void BuildCustomization(platform::TemplateContext&, Object& root) {
    Parts::AddSubViewRoot(root);
    auto* view = root.add<CharacterCustomizationControl>();
    // Reused for each button whose text is set here. Each AddButton call that receives it
    // overwrites it, so the text must be set before the next one.
    ui::Text* caption = nullptr;
    // Bottom left: the main menu's header stays above its sub-views along the top edge.
    view->m_BackButton =
        Parts::AddButton(root, "BackButton", Vec2(-400.0f, -860.0f), &caption, Vec2(160.0f, 100.0f));
    caption->setText("BACK");

    Object* bar = Parts::AddRoot(root, "TabBar", Vec2(0.0f, 720.0f), Vec2(1000.0f, 100.0f));
    auto* layout = bar->add<TabBarLayout>();
    view->m_TabBar = layout;
    view->m_CostumesTabButton = AddTab(*bar, *layout, "Costumes", -1.5f * TAB_SPACING);
    view->m_WeaponsTabButton = AddTab(*bar, *layout, "Weapons", -0.5f * TAB_SPACING);
    view->m_HatsTabButton = AddTab(*bar, *layout, "Hats", 0.5f * TAB_SPACING);
    view->m_EffectsTabButton = AddTab(*bar, *layout, "Effects", 1.5f * TAB_SPACING);

    // Also reused: every AddList call overwrites it, so it has to be copied to its field before
    // the next list is built.
    ui::RawImage* target = nullptr;
    view->m_CharacterScrollRect =
        AddList(root, "CharacterScrollRect", "CharacterUIModelTarget", 150.0f, COSTUME_SPACING, &target);
    view->m_CharacterUIModelTarget = target;
    Object* sizes =
        Parts::AddRoot(root, "WeaponSizeButtonsRoot", Vec2(0.0f, 580.0f), Vec2(600.0f, SIZE_BUTTON));
    // A row of n buttons needs 140n + 40(n - 1). Three take 500 and fit the root's 600, while four
    // would take 680.
    auto* sizeRow = sizes->add<ui::HorizontalLayout>();
    sizeRow->setSpacing(40.0f);
    sizeRow->setChildAlignment(ui::Alignment::MiddleCenter);
    sizeRow->setForceExpandWidth(false);
    sizeRow->setForceExpandHeight(false);
    view->m_WeaponSizeButtonsRoot = sizes;
    view->m_WeaponScrollRect =
        AddList(root, "WeaponScrollRect", "WeaponUIModelTarget", 150.0f, WEAPON_SPACING, &target);
    view->m_WeaponUIModelTarget = target;
    // Has the same rectangle as the character and weapon lists, and all three are left active. It
    // uses the costume spacing.
    view->m_CosmeticScrollRect =
        AddList(root, "CosmeticScrollRect", "CosmeticUIModelTarget", 150.0f, COSTUME_SPACING, &target);
    view->m_CosmeticUIModelTarget = target;
    view->m_ScrollIndicatorLeft = AddArrow(root, "ScrollIndicatorLeft", -450.0f, true);
    view->m_ScrollIndicatorRight = AddArrow(root, "ScrollIndicatorRight", 450.0f, false);

    // Purchase, select and equipped all sit at (0, -80), as alternatives for the state of one
    // skin. The requirement and daily deal texts overlap in the same way.
    Object* details = Parts::AddRoot(root, "DetailsRoot", Vec2(0.0f, -520.0f), Vec2(1000.0f, 500.0f));
    view->m_UnownedBackground = UILayout::Stretched("UnownedBackground", *details)->add<ui::Image>();
    view->m_UnownedBackground->setRaycastTarget(false);
    view->m_SkinNameText = Parts::AddText(*details, "SkinNameText", Vec2(0.0f, 190.0f), Vec2(900.0f, 70.0f));
    view->m_RequirementText =
        Parts::AddText(*details, "RequirementText", Vec2(0.0f, 80.0f), Vec2(900.0f, 140.0f));
    view->m_DailyDealText =
        Parts::AddText(*details, "DailyDealText", Vec2(0.0f, 100.0f), Vec2(900.0f, 60.0f));
    view->m_PurchaseButton = Parts::AddButton(*details, "PurchaseButton", Vec2(0.0f, -80.0f));
    Object& purchase = view->m_PurchaseButton->object();
    view->m_CostText = Parts::AddText(purchase, "CostText", Vec2(30.0f, 0.0f), Vec2(200.0f, 60.0f));
    // Both currency icons take the same spot, so one is meant to show at a time. They end at x
    // -70, exactly where the cost text, 200 wide around 30, begins.
    view->m_VuzezEdirIcon =
        &Parts::AddImage(purchase, "VuzezEdirIcon", Vec2(-100.0f, 0.0f), Vec2(60.0f, 60.0f))->object();
    view->m_InkIcon =
        &Parts::AddImage(purchase, "InkIcon", Vec2(-100.0f, 0.0f), Vec2(60.0f, 60.0f))->object();
    view->m_SelectButton = Parts::AddButton(*details, "SelectButton", Vec2(0.0f, -80.0f), &caption);
    caption->setText("SELECT");
    view->m_EquippedText = Parts::AddText(*details, "EquippedText", Vec2(0.0f, -80.0f), Vec2(300.0f, 100.0f));
    view->m_EquippedText->setText("EQUIPPED");

    // Covers the whole details area with its own requirement text and a wider button, so one
    // object switches this variant on or off. The ordinary texts and buttons are not under it and
    // must be hidden separately.
    Object* gold = UILayout::Stretched("GoldDetailsRoot", *details);
    view->m_GoldDetailsRoot = gold;
    view->m_GoldRequirementText =
        Parts::AddText(*gold, "GoldRequirementText", Vec2(0.0f, 80.0f), Vec2(900.0f, 140.0f));
    // The null only skips the caption output so that the size can be given. The text's width of
    // 480 leaves 10 on either side of the button's 500.
    view->m_GoldPurchaseButton =
        Parts::AddButton(*gold, "GoldPurchaseButton", Vec2(0.0f, -80.0f), nullptr, Vec2(500.0f, 100.0f));
    view->m_GoldCostText = Parts::AddText(view->m_GoldPurchaseButton->object(), "GoldCostText",
                                          Vec2(0.0f, 0.0f), Vec2(480.0f, 60.0f));
}

// The off-screen stage of a preview row: a camera on a rail looking at the row's root.
template <typename List>
void BuildStage(Object& root, float y) {
    // Each stage needs a height of its own, far enough from the others that its camera doesn't see
    // their models. The two here are 500 apart.
    root.transform().setLocalPosition(Vec3(0.0f, y, 0.0f));
    // The camera's offset is relative to the rail, so moving the rail slides the view along
    // without changing distance or height. A rail at x 2 puts the camera at (2, 1, -6) from the
    // root. The models hang from a separate child and stay still.
    Object* rail = platform::createObject("CameraRail", &root.transform());
    Object* cameraObject = platform::createObject("Camera", &rail->transform());
    cameraObject->transform().setLocalPosition(Vec3(0.0f, 1.0f, -6.0f));
    auto* camera = cameraObject->add<platform::render::Camera>();
    camera->setClearMode(platform::render::ClearMode::SolidColor);
    camera->setBackgroundColor(platform::Color(0.0f, 0.0f, 0.0f, 0.0f));
    camera->setFieldOfView(30.0f);
    Object* models = platform::createObject("ModelRoot", &root.transform());
    // List can be any component with the three fields set below. A type that lacks one fails to
    // compile.
    auto* list = root.add<List>();
    list->m_Camera = camera;
    list->m_CameraRail = &rail->transform();
    list->m_ModelRoot = &models->transform();
}

void BuildCharacterStage(platform::TemplateContext&, Object& root) {
    BuildStage<CharacterSkinUIModelList>(root, -3000.0f);
}

void BuildWeaponStage(platform::TemplateContext&, Object& root) {
    BuildStage<WeaponSkinUIModelList>(root, -3500.0f);
}

// A zero-wide placeholder: the lock in the middle, the label across the preview's area.
template <typename Dummy>
void BuildDummy(Object& root) {
    // The zero width is what the carousel's spacing depends on. Giving the placeholder a width
    // would push its neighbours apart by that much.
    ui::rectOf(root)->setSizeDelta(Vec2(0.0f, LIST_HEIGHT));
    auto* dummy = root.add<Dummy>();
    dummy->m_LockIcon = &Parts::AddImage(root, "LockIcon", Vec2(0.0f, -250.0f), Vec2(90.0f, 90.0f))->object();
    dummy->m_PreviewUnavailbleLbl =
        Parts::AddText(root, "PreviewUnavailbleLbl", Vec2(0.0f, 0.0f), Vec2(360.0f, 400.0f));
    // Hidden from the start, so the label appears only once something activates its object.
    dummy->m_PreviewUnavailbleLbl->object().setActive(false);
}

void BuildCharacterSkinDummy(platform::TemplateContext&, Object& root) {
    BuildDummy<CharacterSkinDummyControl>(root);
}

void BuildWeaponSkinDummy(platform::TemplateContext&, Object& root) {
    BuildDummy<WeaponSkinDummyControl>(root);
}

// The root's size is what the row's spacing is worked out from. The text is centred at -90 and 40
// high, so it starts at -70, the button's lower edge, and hangs outside the row's height.
void BuildWeaponSizeButton(platform::TemplateContext&, Object& root) {
    ui::rectOf(root)->setSizeDelta(Vec2(SIZE_BUTTON, SIZE_BUTTON));
    root.add<ui::Image>();
    root.add<SFXButton>()->PlayClickSFX = true;
    auto* control = root.add<WeaponSizeButtonControl>();
    control->m_WeaponIcon = UILayout::Stretched("WeaponIcon", root)->add<ui::Image>();
    control->m_WeaponIcon->setRaycastTarget(false);
    control->m_SizeText = Parts::AddText(root, "SizeText", Vec2(0.0f, -90.0f), Vec2(200.0f, 40.0f));
}

}  // namespace

// The two model lists are defined without the rect transform factory, since their stages use plain
// 3D positions. The other builders lay out their roots as rectangles and need it.
void RegisterMenuCustomizationTemplates(platform::Templates& templates) {
    const auto ui = platform::ui::rectTransformFactory();
    templates.define(CharacterCustomizationControl::TEMPLATE_ID, BuildCustomization, ui);
    templates.define(CharacterSkinUIModelList::TEMPLATE_ID, BuildCharacterStage);
    templates.define(WeaponSkinUIModelList::TEMPLATE_ID, BuildWeaponStage);
    templates.define(CharacterSkinDummyControl::TEMPLATE_ID, BuildCharacterSkinDummy, ui);
    templates.define(WeaponSkinDummyControl::TEMPLATE_ID, BuildWeaponSkinDummy, ui);
    templates.define(WeaponSizeButtonControl::TEMPLATE_ID, BuildWeaponSizeButton, ui);
}

}  // namespace kvo::zeph
