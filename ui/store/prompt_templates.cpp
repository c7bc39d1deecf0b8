/*
 * Builds the object trees of six prompts in code and registers them under their controllers'
 * template IDs. A builder adds the prompt's content component to the root, creates the visible
 * parts below it and stores them in the fields of the content or its card, through which they are
 * reached later. Small helpers make the repeated parts, such as frame, text, button and reward
 * item. Positions are offsets from the parent's centre, x to the right and y up, except where an
 * anchor is given, so the 900 by 1200 panel reaches from -450 to 450 and from -600 to 600.
 */
#include "ui/store/prompt_templates.hpp"

#include <string>

#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/math/color.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "ui/store/daily_reward_card.hpp"
#include "ui/store/daily_reward_card_item.hpp"
#include "ui/store/founders_skin_reward_card.hpp"
#include "ui/store/founders_skin_reward_card_item.hpp"
#include "ui/store/prompt_cross_promo_krell_content.hpp"
#include "ui/store/prompt_cross_promo_krell_controller.hpp"
#include "ui/store/prompt_cross_promo_merch_content.hpp"
#include "ui/store/prompt_cross_promo_merch_controller.hpp"
#include "ui/store/prompt_daily_reward_content.hpp"
#include "ui/store/prompt_daily_reward_controller.hpp"
#include "ui/store/prompt_founders_skin_reward_content.hpp"
#include "ui/store/prompt_founders_skin_reward_controller.hpp"
#include "ui/store/prompt_main_menu_unlocks_content.hpp"
#include "ui/store/prompt_main_menu_unlocks_controller.hpp"
#include "ui/store/prompt_oskel_message_content.hpp"
#include "ui/store/prompt_oskel_message_controller.hpp"
#include "ui/widgets/element_snap_scroll_rect.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

// Text does not take the pointer, so a press on it reaches what lies beneath. No string is set
// here.
ui::Text* AddText(Object& parent, const std::string& name, Vec2 position, Vec2 size, float fontSize) {
    ui::Text* text = UILayout::Centred(name, parent, position, size)->add<ui::Text>();
    text->setFontSize(fontSize);
    text->setRaycastTarget(false);
    return text;
}

struct ButtonParts {
    SFXButton* Button = nullptr;
    ui::Text* Label = nullptr;
};

// The label is a child stretched over the whole button; it ignores the pointer so that presses
// land on the button's own image. The image is added before the button component.
ButtonParts AddButton(Object& parent, const std::string& name, Vec2 position, Vec2 size) {
    Object* object = UILayout::Centred(name, parent, position, size);
    object->add<ui::Image>();
    ButtonParts parts;
    parts.Button = object->add<SFXButton>();
    parts.Label = UILayout::Stretched("Text", *object)->add<ui::Text>();
    parts.Label->setFontSize(48.0f);
    parts.Label->setRaycastTarget(false);
    parts.Button->ButtonTextLabel = parts.Label;
    return parts;
}

// Canvas on the root, a dimmed full-screen background that keeps the pointer from the screens
// beneath, and the centred panel the prompt's parts go on.
Object& AddPromptFrame(Object& root) {
    UILayout::AddCameraCanvas(root);
    UILayout::Stretched("BG", root)->add<ui::Image>()->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.8f));
    Object* panel = UILayout::Centred("Panel", root, Vec2(0.0f, 0.0f), Vec2(900.0f, 1200.0f));
    panel->add<ui::Image>();
    return *panel;
}

// The prompts' large button, 500 by 160. At y -450 it spans -530 to -370 and leaves 70 units to
// the bottom of the 1200-high panel.
ButtonParts AddButtonIn(Object& parent, const std::string& name, Vec2 position) {
    return AddButton(parent, name, position, Vec2(500.0f, 160.0f));
}

// Steps are stretched over the same panel and so lie on top of one another; a CanvasGroup of its
// own lets a step be shown or hidden as a whole.
ui::CanvasGroup* AddStep(Object& panel, const std::string& name) {
    Object* step = UILayout::Stretched(name, panel);
    return step->add<ui::CanvasGroup>();
}

