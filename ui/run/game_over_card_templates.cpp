/*
 * Builds the game-over cards, their rows and the preview rig in code instead of loading them from
 * assets. A builder receives an empty root object, adds the card or row component, creates the
 * child objects and stores them in the component's fields, so the component finds its parts ready.
 * RegisterGameOverCardTemplates ties the builders to template ids, and GameOverCardTemplateKeys
 * lists the same ids. Positions are offsets from the parent's centre unless a helper anchors or
 * stretches the object, so moving a parent moves its children too.
 */
#include "ui/run/game_over_card_templates.hpp"

#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/core/transform.hpp"
#include "platform/math/color.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "ui/run/boss_details_control.hpp"
#include "ui/run/detail/game_over_template_parts.hpp"
#include "ui/run/game_over_kills_card.hpp"
#include "ui/run/game_over_progress_card.hpp"
#include "ui/run/game_over_stats_card.hpp"
#include "ui/run/game_over_ui_model.hpp"
#include "ui/run/game_over_unlock_card.hpp"
#include "ui/run/ink_blob_revive_card.hpp"
#include "ui/run/minion_details_control.hpp"
#include "ui/widgets/ability_stats_control.hpp"
#include "ui/widgets/stat_control.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

using detail::CardButton;
using detail::CardLabel;
using detail::CardPicture;
using detail::CardRoot;
using platform::Object;
using platform::Vec2;
using platform::Vec3;
namespace ui = platform::ui;

// Four slots are what the 580 wide ability row holds: a fifth would be centred at x 320, beyond
// the row's right edge at 290.
constexpr int ABILITY_STAT_SLOTS = 4;

// Returns the canvas group rather than the object, since the cards store the group to fade a whole
// section at once. Callers reach the object through it to add children.
ui::CanvasGroup* Group(Object& parent, const std::string& name, Vec2 position, Vec2 size) {
    return UILayout::Centred(name, parent, position, size)->add<ui::CanvasGroup>();
}

void BuildReviveCard(platform::TemplateContext&, Object& root) {
    auto* card = CardRoot<InkBlobReviveCard>(root);
    // The blob picture is decoration here: its pointer is not stored in the card.
    CardPicture(root, "InkBlobImage", Vec2(0.0f, 220.0f), Vec2(420.0f, 420.0f));
    card->m_CurrentInkAmountText = CardLabel(root, "CurrentInkAmountText", Vec2(0.0f, 420.0f), 44.0f);
    card->m_BodyText = CardLabel(root, "BodyText", Vec2(0.0f, -40.0f), 64.0f);
    Object* bar = UILayout::Centred("TimerBar", root, Vec2(0.0f, -130.0f), Vec2(500.0f, 40.0f));
    bar->add<ui::Image>()->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.6f));
    // Anchored on the left edge, so its width is the time left.
    Object* fill =
        UILayout::Anchored("TimerBarFill", *bar, Vec2(0.0f, 0.5f), Vec2(0.0f), Vec2(500.0f, 40.0f));
    // The pivot has to sit on the left edge as well. A width of 250 then covers the left half of
    // the 500 wide bar, while a centred pivot would let the fill shrink from both sides.
    ui::rectOf(*fill)->setPivot(Vec2(0.0f, 0.5f));
    fill->add<ui::Image>()->setRaycastTarget(false);
    card->m_TimerBarFill = ui::rectOf(*fill);
    // The two choices sit side by side: 280 wide at x -150 and 150, they leave a gap of 20 in the
    // middle.
    card->m_WatchAdButton = CardButton(root, "WatchAdButton", "WatchAdText", Vec2(-150.0f, -250.0f),
                                       Vec2(280.0f, 110.0f), card->m_WatchAdText);
    card->m_UseInkButton = CardButton(root, "UseInkButton", "UseInkText", Vec2(150.0f, -250.0f),
                                      Vec2(280.0f, 110.0f), card->m_UseInkText);
    // Parented to the button, so it moves and hides with it. At y -80 with a height of 50, its top
    // edge meets the bottom of the 110 high button at -55.
    card->m_UseInkAmountText = CardLabel(card->m_UseInkButton->object(), "UseInkAmountText",
                                         Vec2(0.0f, -80.0f), 36.0f, Vec2(260.0f, 50.0f));
    card->m_SkipButton = CardButton(root, "SkipButton", "SkipText", Vec2(0.0f, -390.0f), Vec2(360.0f, 110.0f),
                                    card->m_SkipText);
}

