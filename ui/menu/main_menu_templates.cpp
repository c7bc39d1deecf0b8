/*
 * Builds the main menu's view, cards, dialogs and list rows in code and registers the builders
 * under template keys. Small helpers create a placed child, add its component and return it; the
 * Build functions combine them and store the results in the public references of the controls,
 * which is how those controls reach their parts. Creation order matters throughout, since a later
 * sibling lies above an earlier one. RegisterMainMenuTemplates ties keys to builders and also
 * defines the roadmap's data asset, which the roadmap dialog's builder loads by the same key.
 */
#include "ui/menu/main_menu_templates.hpp"

#include <string>

#include "app/dialogs/detail/dialog_layout.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/templates.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "ui/menu/character_button_control.hpp"
#include "ui/menu/energy_widget.hpp"
#include "ui/menu/episode_card.hpp"
#include "ui/menu/episode_select_control.hpp"
#include "ui/menu/episode_stage_card.hpp"
#include "ui/menu/episode_stage_details_card.hpp"
#include "ui/menu/modal_roadmap_controller.hpp"
#include "ui/menu/modal_settings_controller.hpp"
#include "ui/menu/roadmap_data_asset.hpp"
#include "ui/menu/roadmap_divider_control.hpp"
#include "ui/menu/roadmap_item_control.hpp"
#include "ui/menu/store_pip_control.hpp"
#include "ui/menu/view_main_controller.hpp"
#include "ui/widgets/ability_loadout_control.hpp"
#include "ui/widgets/canvas_cull.hpp"
#include "ui/widgets/element_snap_scroll_rect.hpp"
#include "ui/widgets/loading_spinner.hpp"
#include "ui/widgets/scroll_indicator.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

namespace ui = platform::ui;
using platform::Object;
using platform::Vec2;

// The distance from one card's centre to the next, because the cards' own rectangles have no
// width: the second card sits 680 from the first, the third 1360.
constexpr float CARD_SPACING = 680.0f;
constexpr float CAROUSEL_HEIGHT = 1060.0f;
// Shared by the ability slots, the band that holds them and the character button, so they change
// size together.
constexpr float SLOT_SIZE = 150.0f;
// The boss art of each world, named by the episodes' BossHeroImageID.
constexpr const char* BOSS_VS_TEMPLATES[] = {"BossVS_City_VProc.template", "BossVS_Junkyard_VProc.template",
                                             "BossVS_Library_VProc.template", "BossVS_Pirate_VProc.template"};

// Makes a centred text that ignores raycasts, so a caption lying on a button does not take the
// button's taps.
ui::Text* Label(Object& parent, const std::string& name, Vec2 position, Vec2 size = Vec2(500.0f, 60.0f)) {
    ui::Text* text = UILayout::Centred(name, parent, position, size)->add<ui::Text>();
    text->setRaycastTarget(false);
    return text;
}

// Makes a picture of fixed size. It ignores raycasts like a label; code that wants a picture to
// catch taps has to add the image itself, as Button does.
ui::Image* Picture(Object& parent, const std::string& name, Vec2 position, Vec2 size) {
    ui::Image* image = UILayout::Centred(name, parent, position, size)->add<ui::Image>();
    image->setRaycastTarget(false);
    return image;
}

// Makes a picture stretched over its parent. As it ignores raycasts, it can lie over a button
// without blocking it.
ui::Image* Cover(Object& parent, const std::string& name) {
    ui::Image* image = UILayout::Stretched(name, parent)->add<ui::Image>();
    image->setRaycastTarget(false);
    return image;
}

// A button with a caption "<name>Text".
SFXButton* Button(Object& parent, const std::string& name, Vec2 position, Vec2 size,
                  ui::Text** caption = nullptr) {
    // The image added here keeps its raycasts, unlike the caption, and so gives the button its
    // touch area. The caption is as large as the button and takes its name from it: "BackButton"
    // gets a child "BackButtonText".
    Object* object = UILayout::Centred(name, parent, position, size);
    object->add<ui::Image>();
    SFXButton* button = object->add<SFXButton>();
    button->PlayClickSFX = true;
    ui::Text* text = Label(*object, name + "Text", Vec2(0.0f), size);
    button->ButtonTextLabel = text;
    // Optional output: callers that don't need the caption pass nothing, and the text is still
    // created and linked to the button.
    if (caption) *caption = text;
    return button;
}

