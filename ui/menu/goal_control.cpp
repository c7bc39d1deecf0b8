/*
 * Fills one goal row and builds its change from open to complete. Init resolves the description,
 * picks the open or complete group from the player's progress, and writes the reward and, for the
 * collecting goal, the required amount. BuildReveal adds a fade, a switch of groups and a second
 * fade to a sequence that the caller owns and plays. Both paths end in ShowGroup, which keeps the
 * two groups opposite. The template function at the end creates the objects and sets the
 * references that Init tests before use.
 */
#include "ui/menu/goal_control.hpp"

#include <stdexcept>
#include <string>

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/core/templates.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_templates.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/goal_util.hpp"
#include "run/definitions/stage_definition.hpp"
#include "util/quantity_util.hpp"
#include "util/sequence_extensions.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

// Maps a goal to its copy key. The switch has no default, so a compiler can warn when a new goal
// lacks a case; a value that matches none falls through to the throw.
const char* DescriptionKeyFor(EpisodeGoal goal) {
    switch (goal) {
        case EpisodeGoal::WIN:
            return "CP_GOAL_WIN";
        case EpisodeGoal::VUZEZ_EDIR:
            return "CP_GOAL_VUZEZ_EDIR";
        case EpisodeGoal::NO_DAMAGE:
            return "CP_GOAL_NO_DAMAGE";
    }
    throw std::invalid_argument("No description copy key given for goal " + EnumMemberName(goal));
}

// Gives a root the canvas group that a fade needs, or null when the root is missing.
platform::ui::CanvasGroup* NewFadeGroup(platform::Object* object) {
    return object ? object->add<platform::ui::CanvasGroup>() : nullptr;
}

}  // namespace

void GoalControl::Init(EpisodeGoal goal, EpisodeType episode, EpisodeStageType stage, bool lightBackground,
                       bool willReveal) {
    // Looked up before anything is changed, so a goal without a key throws while the row still has
    // its former state.
    const std::string descriptionKey = DescriptionKeyFor(goal);
    m_Type = goal;
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (m_GoalBackground)
        m_GoalBackground->setAlpha(lightBackground ? LIGHT_BACKGROUND_ALPHA : DARK_BACKGROUND_ALPHA);

    // A row about to be revealed must start open even though its goal is already completed. With
    // the goal completed, willReveal true gives open, false gives complete; a goal not completed
    // is open either way.
    const bool open = willReveal || !app->UserData()->HasCompletedGoalForEpisodeStage(episode, stage, goal);
    ShowGroup(open);
    if (open && m_RewardText)
        m_RewardText->setText(std::to_string(GoalUtil::GetRewardForEpisodeStage(episode, stage, goal)));

    if (m_DescriptionText) m_DescriptionText->setText(app->m_LocaleManager->GetCopy(descriptionKey));
    const bool collects = goal == EpisodeGoal::VUZEZ_EDIR;
    // Set in both directions, so a row initialised again for another goal loses the amount of the
    // previous one.
    if (m_CollectAmountRoot) m_CollectAmountRoot->setActive(collects);
    if (collects && m_CollectAmountText) {
        const std::shared_ptr<StageDefinition>& stageDefinition =
            app->AppData()->GameDefinition->GetStageDefinitionByType(stage);
        m_CollectAmountText->setText(
            QuantityUtil::FormatQuantityLongForm(stageDefinition->VuzezEdirGoalRequirement));
    }
}

void GoalControl::BuildReveal(platform::tween::Sequence& sequence) {
    platform::ui::CanvasGroup* openGroup = NewFadeGroup(m_IncompleteRoot.get());
    platform::ui::CanvasGroup* completeGroup = NewFadeGroup(m_CompleteRoot.get());
    SequenceExtensions::AppendFadeOut(sequence, openGroup, true);
    // The switch sits between the fades because the complete root is inactive until then. The
    // callback keeps a bare this, so the control must outlive the sequence or the sequence must be
    // stopped first.
    sequence.appendCallback([this] { ShowCompleteGroup(); });
    SequenceExtensions::AppendFadeIn(sequence, completeGroup, true);
}

void GoalControl::ShowCompleteGroup() {
    ShowGroup(false);
}

// The one place that switches the groups: whichever is active, the other is not.
void GoalControl::ShowGroup(bool open) {
    if (m_IncompleteRoot) m_IncompleteRoot->setActive(open);
    if (m_CompleteRoot) m_CompleteRoot->setActive(!open);
}

void RegisterGoalControlTemplate(platform::Templates& templates) {
    templates.define(
        GoalControl::TEMPLATE_ID,
        [](platform::TemplateContext&, platform::Object& root) {
            namespace ui = platform::ui;
            ui::rectOf(root)->setSizeDelta(platform::Vec2(300.0f, 260.0f));
            auto* background = root.add<ui::Image>();
            background->setRaycastTarget(false);
            auto* control = root.add<GoalControl>();
            control->m_GoalBackground = background;
            platform::Object* incomplete = UILayout::Stretched("IncompleteRoot", root);
            control->m_IncompleteRoot = incomplete;
            control->m_RewardText = UILayout::Centred("RewardText", *incomplete, platform::Vec2(0.0f, -90.0f),
                                                      platform::Vec2(200.0f, 60.0f))
                                        ->add<ui::Text>();
            control->m_CompleteRoot = UILayout::Stretched("CompleteRoot", root);
            // The description and the collect amount hang from the row's root, not from either
            // group, so they stay in view when the row turns complete. The reward text belongs to
            // the incomplete group and goes with it.
            control->m_DescriptionText =
                UILayout::Centred("DescriptionText", root, platform::Vec2(0.0f, 40.0f),
                                  platform::Vec2(280.0f, 120.0f))
                    ->add<ui::Text>();
            platform::Object* collect = UILayout::Centred(
                "CollectAmountRoot", root, platform::Vec2(0.0f, -30.0f), platform::Vec2(280.0f, 60.0f));
            control->m_CollectAmountRoot = collect;
            control->m_CollectAmountText =
                UILayout::Stretched("CollectAmountText", *collect)->add<ui::Text>();
            // Texts and background ignore raycasts, so the row does not take taps meant for what
            // lies beneath it. The three references were set just above, hence no null test.
            for (ui::Text* text : {control->m_RewardText.get(), control->m_DescriptionText.get(),
                                   control->m_CollectAmountText.get()})
                text->setRaycastTarget(false);
        },
        platform::ui::rectTransformFactory());
}

}  // namespace kvo::zeph
