// The game-over prompt's template and the templates of its cards, built headless under their keys.
#include <string>

#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "ui/run/detail/game_over_template_parts.hpp"
#include "ui/run/game_over_earn_energy.hpp"
#include "ui/run/game_over_iap_card.hpp"
#include "ui/run/game_over_login_upsell_card.hpp"
#include "ui/run/game_over_lose_card.hpp"
#include "ui/run/game_over_nightmare_card.hpp"
#include "ui/run/game_over_win_card.hpp"
#include "ui/run/prompt_game_over_content.hpp"
#include "ui/run/prompt_game_over_controller.hpp"
#include "ui/store/iap_store_item_cell.hpp"
#include "ui/widgets/canvas_cull.hpp"
#include "ui/widgets/element_snap_scroll_rect.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

using platform::Color;
using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

constexpr float CARD_HEIGHT = detail::CARD_HEIGHT;
// Handed to the horizontal layout in BuildPrompt as the gap between neighbouring cards.
constexpr float CARD_SPACING = 700.0f;

// Supplies the default font size and box that most card texts share; callers pass their own values
// where a text needs more room.
ui::Text* Label(Object& parent, const std::string& name, Vec2 position, float fontSize = 48.0f,
                Vec2 size = Vec2(560.0f, 100.0f)) {
    return detail::CardLabel(parent, name, position, fontSize, size);
}

ui::Image* Picture(Object& parent, const std::string& name, Vec2 position, Vec2 size) {
    return detail::CardPicture(parent, name, position, size);
}

// Hands back two things: the button as the result and its text through the label reference, which
// callers store next to the button.
SFXButton* Button(Object& parent, const std::string& name, const std::string& labelName, Vec2 position,
                  Vec2 size, platform::Ref<ui::Text>& label) {
    return detail::CardButton(parent, name, labelName, position, size, label);
}

using detail::CardRoot;

// Like the other card builders, it attaches the card component to the root, creates the parts and
// stores them in the component's fields. A part whose field is not set here stays unknown to the
// card.
void BuildWinCard(platform::TemplateContext&, Object& root) {
    auto* card = CardRoot<GameOverWinCard>(root);
    card->m_WinTitleImage = Picture(root, "WinTitleImage", Vec2(0.0f, 300.0f), Vec2(500.0f, 260.0f));
    card->m_StageNameText = Label(root, "StageNameText", Vec2(0.0f, 80.0f), 52.0f, Vec2(560.0f, 140.0f));
    // Left empty here; the vertical layout stacks the goal entries that are put under it later.
    Object* goals = UILayout::Centred("GoalsRoot", root, Vec2(0.0f, -250.0f), Vec2(560.0f, 360.0f));
    goals->add<ui::VerticalLayout>();
    card->m_GoalsRoot = goals;
}

// Needs just a picture and a line of text, both placed on the vertical centre line of the card.
void BuildLoseCard(platform::TemplateContext&, Object& root) {
    auto* card = CardRoot<GameOverLoseCard>(root);
    card->m_LoseTitleImage = Picture(root, "LoseTitleImage", Vec2(0.0f, 150.0f), Vec2(500.0f, 500.0f));
    card->m_FailedText = Label(root, "FailedText", Vec2(0.0f, -300.0f), 56.0f, Vec2(560.0f, 160.0f));
}