// A horizontal carousel whose content lays its cards out CARD_SPACING apart.
ElementSnapScrollRect* Carousel(Object& parent, const std::string& name) {
    // The view reaches 540 to either side of its centre. With one card centred, its neighbours'
    // centres are 680 away and so lie outside the view.
    Object* view = UILayout::Centred(name, parent, Vec2(0.0f, 80.0f), Vec2(1080.0f, CAROUSEL_HEIGHT));
    view->add<ui::NonDrawingGraphic>();
    auto* carousel = view->add<ElementSnapScrollRect>();
    Object* content =
        UILayout::Centred("Content", *view, Vec2(0.0f), Vec2(AbstractEpisodeCard::SIZE.x, CAROUSEL_HEIGHT));
    content->add<ui::HorizontalLayout>()->setSpacing(CARD_SPACING);
    carousel->setContent(ui::rectOf(*content));
    carousel->setVertical(false);
    // The content is made one card wide however many cards it will hold, so movement must not be
    // limited by the content's bounds.
    carousel->setMovementType(ui::MovementType::Unrestricted);
    return carousel;
}

// The arrow shares the carousels' height of 80 above the centre. Placed at 470 with a width of
// 120, it covers 410 to 530 and stays within the carousel's half width of 540.
ScrollIndicator* Arrow(Object& parent, const std::string& name, float x, bool invert) {
    Object* object = UILayout::Centred(name, parent, Vec2(x, 80.0f), Vec2(120.0f, 120.0f));
    object->add<ui::CanvasGroup>();
    object->add<ui::Image>();
    object->add<SFXButton>()->PlayClickSFX = true;
    auto* arrow = object->add<ScrollIndicator>();
    arrow->m_HorizontalAnimDirection = true;
    arrow->m_InvertAnimDirection = invert;
    return arrow;
}

// Places a slot around the middle one: with a slot size of 150 and a gap of 30, indices 0, 1 and 2
// land at -180, 0 and 180. Together they take 510 of the 600 wide band. An index outside this
// range would leave the row off centre.
AbilityLoadoutControl* LoadoutSlot(Object& parent, int index) {
    Object* object = UILayout::Centred("AbilitySlot" + std::to_string(index), parent,
                                       Vec2((float(index) - 1.0f) * (SLOT_SIZE + 30.0f), 0.0f),
                                       Vec2(SLOT_SIZE, SLOT_SIZE));
    object->add<ui::Image>();
    object->add<SFXButton>()->PlayClickSFX = true;
    auto* slot = object->add<AbilityLoadoutControl>();
    slot->m_Icon = Cover(*object, "Icon");
    // Centred 95 below the slot's middle and 40 high, the text spans -115 to -75, so it begins
    // exactly at the slot's lower edge.
    slot->m_LevelText = Label(*object, "LevelText", Vec2(0.0f, -95.0f), Vec2(200.0f, 40.0f));
    slot->m_EmptyOverlay = Cover(*object, "EmptyOverlay");
    // The empty and the locked state each have a root of their own, so a state's texts can be
    // switched as one. Both are left active here; the template does not choose a state.
    slot->m_EmptySlotRoot = UILayout::Stretched("EmptySlotRoot", *object);
    slot->m_AddAbilityText =
        Label(*slot->m_EmptySlotRoot, "AddAbilityText", Vec2(0.0f), Vec2(SLOT_SIZE, 40.0f));
    slot->m_LockedSlotRoot = UILayout::Stretched("LockedSlotRoot", *object);
    slot->m_UnlockCostText =
        Label(*slot->m_LockedSlotRoot, "UnlockCostText", Vec2(0.0f, -95.0f), Vec2(200.0f, 40.0f));
    return slot;
}

// Uses the slot size and the level text offset of the ability slots, so the character matches
// them, but is tied to the parent's lower left corner.
CharacterButtonControl* CharacterButton(Object& parent) {
    Object* object = UILayout::Anchored("CharacterControl", parent, Vec2(0.0f, 0.0f), Vec2(130.0f, 130.0f),
                                        Vec2(SLOT_SIZE, SLOT_SIZE));
    object->add<ui::Image>();
    object->add<SFXButton>()->PlayClickSFX = true;
    auto* control = object->add<CharacterButtonControl>();
    control->m_Icon = Cover(*object, "Icon");
    control->m_LevelText = Label(*object, "LevelText", Vec2(0.0f, -95.0f), Vec2(200.0f, 40.0f));
    return control;
}