// In the 360 by 360 box the icon spans y -70 to 150 and the quantity text -170 to -90, so 20 units
// keep them apart.
DailyRewardCardItem* AddRewardItem(Object& parent, Vec2 position) {
    Object* object = UILayout::Centred("RewardItem", parent, position, Vec2(360.0f, 360.0f));
    auto* item = object->add<DailyRewardCardItem>();
    item->m_Icon =
        UILayout::Centred("Icon", *object, Vec2(0.0f, 40.0f), Vec2(220.0f, 220.0f))->add<ui::Image>();
    item->m_Icon->setRaycastTarget(false);
    item->m_QuantityText = AddText(*object, "QuantityText", Vec2(0.0f, -130.0f), Vec2(340.0f, 80.0f), 56.0f);
    return item;
}

// The spinning rays and the glow behind a reward card.
void AddRewardDecoration(Object& panel, platform::Ref<Object>& rays,
                         platform::Ref<platform::render::ParticleSystem>& glow) {
    Object* rayObject = UILayout::Centred("Rays", panel, Vec2(0.0f, 100.0f), Vec2(800.0f, 800.0f));
    rayObject->add<ui::Image>()->setRaycastTarget(false);
    rays = rayObject;
    Object* glowObject = UILayout::Centred("GlowParticles", panel, Vec2(0.0f, 100.0f), Vec2(10.0f, 10.0f));
    glow = glowObject->add<platform::render::ParticleSystem>();
}

// The card component sits on the panel, while the content on the root keeps a reference to it. The
// three steps are separate subtrees with their own reward item and buttons, so one can be changed
// without moving the others.
void BuildDailyReward(platform::TemplateContext&, Object& root) {
    Object& panel = AddPromptFrame(root);
    auto* content = root.add<PromptDailyRewardContent>();
    auto* card = panel.add<DailyRewardCard>();
    content->DailyReward = card;
    AddRewardDecoration(panel, card->m_Rays, card->m_GlowParticles);
    card->m_HeaderText = AddText(panel, "HeaderText", Vec2(0.0f, 500.0f), Vec2(800.0f, 140.0f), 64.0f);

    ui::CanvasGroup* one = AddStep(panel, "StepOne");
    card->m_StepOneCanvasGroup = one;
    card->m_StepOneDayText =
        AddText(one->object(), "DayText", Vec2(0.0f, 370.0f), Vec2(800.0f, 100.0f), 56.0f);
    card->m_StepOneRewardCardItem = AddRewardItem(one->object(), Vec2(0.0f, 80.0f));
    ButtonParts collect = AddButtonIn(one->object(), "ButtonCollect", Vec2(0.0f, -450.0f));
    card->m_StepOneCollectBtn = collect.Button;
    card->m_StepOneBtnText = collect.Label;

    ui::CanvasGroup* two = AddStep(panel, "StepTwo");
    card->m_StepTwoCanvasGroup = two;
    card->m_StepTwoTomorrowText =
        AddText(two->object(), "TomorrowText", Vec2(0.0f, 370.0f), Vec2(800.0f, 100.0f), 44.0f);
    // Higher than in the other steps, at 130 rather than 80: the item then ends at 130 - 180 = -50
    // and leaves 50 units above the ad block, which starts at -200 + 100 = -100. At 80 the two
    // would touch.
    card->m_StepTwoRewardCardItem = AddRewardItem(two->object(), Vec2(0.0f, 130.0f));
    Object* watch = UILayout::Centred("WatchAd", two->object(), Vec2(0.0f, -200.0f), Vec2(800.0f, 200.0f));
    card->m_StepTwoWatchAdRT = ui::rectOf(*watch);
    // Inside the 800 by 200 block the texts take the upper half and the button the lower, y -100
    // to 0. The texts span x -375 to 75 and 100 to 400, so they do not overlap.
    card->m_StepTwoWatchAdText =
        AddText(*watch, "WatchAdText", Vec2(-150.0f, 50.0f), Vec2(450.0f, 80.0f), 40.0f);
    card->m_StepTwoWatchAdBonusVuzezEdirText =
        AddText(*watch, "BonusText", Vec2(250.0f, 50.0f), Vec2(300.0f, 80.0f), 48.0f);
    ButtonParts watchButton = AddButton(*watch, "ButtonWatchAd", Vec2(0.0f, -50.0f), Vec2(700.0f, 100.0f));
    card->m_StepTwoWatchAdBtn = watchButton.Button;
    card->m_StepTwoBtnText = watchButton.Label;
    ButtonParts done = AddButtonIn(two->object(), "ButtonDone", Vec2(0.0f, -450.0f));
    card->m_StepTwoDoneBtn = done.Button;
    card->m_StepTwoDoneBtnText = done.Label;

    ui::CanvasGroup* three = AddStep(panel, "StepThree");
    card->m_StepThreeCanvasGroup = three;
    card->m_StepThreeTomorrowText =
        AddText(three->object(), "TomorrowText", Vec2(0.0f, 370.0f), Vec2(800.0f, 100.0f), 44.0f);
    card->m_StepThreeRewardCardItem = AddRewardItem(three->object(), Vec2(0.0f, 80.0f));
    ButtonParts farewell = AddButtonIn(three->object(), "ButtonDone", Vec2(0.0f, -450.0f));
    card->m_StepThreeDoneBtn = farewell.Button;
    card->m_StepThreeBtnText = farewell.Label;
}