// The heading is made of three pieces, a text, a picture and a text, at heights 420, 340 and 260.
// Moving one of them breaks the even step of 80.
void BuildNightmareCard(platform::TemplateContext&, Object& root) {
    auto* card = CardRoot<GameOverNightmareCard>(root);
    card->m_NightmareImage = Picture(root, "NightmareImage", Vec2(0.0f, 200.0f), Vec2(560.0f, 400.0f));
    card->m_PreTitleText = Label(root, "PreTitleText", Vec2(0.0f, 420.0f), 40.0f);
    card->m_NightmareTitle = Picture(root, "NightmareTitle", Vec2(0.0f, 340.0f), Vec2(500.0f, 100.0f));
    card->m_PostTitleText = Label(root, "PostTitleText", Vec2(0.0f, 260.0f), 40.0f);
    card->m_BestRunText = Label(root, "BestRunText", Vec2(0.0f, -40.0f), 52.0f);
    // Shares the height of BestRunText and is shifted 220 sideways, so the badge sits beside the
    // record it marks. The two should be moved together.
    card->m_NewRecordBadge = Picture(root, "NewRecordBadge", Vec2(220.0f, -40.0f), Vec2(120.0f, 120.0f));
    card->m_BossKillsLabel = Label(root, "BossKillsLabel", Vec2(0.0f, -160.0f), 40.0f);
    card->m_BossKillsText = Label(root, "BossKillsText", Vec2(0.0f, -240.0f), 64.0f);
    // The bonus text is a child of the footer, and the card gets the footer's CanvasGroup.
    // Changing that group's alpha therefore fades the text along with it.
    Object* footer = UILayout::Centred("FooterRoot", root, Vec2(0.0f, -380.0f), Vec2(560.0f, 140.0f));
    card->m_FooterRoot = footer->add<ui::CanvasGroup>();
    card->m_BonusText = Label(*footer, "BonusText", Vec2(0.0f, 0.0f), 56.0f);
}

// The component returned by CardRoot is not kept, because no field is filled in: the picture and
// the text are reachable only through the object tree, by their names.
void BuildEarnEnergyCard(platform::TemplateContext&, Object& root) {
    CardRoot<GameOverEarnEnergy>(root);
    Picture(root, "EnergyImage", Vec2(0.0f, 120.0f), Vec2(360.0f, 360.0f));
    Label(root, "EnergyText", Vec2(0.0f, -260.0f), 52.0f);
}

// Stacks the title, preview, description and button from top to bottom, at heights 380, 120, -160
// and -370.
void BuildLoginUpsellCard(platform::TemplateContext&, Object& root) {
    auto* card = CardRoot<GameOverLoginUpsellCard>(root);
    card->m_TitleText = Label(root, "TitleText", Vec2(0.0f, 380.0f), 56.0f);
    card->m_PreviewImage = Picture(root, "PreviewImage", Vec2(0.0f, 120.0f), Vec2(400.0f, 320.0f));
    card->m_DescriptionText =
        Label(root, "DescriptionText", Vec2(0.0f, -160.0f), 36.0f, Vec2(560.0f, 200.0f));
    // Receives the text that Button creates; the card's own field is filled from it after the
    // call.
    platform::Ref<ui::Text> label;
    card->m_UpgradeBtn =
        Button(root, "UpgradeBtn", "UpgradeBtnLbl", Vec2(0.0f, -370.0f), Vec2(480.0f, 120.0f), label);
    card->m_UpgradeBtnLbl = label;
}