// Fills an object that the caller has already created, adding the select control to it. The caller
// fetches that control afterwards, so the add here must not be dropped.
void BuildEpisodeSelect(Object& object) {
    UILayout::Stretched("Frame", object);
    ui::RectTransform* rect = ui::rectOf(object);
    // With the anchors in the parent's opposite corners, a size delta of zero makes the rectangle
    // exactly as large as the parent.
    rect->setAnchorMin(Vec2(0.0f));
    rect->setAnchorMax(Vec2(1.0f));
    rect->setSizeDelta(Vec2(0.0f));
    object.add<ui::CanvasGroup>();
    auto* select = object.add<EpisodeSelectControl>();
    // The world carousel lies over the stage carousel, which takes input once the worlds are off.
    select->m_StageCardScrollRect = Carousel(object, "StageCardScrollRect");
    select->m_EpisodeCardScrollRect = Carousel(object, "EpisodeCardScrollRect");
    select->m_ScrollIndicatorLeft = Arrow(object, "ScrollIndicatorLeft", -470.0f, true);
    select->m_ScrollIndicatorRight = Arrow(object, "ScrollIndicatorRight", 470.0f, false);
    Object* back = UILayout::Anchored("BackButtonGroup", object, Vec2(0.0f, 1.0f), Vec2(150.0f, -330.0f),
                                      Vec2(240.0f, 100.0f));
    // The group sits on the button's parent, so the button and its caption fade together.
    select->m_BackButtonGroup = back->add<ui::CanvasGroup>();
    // Button writes to a plain text pointer while the control stores a Ref, so the caption passes
    // through a local variable. The other builders do the same.
    ui::Text* backText = nullptr;
    select->m_BackButton = Button(*back, "BackButton", Vec2(0.0f), Vec2(240.0f, 100.0f), &backText);
    select->m_BackButtonText = backText;
    Object* loadout = UILayout::Anchored("AbilityControls", object, Vec2(0.5f, 0.0f), Vec2(0.0f, 130.0f),
                                         Vec2(600.0f, SLOT_SIZE));
    // Filled in index order, so a position in m_AbilityControls equals the number in the slot's
    // name and its place from left to right.
    for (int i = 0; i < 3; ++i) select->m_AbilityControls.emplace_back(LoadoutSlot(*loadout, i));
    select->m_CharacterControl = CharacterButton(object);
}

// The parts every card shares: the moved and scaled root, the background layout's parent, the
// title's parent and the culling. The card's own rectangle is a line, so that a carousel's layout
// places the cards exactly its spacing apart; the root carries the card's size.
template <typename T>
T* CardRoot(Object& root) {
    ui::rectOf(root)->setSizeDelta(Vec2(0.0f, AbstractEpisodeCard::SIZE.y));
    auto* card = root.add<T>();
    Object* cardRoot = UILayout::Centred("Root", root, Vec2(0.0f), AbstractEpisodeCard::SIZE);
    card->m_Root = ui::rectOf(*cardRoot);
    card->m_ParallaxRoot = ui::rectOf(*UILayout::Stretched("ParallaxRoot", *cardRoot));
    card->m_TitleRoot =
        ui::rectOf(*UILayout::Centred("TitleRoot", *cardRoot, Vec2(0.0f, 380.0f), Vec2(560.0f, 160.0f)));
    CanvasCull* cull = root.add<CanvasCull>();
    // The component sits on the outer object but is pointed at the inner root, so the object that
    // carries the card's own script is not the one being culled. m_Root must be set before this
    // line.
    cull->m_CullingObject = card->m_Root;
    card->m_CanvasCull = cull;
    return card;
}