// Header, bar and level get separate canvas groups so that they can be faded independently.
// Children are placed relative to their group: the portrait's y of 60 lies at 320 on the card,
// because the header is centred at 260.
void BuildProgressCard(platform::TemplateContext&, Object& root) {
    auto* card = CardRoot<GameOverProgressCard>(root);
    card->m_XPHeaderRoot = Group(root, "XPHeaderRoot", Vec2(0.0f, 260.0f), Vec2(560.0f, 360.0f));
    Object& header = card->m_XPHeaderRoot->object();
    card->m_CharacterPortrait =
        CardPicture(header, "CharacterPortrait", Vec2(0.0f, 60.0f), Vec2(240.0f, 240.0f));
    card->m_XPText = CardLabel(header, "XPText", Vec2(0.0f, -140.0f), 52.0f);
    card->m_XPBarRoot = Group(root, "XPBarRoot", Vec2(0.0f, 0.0f), Vec2(520.0f, 60.0f));
    Object& bar = card->m_XPBarRoot->object();
    bar.add<ui::Image>()->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.6f));
    // Stretched over the bar, so the bar's own size is the one place that sets the fill's initial
    // extent.
    Object* fill = UILayout::Stretched("XPBarFill", bar);
    fill->add<ui::Image>()->setRaycastTarget(false);
    card->m_XPBarFill = ui::rectOf(*fill);
    // A child of the bar, so it fades with the bar's group although it is drawn below it.
    card->m_NextLevelXPText = CardLabel(bar, "NextLevelXPText", Vec2(0.0f, -70.0f), 36.0f);
    card->m_LevelRoot = Group(root, "LevelRoot", Vec2(0.0f, -170.0f), Vec2(300.0f, 140.0f));
    card->m_LevelText =
        CardLabel(card->m_LevelRoot->object(), "LevelText", Vec2(0.0f), 72.0f, Vec2(300.0f, 140.0f));
    // Both unlock lines hang directly on the root and are not affected by the three groups.
    card->m_NextUnlockLevelText = CardLabel(root, "NextUnlockLevelText", Vec2(0.0f, -310.0f), 40.0f);
    card->m_NextUnlockNameText = CardLabel(root, "NextUnlockNameText", Vec2(0.0f, -390.0f), 44.0f);
}

// Builds just an empty list; the plain and ability rows have templates of their own, built below.
// The vertical layout stacks what is added: fourteen plain rows of 56 with gaps of 6 take 862 of
// the 900 height.
void BuildStatsCard(platform::TemplateContext&, Object& root) {
    auto* card = CardRoot<GameOverStatsCard>(root);
    Object* list = UILayout::Centred("StatsListRoot", root, Vec2(0.0f, 0.0f), Vec2(580.0f, 900.0f));
    list->add<ui::VerticalLayout>()->setSpacing(6.0f);
    card->m_StatsListRoot = list;
}

void BuildStatControl(platform::TemplateContext&, Object& root) {
    // The row is as wide as the statistics list, 580. The title spans x -290 to 30 and the value
    // 40 to 280, so they do not overlap.
    ui::rectOf(root)->setSizeDelta(Vec2(580.0f, 56.0f));
    auto* row = root.add<StatControl>();
    row->m_TitleText = CardLabel(root, "TitleText", Vec2(-130.0f, 0.0f), 30.0f, Vec2(320.0f, 56.0f));
    row->m_ValueText = CardLabel(root, "ValueText", Vec2(160.0f, 0.0f), 30.0f, Vec2(240.0f, 56.0f));
}

void BuildAbilityStatControl(platform::TemplateContext&, Object& root) {
    ui::rectOf(root)->setSizeDelta(Vec2(580.0f, 120.0f));
    auto* row = root.add<AbilityStatsControl>();
    row->m_TitleText = CardLabel(root, "TitleText", Vec2(-190.0f, 0.0f), 30.0f, Vec2(200.0f, 120.0f));
    // Slot centres run -40, 50, 140, 230; at 84 wide they leave gaps of 6 and start just right of
    // the title, which ends at -90. The vector therefore holds the slots from left to right.
    for (int i = 0; i < ABILITY_STAT_SLOTS; ++i) {
        Object* slot = UILayout::Centred("AbilityStat" + std::to_string(i), root,
                                         Vec2(-40.0f + 90.0f * float(i), 0.0f), Vec2(84.0f, 110.0f));
        AbilityStatsControl::AbilityStatSlot cell;
        cell.Icon = CardPicture(*slot, "Icon", Vec2(0.0f, 15.0f), Vec2(70.0f, 70.0f));
        cell.CountText = CardLabel(*slot, "CountText", Vec2(0.0f, -40.0f), 26.0f, Vec2(84.0f, 30.0f));
        // The vector stores a copy, so both references must be set before this call.
        row->m_AbilityStatSlots.push_back(cell);
    }
}