void BuildFoundersSkinReward(platform::TemplateContext&, Object& root) {
    Object& panel = AddPromptFrame(root);
    auto* content = root.add<PromptFoundersSkinRewardContent>();
    auto* card = panel.add<FoundersSkinRewardCard>();
    content->FoundersSkinReward = card;
    // On the panel rather than the root, so a fade through it leaves the dimmed background as it
    // is.
    card->m_CanvasGroup = panel.add<ui::CanvasGroup>();
    AddRewardDecoration(panel, card->m_Rays, card->m_GlowParticles);
    card->m_HeaderText = AddText(panel, "HeaderText", Vec2(0.0f, 500.0f), Vec2(800.0f, 140.0f), 64.0f);
    Object* item = UILayout::Centred("RewardItem", panel, Vec2(0.0f, 100.0f), Vec2(500.0f, 500.0f));
    auto* reward = item->add<FoundersSkinRewardCardItem>();
    // Fills the 500 by 500 item, which spans y -150 to 350 and so ends 50 units above the
    // definition text's top at -200.
    reward->m_UIModelTarget = UILayout::Stretched("UIModelTarget", *item)->add<ui::RawImage>();
    reward->m_UIModelTarget->setRaycastTarget(false);
    card->m_RewardCardItem = reward;
    card->m_DefinitionText =
        AddText(panel, "DefinitionText", Vec2(0.0f, -250.0f), Vec2(800.0f, 100.0f), 52.0f);
    ButtonParts claim = AddButtonIn(panel, "ButtonClaim", Vec2(0.0f, -450.0f));
    card->m_CollectBtn = claim.Button;
    card->m_BtnText = claim.Label;
}

void BuildOskelMessage(platform::TemplateContext&, Object& root) {
    Object& panel = AddPromptFrame(root);
    auto* content = root.add<PromptOskelMessageContent>();
    // On the root, unlike the founders prompt's group, so PlayOut fades the background together
    // with the panel.
    content->PromptCanvas = root.add<ui::CanvasGroup>();
    content->OskelMessageText =
        AddText(panel, "OskelMessageText", Vec2(0.0f, 300.0f), Vec2(800.0f, 300.0f), 56.0f);
    content->FromMessageText =
        AddText(panel, "FromMessageText", Vec2(0.0f, 0.0f), Vec2(800.0f, 100.0f), 40.0f);
    content->OskelFennText =
        AddText(panel, "OskelFennText", Vec2(0.0f, -120.0f), Vec2(800.0f, 100.0f), 48.0f);
    // Spans x 150 to 350 and y -300 to -100, over the lower right part of the name line, which
    // runs down to -170; it is added after the texts.
    Object* stamp = UILayout::Centred("NubboStamp", panel, Vec2(250.0f, -200.0f), Vec2(200.0f, 200.0f));
    content->NubboStamp = stamp->add<ui::Image>();
    content->NubboStamp->setRaycastTarget(false);
    ButtonParts button = AddButton(panel, "ButtonContinue", Vec2(0.0f, -450.0f), Vec2(500.0f, 160.0f));
    // The controller fades the button through targetGraphic(), so the image is named explicitly;
    // with no target the fade would be a bare wait.
    button.Button->setTargetGraphic(button.Button->object().get<ui::Image>());
    content->ContinueButton = button.Button;
    content->ContinueText = button.Label;
    // Over everything, so that nothing is pressed while the letter is still covered.
    Object* blocker = UILayout::Stretched("FadeBlocker", root);
    content->FadeBlocker = blocker->add<ui::Image>();
    content->FadeBlocker->setRaycastTarget(false);
}