void BuildEpisodeCard(platform::TemplateContext& context, Object& root) {
    // Must come first, since the rest of the builder hangs its parts under the m_Root that it
    // creates.
    auto* card = CardRoot<EpisodeCard>(root);
    Object& cardRoot = card->m_Root->object();
    Object* stack = UILayout::Stretched("StackRoot", cardRoot);
    // CardRoot has already made the parallax and title roots, so the stack would otherwise lie
    // over them. As the first sibling it ends up behind both.
    stack->transform().setAsFirstSibling();
    card->m_StackRoot = ui::rectOf(*stack);
    // The model of one stacked frame, copied once per stage.
    Object* frame = context.prototype(
        "Frame",
        [](platform::TemplateContext&, Object& object) {
            ui::RectTransform* rect = ui::rectOf(object);
            rect->setAnchorMin(Vec2(0.0f));
            rect->setAnchorMax(Vec2(1.0f));
            rect->setSizeDelta(Vec2(0.0f));
            object.add<ui::Image>()->setRaycastTarget(false);
        },
        &stack->transform(), ui::rectTransformFactory());
    // The model is not one of the visible frames, so it stays inactive; code that copies it must
    // see to it that the copies are shown.
    frame->setActive(false);
    card->m_Frame = ui::rectOf(*frame);
    // Covers the whole card and is made before the locked overlay, so the unlock button inside
    // that overlay lies above it and receives its own taps.
    Object* button = UILayout::Stretched("CardButton", cardRoot);
    button->add<ui::NonDrawingGraphic>();
    card->m_CardButton = button->add<SFXButton>();
    card->m_CardButton->PlayClickSFX = true;
    ui::Image* overlay = Cover(cardRoot, "LockedOverlay");
    // Black at 60 percent dims the card but leaves it recognisable. The lock icon and the unlock
    // button are children of the overlay and vanish with it.
    overlay->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.6f));
    card->m_LockedOverlay = overlay;
    card->m_LockIcon =
        ui::rectOf(Picture(overlay->object(), "LockIcon", Vec2(0.0f, 60.0f), Vec2(160.0f, 160.0f))->object());
    card->m_UnlockButton =
        Button(overlay->object(), "UnlockButton", Vec2(0.0f, -200.0f), Vec2(360.0f, 120.0f));
    // A second text on the unlock button, beside the usual caption. It is shifted 30 to the right
    // of the button's centre.
    card->m_UnlockCostText =
        Label(card->m_UnlockButton->object(), "UnlockCostText", Vec2(30.0f, 0.0f), Vec2(280.0f, 100.0f));
    // Starts 1000 above the card's centre, well beyond the 530 that is half the carousel's height,
    // so the streak is out of view until it is moved.
    card->m_Shine =
        ui::rectOf(Picture(cardRoot, "Shine", Vec2(0.0f, 1000.0f), Vec2(800.0f, 80.0f))->object());
    Object* loader = UILayout::Stretched("Loader", cardRoot);
    // Spinner and text share this group and can be faded as one. The loader is left active, so a
    // new card begins with it showing.
    card->m_LoaderCanvasGroup = loader->add<ui::CanvasGroup>();
    Object* spinner = UILayout::Centred("LoaderSpinner", *loader, Vec2(0.0f, 40.0f), Vec2(120.0f, 120.0f));
    auto* spin = spinner->add<LoadingSpinner>();
    spin->Spinner = Cover(*spinner, "Spinner");
    card->m_LoaderSpinner = spin;
    card->m_LoaderLbl = Label(*loader, "LoaderLbl", Vec2(0.0f, -80.0f));
    Object* offline = UILayout::Stretched("NoConnection", cardRoot);
    card->m_NoConnectionCanvasGroup = offline->add<ui::CanvasGroup>();
    offline->add<ui::Image>()->setRaycastTarget(false);
    card->m_NoConnectionLbl = Label(*offline, "NoConnectionLbl", Vec2(0.0f), Vec2(560.0f, 300.0f));
    // Starts hidden, unlike the loader: the offline notice has to be switched on when it is
    // needed.
    offline->setActive(false);
}