// The effect, the preview image and the unavailable notice share the centre (0, 80), so the notice
// takes the place of the preview. The glow effect has its own group and can be faded without
// touching the model.
void BuildUnlockCard(platform::TemplateContext&, Object& root) {
    auto* card = CardRoot<GameOverUnlockCard>(root);
    card->m_TitleText = CardLabel(root, "TitleText", Vec2(0.0f, 380.0f), 48.0f, Vec2(560.0f, 130.0f));
    card->m_EffectRoot = Group(root, "EffectRoot", Vec2(0.0f, 80.0f), Vec2(500.0f, 500.0f));
    CardPicture(card->m_EffectRoot->object(), "EffectImage", Vec2(0.0f), Vec2(500.0f, 500.0f));
    Object* target = UILayout::Centred("UIModelTarget", root, Vec2(0.0f, 80.0f), Vec2(480.0f, 480.0f));
    auto* image = target->add<ui::RawImage>();
    // The preview should not take touches meant for something else on the card.
    image->setRaycastTarget(false);
    card->m_UIModelTarget = image;
    card->m_UnlockNameText = CardLabel(root, "UnlockNameText", Vec2(0.0f, -230.0f), 52.0f);
    card->m_DetailsText = CardLabel(root, "DetailsText", Vec2(0.0f, -350.0f), 32.0f, Vec2(560.0f, 120.0f));
    card->m_PreviewUnavailable =
        CardLabel(root, "PreviewUnavailable", Vec2(0.0f, 80.0f), 40.0f, Vec2(480.0f, 300.0f));
    // Starts hidden; it appears once something activates it.
    card->m_PreviewUnavailable->object().setActive(false);
}

// A scene of plain transforms rather than UI rectangles. Character and weapon have separate roots
// at different distances, 4.2 and 2.0 along negative z, while the camera stays at the rig's
// origin.
void BuildUIModelRig(platform::TemplateContext&, Object& root) {
    auto* rig = root.add<GameOverUIModel>();
    Object* characterRoot = platform::createObject("CharacterRoot", &root.transform());
    characterRoot->transform().setLocalPosition(Vec3(0.0f, 1.1f, -4.2f));
    Object* weaponRoot = platform::createObject("WeaponRoot", &root.transform());
    weaponRoot->transform().setLocalPosition(Vec3(0.0f, 0.3f, -2.0f));
    Object* cameraObject = platform::createObject("Camera", &root.transform());
    auto* camera = cameraObject->add<platform::render::Camera>();
    // A transparent background around the model.
    camera->setClearMode(platform::render::ClearMode::SolidColor);
    camera->setBackgroundColor(platform::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The angle and the root distances belong together: changing one changes how large the model
    // looks in the preview.
    camera->setFieldOfView(30.0f);
    rig->m_Camera = camera;
    rig->m_CharacterRoot = &characterRoot->transform();
    rig->m_WeaponRoot = &weaponRoot->transform();
}

// The two rows start empty and take the minion and boss entries built by BuildEnemyRow. Three
// entries of 170 with gaps of 10 need 530 of the 560 width; a fourth would need 710. The totals
// below form two columns at x -150 and 150, with the bonus line spanning both.
void BuildKillsCard(platform::TemplateContext&, Object& root) {
    auto* card = CardRoot<GameOverKillsCard>(root);
    Object* top = UILayout::Centred("DetailsTopRow", root, Vec2(0.0f, 250.0f), Vec2(560.0f, 280.0f));
    top->add<ui::HorizontalLayout>()->setSpacing(10.0f);
    card->m_DetailsTopRow = top;
    Object* bottom = UILayout::Centred("DetailsBottomRow", root, Vec2(0.0f, -50.0f), Vec2(560.0f, 280.0f));
    bottom->add<ui::HorizontalLayout>()->setSpacing(10.0f);
    card->m_DetailsBottomRow = bottom;
    card->m_EnemyVuzezEdirText =
        CardLabel(root, "EnemyVuzezEdirText", Vec2(-150.0f, -230.0f), 36.0f, Vec2(260.0f, 60.0f));
    card->m_CollectedVuzezEdirText =
        CardLabel(root, "CollectedVuzezEdirText", Vec2(150.0f, -230.0f), 36.0f, Vec2(260.0f, 60.0f));
    card->m_BonusText = CardLabel(root, "BonusText", Vec2(0.0f, -310.0f), 36.0f, Vec2(560.0f, 90.0f));
    card->m_TotalVuzezEdirText =
        CardLabel(root, "TotalVuzezEdirText", Vec2(-150.0f, -410.0f), 48.0f, Vec2(260.0f, 80.0f));
    card->m_TotalXPText = CardLabel(root, "TotalXPText", Vec2(150.0f, -410.0f), 48.0f, Vec2(260.0f, 80.0f));
}

// One layout serves both minions and bosses. A Row type must offer EnemyIcon, m_KillCountText,
// m_XPText and m_VuzezEdirText under exactly these names, and a change here alters both kinds. The
// height of 270 fits the 280 high rows of the kills card.
template <typename Row>
void BuildEnemyRow(platform::TemplateContext&, Object& root) {
    ui::rectOf(root)->setSizeDelta(Vec2(170.0f, 270.0f));
    auto* row = root.add<Row>();
    row->EnemyIcon = CardPicture(root, "EnemyIcon", Vec2(0.0f, 60.0f), Vec2(140.0f, 140.0f));
    row->m_KillCountText = CardLabel(root, "KillCountText", Vec2(0.0f, -30.0f), 36.0f, Vec2(170.0f, 50.0f));
    row->m_XPText = CardLabel(root, "XPText", Vec2(0.0f, -80.0f), 28.0f, Vec2(170.0f, 40.0f));
    row->m_VuzezEdirText = CardLabel(root, "VuzezEdirText", Vec2(0.0f, -120.0f), 28.0f, Vec2(170.0f, 40.0f));
}

}  // namespace