// There is no panel here: the cards stand directly on the dimmed background. The counter and the
// footer are anchored to the top and bottom edges, so they keep their distance from them at other
// screen heights.
void BuildMainMenuUnlocks(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    auto* content = root.add<PromptMainMenuUnlocksContent>();
    content->RootCanvasGroup = root.add<ui::CanvasGroup>();
    UILayout::Stretched("BG", root)->add<ui::Image>()->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.8f));
    Object* view = UILayout::Centred("CardScrollRect", root, Vec2(0.0f, 60.0f), Vec2(1080.0f, 1200.0f));
    view->add<ui::NonDrawingGraphic>();
    auto* scroll = view->add<ElementSnapScrollRect>();
    // ShowNextCard parents its cards to this object through scroll->content(), and the layout sets
    // them in a row with 60 units between.
    Object* cards = UILayout::Centred("Content", *view, Vec2(0.0f, 0.0f), Vec2(800.0f, 1200.0f));
    cards->add<ui::HorizontalLayout>()->setSpacing(60.0f);
    scroll->setContent(ui::rectOf(*cards));
    scroll->setVertical(false);
    scroll->setMovementType(ui::MovementType::Unrestricted);
    // Off until InitAfterPlayInComplete turns it on, so the strip does not scroll during play-in.
    scroll->setEnabled(false);
    content->CardScrollRect = scroll;
    Object* counter = UILayout::Anchored("VuzezEdirControl", root, Vec2(0.5f, 1.0f), Vec2(0.0f, -100.0f),
                                         Vec2(500.0f, 110.0f));
    content->VuzezEdirControl = counter->add<ui::CanvasGroup>();
    content->VuzezEdirText =
        AddText(*counter, "VuzezEdirText", Vec2(40.0f, 0.0f), Vec2(380.0f, 100.0f), 60.0f);
    Object* footer =
        UILayout::Anchored("FooterRoot", root, Vec2(0.5f, 0.0f), Vec2(0.0f, 140.0f), Vec2(600.0f, 160.0f));
    content->FooterRoot = footer;
    content->ButtonCanvasGroup = footer->add<ui::CanvasGroup>();
    ButtonParts done = AddButton(*footer, "DoneButton", Vec2(0.0f, 0.0f), Vec2(500.0f, 140.0f));
    content->DoneButton = done.Button;
    content->DoneText = done.Label;
}

// One builder serves both cross promos. Content must offer CanvasGroup, CloseButton and
// InteractButton, or the instantiation fails to compile. The button labels get no text here.
template <typename Content>
void BuildCrossPromo(platform::TemplateContext&, Object& root) {
    Object& panel = AddPromptFrame(root);
    auto* content = root.add<Content>();
    content->CanvasGroup = root.add<ui::CanvasGroup>();
    // In the top right corner: 370 + 60 = 430 and 520 + 60 = 580, so 20 units remain to both panel
    // edges.
    content->CloseButton = AddButton(panel, "ButtonClose", Vec2(370.0f, 520.0f), Vec2(120.0f, 120.0f)).Button;
    content->InteractButton =
        AddButton(panel, "ButtonInteract", Vec2(0.0f, -450.0f), Vec2(600.0f, 160.0f)).Button;
}

}  // namespace

// Uses the controllers' own ID constants, so an ID is changed in one place. A prompt's template
// has to be defined before the prompt is loaded. The definitions share one factory, which gives
// their objects rect transforms.
void RegisterPromptTemplates(platform::Templates& templates) {
    const auto factory = ui::rectTransformFactory();
    templates.define(PromptDailyRewardController::CONTENT_TEMPLATE_ID, BuildDailyReward, factory);
    templates.define(PromptFoundersSkinRewardController::CONTENT_TEMPLATE_ID, BuildFoundersSkinReward,
                     factory);
    templates.define(PromptOskelMessageController::CONTENT_TEMPLATE_ID, BuildOskelMessage, factory);
    templates.define(PromptCrossPromoKRELLController::CONTENT_TEMPLATE_ID,
                     BuildCrossPromo<PromptCrossPromoKRELLContent>, factory);
    templates.define(PromptMainMenuUnlocksController::CONTENT_TEMPLATE_ID, BuildMainMenuUnlocks, factory);
    templates.define(PromptCrossPromoMerchController::CONTENT_TEMPLATE_ID,
                     BuildCrossPromo<PromptCrossPromoMerchContent>, factory);
}

}  // namespace kvo::zeph