void BuildStageCard(platform::TemplateContext&, Object& root) {
    auto* card = CardRoot<EpisodeStageCard>(root);
    Object& cardRoot = card->m_Root->object();
    // Sits on the outer root and therefore fades the complete card, overlays included.
    card->m_RootGroup = root.add<ui::CanvasGroup>();
    card->m_Background = Cover(cardRoot, "Background");
    // Holds the name, goals and play button under one object, so they can be swapped for the
    // details as a whole.
    Object* initial = UILayout::Stretched("Initial", cardRoot);
    card->m_InitialGO = initial;
    card->m_StageNameText = Label(*initial, "StageNameText", Vec2(0.0f, 380.0f), Vec2(560.0f, 100.0f));
    // Has the same centre as the stage name, so the two would overlap if shown together; a card
    // should show one of them.
    card->m_NightmareTitle =
        &Picture(*initial, "NightmareTitle", Vec2(0.0f, 380.0f), Vec2(560.0f, 160.0f))->object();
    Object* goals = UILayout::Centred("GoalsRoot", *initial, Vec2(0.0f, 40.0f), Vec2(560.0f, 400.0f));
    // Goal rows are added later as children, and the layout stacks them 10 apart, so they need no
    // positions of their own.
    goals->add<ui::VerticalLayout>()->setSpacing(10.0f);
    card->m_GoalsRoot = ui::rectOf(*goals);
    ui::Text* play = nullptr;
    card->m_PlayButton = Button(*initial, "PlayButton", Vec2(0.0f, -360.0f), Vec2(420.0f, 130.0f), &play);
    card->m_PlayText = play;
    card->m_NightmareFrame = &Cover(cardRoot, "NightmareFrame")->object();
    Object* locked = UILayout::Stretched("LockedOverlay", cardRoot);
    // Added directly instead of through Cover, so its raycasts stay on: while active, it keeps
    // taps from the play button below.
    locked->add<ui::Image>()->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.6f));
    card->m_LockedOverlay = locked;
    card->m_RevealOverlay = Cover(cardRoot, "RevealOverlay");
    card->m_Shine =
        ui::rectOf(Picture(cardRoot, "Shine", Vec2(0.0f, 1000.0f), Vec2(800.0f, 80.0f))->object());
    // Made last and thus on top of everything else in the card. It is an empty, inactive holder,
    // so it must be activated before its contents can show.
    Object* details = UILayout::Stretched("Details", cardRoot);
    details->setActive(false);
    card->m_DetailsGO = details;
}

// Lays out the face-off from top to bottom. The boss container spans 400 to 100 and the
// character's 20 to -280, which leaves a gap of 80; the VS container, 100 high around 60, bridges
// it with 10 of overlap on either side. Boss art is on the left and character art on the right,
// with the texts opposite.
void BuildStageDetails(platform::TemplateContext&, Object& root) {
    ui::rectOf(root)->setSizeDelta(AbstractEpisodeCard::SIZE);
    auto* details = root.add<EpisodeStageDetailsCard>();
    details->m_CanvasGroup = root.add<ui::CanvasGroup>();
    // The panel's own image keeps its raycasts, so a tap beside the buttons ends here and does not
    // reach the card underneath.
    root.add<ui::Image>();
    Object* boss = UILayout::Centred("BossContainer", root, Vec2(0.0f, 250.0f), Vec2(560.0f, 300.0f));
    details->m_BossContainer = ui::rectOf(*boss);
    details->m_BossImgSpawn =
        ui::rectOf(*UILayout::Centred("BossImgSpawn", *boss, Vec2(-120.0f, 0.0f), Vec2(240.0f, 240.0f)));
    details->m_BossNameText = Label(*boss, "BossNameText", Vec2(130.0f, 50.0f), Vec2(300.0f, 60.0f));
    details->m_BossStatsText = Label(*boss, "BossStatsText", Vec2(130.0f, -30.0f), Vec2(300.0f, 100.0f));
    Object* vs = UILayout::Centred("VSContainer", root, Vec2(0.0f, 60.0f), Vec2(160.0f, 100.0f));
    details->m_VSContainer = ui::rectOf(*vs);
    details->m_VSText = Label(*vs, "VSText", Vec2(0.0f), Vec2(160.0f, 100.0f));
    Object* character =
        UILayout::Centred("CharacterContainer", root, Vec2(0.0f, -130.0f), Vec2(560.0f, 300.0f));
    details->m_CharacterContainer = ui::rectOf(*character);
    details->m_CharacterImg = Picture(*character, "CharacterImg", Vec2(120.0f, 0.0f), Vec2(240.0f, 240.0f));
    details->m_CharacterNameText =
        Label(*character, "CharacterNameText", Vec2(-130.0f, 50.0f), Vec2(300.0f, 60.0f));
    details->m_CharacterStatsText =
        Label(*character, "CharacterStatsText", Vec2(-130.0f, -30.0f), Vec2(300.0f, 100.0f));
    details->m_BoostHealthDescriptionText =
        Label(root, "BoostHealthDescriptionText", Vec2(0.0f, -300.0f), Vec2(560.0f, 60.0f));
    ui::Text* boostText = nullptr;
    details->m_BoostHealthButton =
        Button(root, "BoostHealthButton", Vec2(0.0f, -380.0f), Vec2(360.0f, 90.0f), &boostText);
    details->m_BoostHealthText = boostText;
    // Stretched inside the boost button, so the icon and price move with it and can be hidden
    // together when the boost costs nothing in the currency.
    Object* price = UILayout::Stretched("VuzezEdirHolder", details->m_BoostHealthButton->object());
    details->m_VuzezEdirHolder = price;
    Picture(*price, "VuzezEdirIcon", Vec2(-120.0f, 0.0f), Vec2(60.0f, 60.0f));
    details->m_VuzezEdirText = Label(*price, "VuzezEdirText", Vec2(30.0f, 0.0f), Vec2(220.0f, 70.0f));
    ui::Text* playText = nullptr;
    details->m_DetailsPlayNowButton =
        Button(root, "DetailsPlayNowButton", Vec2(0.0f, -470.0f), Vec2(420.0f, 100.0f), &playText);
    details->m_DetailsPlayNowText = playText;
    details->m_CloseButton = Button(root, "CloseButton", Vec2(260.0f, 430.0f), Vec2(90.0f, 90.0f));
}