// The store cell of an offer card: the parts the in-app cell references.
IAPStoreItemCell* BuildOfferCell(Object& parent) {
    // The cell is a child of the offer card's promo group, so it shares that group's fade, and its
    // centre lies 60 below the middle of the parent.
    Object* root = UILayout::Centred("IAPStoreItemCell", parent, Vec2(0.0f, -60.0f), Vec2(560.0f, 700.0f));
    auto* cell = root->add<IAPStoreItemCell>();
    // The visible parts hang below this one object and not below the cell itself. Scaling
    // ScalingRoot resizes them together while the cell's own rect keeps its size.
    Object* scaling = UILayout::Stretched("ScalingRoot", *root);
    cell->ScalingRoot = ui::rectOf(*scaling);
    cell->TitleLbl = Label(*scaling, "TitleLbl", Vec2(0.0f, 290.0f));
    cell->PreviewImage = Picture(*scaling, "PreviewImage", Vec2(0.0f, 90.0f), Vec2(300.0f, 300.0f));
    platform::Ref<ui::Text> engageLabel;
    cell->EngageBtn =
        Button(*scaling, "EngageBtn", "Text", Vec2(0.0f, -280.0f), Vec2(400.0f, 110.0f), engageLabel);
    cell->EngageBtnLbl = engageLabel;
    // The cell refers to the ribbon object as well as to its label, so the ribbon can be switched
    // on or off as a whole and takes the text with it.
    Object* ribbon = UILayout::Centred("PromotionImageGO", *scaling, Vec2(0.0f, 330.0f), Vec2(560.0f, 60.0f));
    cell->PromotionImageGO = ribbon;
    cell->PromotionLbl = Label(*ribbon, "PromotionLbl", Vec2(0.0f, 0.0f), 36.0f);
    // Has the same position and size as the ordinary ribbon above, so the two cover each other if
    // both are active.
    Object* special =
        UILayout::Centred("SpecialPromotionImageGO", *scaling, Vec2(0.0f, 330.0f), Vec2(560.0f, 60.0f));
    cell->SpecialPromotionImageGO = special;
    cell->SpecialPromotionLbl = Label(*special, "SpecialPromotionLbl", Vec2(0.0f, 0.0f), 36.0f);
    // The cell gets a reference to the label but none to this area, which serves just to position
    // it.
    Object* reward = UILayout::Centred("RewardArea", *scaling, Vec2(0.0f, -130.0f), Vec2(400.0f, 80.0f));
    cell->RewardLbl = Label(*reward, "RewardLbl", Vec2(0.0f, 0.0f), 40.0f, Vec2(400.0f, 80.0f));
    // The sale containers follow the ribbons' pattern: object and label are both referenced, so a
    // sale line can be hidden without touching the normal reward.
    Object* rewardSale =
        UILayout::Centred("PromotionRewardContainer", *scaling, Vec2(0.0f, -190.0f), Vec2(400.0f, 50.0f));
    cell->PromotionRewardContainer = rewardSale;
    cell->PromotionRewardLbl = Label(*rewardSale, "PromotionRewardLbl", Vec2(0.0f, 0.0f), 32.0f);
    Object* priceSale =
        UILayout::Centred("PromotionSaleContainer", *scaling, Vec2(0.0f, -220.0f), Vec2(400.0f, 50.0f));
    cell->PromotionSaleContainer = priceSale;
    cell->PromotionSaleLbl = Label(*priceSale, "PromotionSaleLbl", Vec2(0.0f, 0.0f), 32.0f);
    return cell;
}

// Splits the card into a header and description, a promo group with the store cell, and an overlay
// for the bought state.
void BuildOfferCard(platform::TemplateContext&, Object& root) {
    auto* card = CardRoot<GameOverIAPCard>(root);
    // Looked up, not added: the CanvasGroup has to be on the root by this point, and the card
    // works with that same group.
    card->m_CardGroup = root.get<ui::CanvasGroup>();
    card->m_HeaderText = Label(root, "HeaderText", Vec2(0.0f, 420.0f), 56.0f);
    card->m_DescriptionText = Label(root, "DescriptionText", Vec2(0.0f, 340.0f), 32.0f, Vec2(560.0f, 80.0f));
    // A second group inside the card's own one. Fading it affects the store cell but leaves the
    // header and description as they are.
    Object* promo = UILayout::Stretched("PromoGroup", root);
    card->m_PromoGroup = promo->add<ui::CanvasGroup>();
    card->m_IAPStoreItemCell = BuildOfferCell(*promo);
    Object* overlay = UILayout::Stretched("PurchasedOverlay", root);
    // Half-transparent black stretched over the card, so the offer stays recognisable underneath.
    overlay->add<ui::Image>()->setColor(Color(0.0f, 0.0f, 0.0f, 0.5f));
    // A new card starts as not purchased; the overlay shows once something activates it through
    // m_PurchasedOverlay.
    overlay->setActive(false);
    card->m_PurchasedOverlay = overlay;
}