const std::vector<std::string>& GameOverCardTemplateKeys() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The list must match the define calls below: a new template needs an entry in
    // both.
    static const std::vector<std::string> keys = {InkBlobReviveCard::TEMPLATE_ID,
                                                  GameOverProgressCard::TEMPLATE_ID,
                                                  GameOverStatsCard::TEMPLATE_ID,
                                                  GameOverStatsCard::STAT_TEMPLATE_ID,
                                                  GameOverStatsCard::ABILITY_STAT_TEMPLATE_ID,
                                                  GameOverUnlockCard::TEMPLATE_ID,
                                                  GameOverUIModel::TEMPLATE_ID,
                                                  GameOverKillsCard::TEMPLATE_ID,
                                                  MinionDetailsControl::TEMPLATE_ID,
                                                  BossDetailsControl::TEMPLATE_ID};
    return keys;
}

void RegisterGameOverCardTemplates(platform::Templates& templates) {
    // Gives the roots a rect transform, which the row builders need at once when they set the size
    // of their root.
    const auto factory = ui::rectTransformFactory();
    templates.define(InkBlobReviveCard::TEMPLATE_ID, BuildReviveCard, factory);
    templates.define(GameOverProgressCard::TEMPLATE_ID, BuildProgressCard, factory);
    templates.define(GameOverStatsCard::TEMPLATE_ID, BuildStatsCard, factory);
    templates.define(GameOverStatsCard::STAT_TEMPLATE_ID, BuildStatControl, factory);
    templates.define(GameOverStatsCard::ABILITY_STAT_TEMPLATE_ID, BuildAbilityStatControl, factory);
    templates.define(GameOverUnlockCard::TEMPLATE_ID, BuildUnlockCard, factory);
    // No rect transform factory here, as the rig is placed with ordinary 3D transforms.
    templates.define(GameOverUIModel::TEMPLATE_ID, BuildUIModelRig);
    templates.define(GameOverKillsCard::TEMPLATE_ID, BuildKillsCard, factory);
    // Same builder, instantiated once per control type, so the two ids differ in the component
    // they add.
    templates.define(MinionDetailsControl::TEMPLATE_ID, BuildEnemyRow<MinionDetailsControl>, factory);
    templates.define(BossDetailsControl::TEMPLATE_ID, BuildEnemyRow<BossDetailsControl>, factory);
}

}  // namespace kvo::zeph