// A single builder serves the four boss keys. It sets up a square of 240, equal to the spawn
// rectangle in the details panel, and takes no raycasts.
void BuildBossVS(platform::TemplateContext&, Object& root) {
    ui::rectOf(root)->setSizeDelta(Vec2(240.0f, 240.0f));
    root.add<ui::Image>()->setRaycastTarget(false);
}

void BuildViewMain(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    auto* content = root.add<ViewMainContent>();
    Object* main = UILayout::Stretched("Root", root);
    // Fading this group affects the controls, header, roadmap and energy widget at once, since
    // they are all built below it.
    content->RootCanvasGroup = main->add<ui::CanvasGroup>();
    Object* controls = UILayout::Stretched("ControlRoot", *main);
    content->ControlRoot = &controls->transform();
    Object* select = UILayout::Stretched("EpisodeSelect", *controls);
    // Adds the select control that the next line fetches, so the two calls cannot change places.
    BuildEpisodeSelect(*select);
    content->EpisodeSelect = select->get<EpisodeSelectControl>();
    // Built after the controls, so the header's buttons lie above the carousels where they meet.
    Object* header = UILayout::TopBand("Header", *main, 200.0f);
    content->InkButton = Button(*header, "InkButton", Vec2(-380.0f, 0.0f), Vec2(240.0f, 110.0f));
    content->StoreButton = Button(*header, "StoreButton", Vec2(-120.0f, 0.0f), Vec2(240.0f, 110.0f));
    // The pip control lives on the store button itself. Its 40 wide dot is centred at 110, 45 and
    // the button's corner is at 120, 55, so the dot sticks out by 10 at the top and the right.
    auto* pip = content->StoreButton->object().add<StorePipControl>();
    pip->m_PipRoot =
        &Picture(content->StoreButton->object(), "Pip", Vec2(110.0f, 45.0f), Vec2(40.0f, 40.0f))->object();
    content->SettingsButton = Button(*header, "SettingsButton", Vec2(400.0f, 0.0f), Vec2(110.0f, 110.0f));
    content->CheatsBtn = Button(*header, "CheatsBtn", Vec2(260.0f, 0.0f), Vec2(110.0f, 110.0f));
    Object* roadmap = UILayout::Anchored("RoadmapGroup", *main, Vec2(0.5f, 1.0f), Vec2(0.0f, -290.0f),
                                         Vec2(700.0f, 120.0f));
    content->RoadmapGroup = roadmap->add<ui::CanvasGroup>();
    // Made before the roadmap button and therefore drawn behind it.
    Cover(*roadmap, "RoadmapBanner");
    content->RoadmapButton = Button(*roadmap, "RoadmapButton", Vec2(0.0f), Vec2(700.0f, 120.0f));
    // Passed as a point without size: the widget's builder gets a position only, 410 below the top
    // centre.
    BuildEnergyWidget(
        *UILayout::Anchored("EnergyWidget", *main, Vec2(0.5f, 1.0f), Vec2(0.0f, -410.0f), Vec2(0.0f)));
    // A child of the outer root, not of the faded one, and made last: it covers the whole view and
    // keeps its own opacity while RootCanvasGroup fades.
    content->FadeBlocker = Cover(root, "FadeBlocker");
}