// Builds the prompt's fixed frame: the scroll view for the cards, the counter at the top, the
// revive area and the buttons at the bottom. The cards have templates of their own and are not
// created here.
void BuildPrompt(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    auto* content = root.add<PromptGameOverContent>();

    Object* view = UILayout::Centred("CardScrollRect", root, Vec2(0.0f, 60.0f), Vec2(1080.0f, CARD_HEIGHT));
    view->add<ui::NonDrawingGraphic>();
    auto* scroll = view->add<ElementSnapScrollRect>();
    // The content rect is a single card wide and starts empty; the layout below lines up the cards
    // added to it.
    Object* cards =
        UILayout::Centred("Content", *view, Vec2(0.0f, 0.0f), Vec2(detail::CARD_WIDTH, CARD_HEIGHT));
    cards->add<ui::HorizontalLayout>()->setSpacing(CARD_SPACING);
    scroll->setContent(ui::rectOf(*cards));
    // Cards lie side by side, so dragging is limited to the horizontal axis.
    scroll->setVertical(false);
    // The content rect measures one card, however many cards it holds, so its bounds are no useful
    // limit for scrolling.
    scroll->setMovementType(ui::MovementType::Unrestricted);
    content->CardScrollRect = scroll;

    // Anchored to the middle of the top edge and moved 100 down, so it keeps its distance from the
    // edge at other screen heights.
    Object* counter = UILayout::Anchored("VuzezEdirControl", root, Vec2(0.5f, 1.0f), Vec2(0.0f, -100.0f),
                                         Vec2(500.0f, 110.0f));
    // One group for icon and number, so the counter fades as a unit.
    content->VuzezEdirControl = counter->add<ui::CanvasGroup>();
    Picture(*counter, "VuzezEdirIcon", Vec2(-190.0f, 0.0f), Vec2(90.0f, 90.0f));
    content->VuzezEdirText = Label(*counter, "VuzezEdirText", Vec2(40.0f, 0.0f), 60.0f, Vec2(380.0f, 100.0f));

    // An empty area covering the whole prompt, which serves as the parent for the revive content.
    content->ReviveContainer = UILayout::Stretched("ReviveContainer", root);

    // Anchored to the middle of the bottom edge, 140 above it.
    Object* row =
        UILayout::Anchored("ButtonsGroup", root, Vec2(0.5f, 0.0f), Vec2(0.0f, 140.0f), Vec2(1000.0f, 160.0f));
    content->ButtonsGroup = row->add<ui::CanvasGroup>();
    // This button and NextCardButton occupy the same spot. Replay and BackToMenu reach from -460
    // to -20 and from 20 to 460, so the centred pair, from -210 to 210, overlaps them too.
    // BuildPrompt switches none of them off, which leaves the choice of visible buttons to the
    // code using the content.
    content->SkipCinematicButton = Button(*row, "SkipCinematicButton", "SkipCinematicText", Vec2(0.0f, 0.0f),
                                          Vec2(420.0f, 130.0f), content->SkipCinematicText);
    content->NextCardButton = Button(*row, "NextCardButton", "NextCardText", Vec2(0.0f, 0.0f),
                                     Vec2(420.0f, 130.0f), content->NextCardText);
    content->ReplayButton = Button(*row, "ReplayButton", "ReplayText", Vec2(-240.0f, 0.0f),
                                   Vec2(440.0f, 130.0f), content->ReplayText);
    content->BackToMenuButton = Button(*row, "BackToMenuButton", "BackToMenuText", Vec2(240.0f, 0.0f),
                                       Vec2(440.0f, 130.0f), content->BackToMenuText);
}

}  // namespace

// Binds each key to its builder without building anything yet; the builder runs when an object is
// made from the template. A new card needs its builder and a line here under the key its creator
// asks for.
void RegisterPromptGameOverTemplates(platform::Templates& templates) {
    templates.define(PromptGameOverController::CONTENT_TEMPLATE_ID, BuildPrompt, ui::rectTransformFactory());
    templates.define(GameOverWinCard::TEMPLATE_ID, BuildWinCard, ui::rectTransformFactory());
    templates.define(GameOverLoseCard::TEMPLATE_ID, BuildLoseCard, ui::rectTransformFactory());
    templates.define(GameOverNightmareCard::TEMPLATE_ID, BuildNightmareCard, ui::rectTransformFactory());
    templates.define(GameOverEarnEnergy::TEMPLATE_ID, BuildEarnEnergyCard, ui::rectTransformFactory());
    templates.define(GameOverLoginUpsellCard::TEMPLATE_ID, BuildLoginUpsellCard, ui::rectTransformFactory());
    // Replaces the dialog's plain offer card.
    templates.define(GameOverIAPCard::TEMPLATE_ID, BuildOfferCard, ui::rectTransformFactory());
}

}  // namespace kvo::zeph