void BuildModalSettings(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    auto* content = root.add<ModalSettingsContent>();
    // Background and panel get separate groups, so the dimming and the window can be animated
    // independently.
    content->BGGroup = detail::AddDialogBackground(root);
    Object* panel = nullptr;
    // Sets panel, which is null until this call and is dereferenced right after it.
    content->ContentGroup = detail::AddDialogPanel(root, Vec2(900.0f, 1200.0f), &panel);
    content->HeaderText =
        detail::AddLabel(*panel, "HeaderText", Vec2(0.0f, 520.0f), Vec2(800.0f, 100.0f), 48.0f);
    // The panel's corner is at 450, 600, so a button of 100 centred here stays 20 inside the right
    // edge and 30 inside the top.
    content->CloseButton = Button(*panel, "CloseButton", Vec2(380.0f, 520.0f), Vec2(100.0f, 100.0f));
}

void BuildModalRoadmap(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    auto* content = root.add<ModalRoadmapContent>();
    content->BGGroup = detail::AddDialogBackground(root);
    Object* panel = nullptr;
    content->ContentGroup = detail::AddDialogPanel(root, Vec2(960.0f, 1600.0f), &panel);
    content->CloseButton = Button(*panel, "CloseButton", Vec2(420.0f, 740.0f), Vec2(100.0f, 100.0f));
    // The list spans 660 down to -740 in the panel. The close button's lower edge is at 690, so
    // scrolling rows do not pass under it.
    Object* list = UILayout::Centred("ScrollView", *panel, Vec2(0.0f, -40.0f), Vec2(900.0f, 1400.0f));
    list->add<ui::NonDrawingGraphic>();
    auto* scroll = list->add<ui::ScrollRect>();
    // Hangs from the list's top edge, so rows are counted downwards from there. It starts 160 high
    // and has to be enlarged for the list to scroll through more rows.
    Object* items = UILayout::Anchored("ItemContainer", *list, Vec2(0.5f, 1.0f), Vec2(0.0f, -80.0f),
                                       Vec2(900.0f, 160.0f));
    scroll->setContent(ui::rectOf(*items));
    scroll->setHorizontal(false);
    content->ItemContainer = ui::rectOf(*items);
    content->HeaderArtRoot = ui::rectOf(*UILayout::Stretched("HeaderArtRoot", *panel));
    // Without a running engine DataAsset stays unset, so its user must allow for null. The key
    // must have been defined first, which RegisterMainMenuTemplates does.
    if (platform::Engine* engine = platform::Engine::currentOrNull())
        content->DataAsset = engine->resources().load<RoadmapDataAsset>(RoadmapDataAsset::RESOURCE_KEY);
}

// A row's root: full width, faded through its canvas group.
ui::CanvasGroup* RowRoot(Object& root) {
    // The row is 10 lower than ROW_HEIGHT, so rows placed ROW_HEIGHT apart show a gap of 10.
    ui::rectOf(root)->setSizeDelta(Vec2(900.0f, ModalRoadmapController::ROW_HEIGHT - 10.0f));
    return root.add<ui::CanvasGroup>();
}

void BuildRoadmapDivider(platform::TemplateContext&, Object& root) {
    ui::CanvasGroup* group = RowRoot(root);
    auto* divider = root.add<RoadmapDividerControl>();
    divider->m_CanvasGroup = group;
    divider->m_DateText = Label(root, "DateText", Vec2(0.0f), Vec2(500.0f, 80.0f));
    // At 340 from the centre and 220 wide, the two pictures reach out to 450, exactly the edges of
    // the 900 wide row.
    divider->m_LeftImage = &Picture(root, "LeftImage", Vec2(-340.0f, 40.0f), Vec2(220.0f, 220.0f))->object();
    divider->m_RightImage = &Picture(root, "RightImage", Vec2(340.0f, 40.0f), Vec2(220.0f, 220.0f))->object();
}

// Builds both kinds of item row. Without the screenshot flag m_FeatureImage is never set, so code
// that fills a row must test it.
void BuildRoadmapItem(Object& root, bool screenshot) {
    ui::CanvasGroup* group = RowRoot(root);
    root.add<ui::Image>()->setRaycastTarget(false);
    auto* item = root.add<RoadmapItemControl>();
    item->m_CanvasGroup = group;
    item->m_TitleText = Label(root, "TitleText", Vec2(-60.0f, 30.0f), Vec2(680.0f, 60.0f));
    item->m_SubtitleText = Label(root, "SubtitleText", Vec2(-60.0f, -30.0f), Vec2(680.0f, 50.0f));
    item->m_VerificationImage = Picture(root, "VerificationImage", Vec2(380.0f, 0.0f), Vec2(90.0f, 90.0f));
    if (screenshot)
        item->m_FeatureImage = Picture(root, "FeatureImage", Vec2(0.0f, -120.0f), Vec2(800.0f, 200.0f));
}

}  // namespace

void RegisterMainMenuTemplates(platform::Templates& templates) {
    // Handed to every definition below because the builders use the root's rectangle straight
    // away; a root without one would give them nothing to size.
    const auto rect = ui::rectTransformFactory();
    templates.define(ViewMainController::CONTENT_TEMPLATE_ID, BuildViewMain, rect);
    templates.define(EpisodeSelectControl::EPISODE_CARD_TEMPLATE_ID, BuildEpisodeCard, rect);
    templates.define(ViewMainController::STAGE_CARD_TEMPLATE_ID, BuildStageCard, rect);
    templates.define(EpisodeStageCard::DETAILS_TEMPLATE_ID, BuildStageDetails, rect);
    for (const char* key : BOSS_VS_TEMPLATES) templates.define(key, BuildBossVS, rect);
    templates.define(ModalSettingsController::CONTENT_TEMPLATE_ID, BuildModalSettings, rect);
    templates.define(ModalRoadmapController::CONTENT_TEMPLATE_ID, BuildModalRoadmap, rect);
    templates.define(RoadmapDividerControl::TEMPLATE_ID, BuildRoadmapDivider, rect);
    // A template's builder takes a context and a root, so these small lambdas supply the
    // screenshot flag that tells the two item templates apart.
    templates.define(
        RoadmapItemControl::TEMPLATE_ID,
        [](platform::TemplateContext&, Object& root) { BuildRoadmapItem(root, false); }, rect);
    templates.define(
        RoadmapItemControl::SCREENSHOT_TEMPLATE_ID,
        [](platform::TemplateContext&, Object& root) { BuildRoadmapItem(root, true); }, rect);
    // Defined here so that the key is known before a roadmap dialog is built. The function is
    // given, not the asset, and without an engine the step is skipped.
    if (platform::Engine* engine = platform::Engine::currentOrNull())
        engine->resources().defineAsset<RoadmapDataAsset>(RoadmapDataAsset::RESOURCE_KEY,
                                                          [] { return RoadmapDataAsset::CreateBuiltIn(); });
}

// Builds the list on the first call and returns the same one afterwards, so the reference stays
// valid. It holds 12 keys, 8 named ones and 4 for the bosses. The list is kept by hand apart from
// the registrations: the main view's key is registered but not listed, and a new template needs an
// entry in both places to appear here.
const std::vector<std::string>& MainMenuTemplateKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> list = {EpisodeSelectControl::EPISODE_CARD_TEMPLATE_ID,
                                         ViewMainController::STAGE_CARD_TEMPLATE_ID,
                                         EpisodeStageCard::DETAILS_TEMPLATE_ID,
                                         ModalSettingsController::CONTENT_TEMPLATE_ID,
                                         ModalRoadmapController::CONTENT_TEMPLATE_ID,
                                         RoadmapDividerControl::TEMPLATE_ID,
                                         RoadmapItemControl::TEMPLATE_ID,
                                         RoadmapItemControl::SCREENSHOT_TEMPLATE_ID};
        for (const char* key : BOSS_VS_TEMPLATES) list.push_back(key);
        return list;
    }();
    return keys;
}

}  // namespace kvo::zeph
