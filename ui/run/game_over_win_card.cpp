/*
 * Fills the win card in a dimmed, transparent state and then animates it from there. Init picks
 * the title art, creates a transparent row for the goals of the stage and writes the counter's old
 * total. BuildPopulateSequence lights the title, fades the rows in and, if the run completed
 * goals, reveals those while the counter rolls up by their rewards. HandleSkipPopulate puts the
 * same rows straight into their completed state. The row vectors filled by Init drive the later
 * row steps, so Init has to run first.
 */
#include "ui/run/game_over_win_card.hpp"

#include <algorithm>

#include "framework/assets/asset_manager.hpp"
#include "platform/base/format.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/tweens.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/episode_constants.hpp"
#include "run/definitions/boss_definition.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/goal_util.hpp"
#include "run/definitions/stage_definition.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/game_session.hpp"
#include "ui/menu/goal_control.hpp"
#include "ui/run/detail/game_over_card_util.hpp"
#include "ui/run/game_over_data.hpp"
#include "util/quantity_util.hpp"
#include "util/sequence_extensions.hpp"

namespace kvo::zeph {

namespace {
// The sprite name is the same for each win; only the lookup it is taken from changes.
constexpr const char* WIN_SPRITE = "GameOverWin";
}  // namespace

void GameOverWinCard::Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData) {
    AbstractGameOverCard::Init(std::move(gameOverData));
    const GameSession* session = m_GameOverData ? m_GameOverData->GameSession.get() : nullptr;
    const EpisodeSession* episode = session ? session->EpisodeSession.get() : nullptr;
    std::shared_ptr<UserData> user = detail::GameOverUserData();
    // A non-null episode also proves that session and m_GameOverData are set, so the code below
    // uses them unchecked. On an early return no rows exist and the later row loops have nothing
    // to do.
    if (!episode || !episode->Definition || !episode->StageDefinition || !user) return;
    const EpisodeStageType stage = episode->StageDefinition->Stage;

    if (m_WinTitleImage) {
        std::string lookup;
        // The player's final act shows the art of the character played; other stages show the art
        // of the boss.
        if (stage == user->GetFinalAct()) {
            if (session->CharacterSession && session->CharacterSession->Definition())
                lookup = episode->Definition->GetGameOverWinAssetLookUpForCharacter(
                    session->CharacterSession->Definition()->Type);
        } else if (session->BossSession && session->BossSession->Definition()) {
            lookup = episode->Definition->GetGameOverWinAssetLookUpForBoss(
                session->BossSession->Definition()->Type);
        }
        std::shared_ptr<platform::render::Sprite> sprite = detail::GameOverSprite(lookup, WIN_SPRITE);
        m_WinTitleImage->setSprite(sprite);
        // Without a sprite the image is switched off, so no blank rectangle shows.
        m_WinTitleImage->setEnabled(sprite != nullptr);
        // This is the start colour of the reveal; BuildPopulateSequence tweens it to white, which
        // shows the sprite in its own colours.
        m_WinTitleImage->setColor(COLOR_DARK);
    }
    if (m_StageNameText)
        m_StageNameText->setText(platform::base::format(detail::GameOverCopy("CP_GAME_OVER_WIN_TITLE"),
                                                        user->GetEpisodeStageTitle(stage)));
    for (EpisodeGoal goal : EpisodeConstants::GOAL_ORDER) {
        GoalControl* row =
            velmo::AssetManager::Instance()->CreateUnmanagedComponent<GoalControl>(GoalControl::TEMPLATE_ID);
        if (!row) continue;
        const bool completedNow =
            std::ranges::find(m_GameOverData->CompletedGoals, goal) != m_GameOverData->CompletedGoals.end();
        if (m_GoalsRoot) row->transform().setParent(&m_GoalsRoot->transform(), false);
        row->Init(goal, episode->Definition->Type, stage, true, completedNow);
        platform::ui::CanvasGroup* group = row->object().add<platform::ui::CanvasGroup>();
        // The group lets the row fade as one piece. It starts at zero so that the row stays hidden
        // until its fade-in step.
        group->setAlpha(0.0f);
        m_GoalControls.push_back(row);
        m_GoalGroups.push_back(group);
    }
    // The total from before the run is written first, because the first roll in
    // BuildPopulateSequence starts at that same number.
    if (m_GameOverData->VuzezEdirText)
        m_GameOverData->VuzezEdirText->setText(
            QuantityUtil::FormatQuantityLongForm(m_GameOverData->PreviousVuzezEdir));
}

// The row number is used as an index into GOAL_ORDER. A row past its end, or missing data, counts
// as not completed.
bool GameOverWinCard::WasCompletedInRun(size_t row) const {
    if (!m_GameOverData || row >= EpisodeConstants::GOAL_ORDER.size()) return false;
    const auto& completed = m_GameOverData->CompletedGoals;
    return std::ranges::find(completed, EpisodeConstants::GOAL_ORDER[row]) != completed.end();
}

platform::tween::Sequence GameOverWinCard::BuildPopulateSequence() {
    platform::tween::Sequence sequence = NewSequence();
    if (m_WinTitleImage) {
        // Pulse and colour tween are both inserted at time 0, so they play together; the appended
        // steps below follow one after another.
        SequenceExtensions::InsertPulse(sequence, 0.0f, &m_WinTitleImage->object().transform());
        sequence.insert(
            0.0f, platform::ui::tweenColor(m_WinTitleImage.get(), platform::Color(1.0f, 1.0f, 1.0f, 1.0f),
                                           TITLE_REVEAL_TIME));
    }
    if (m_StageNameText) SequenceExtensions::AppendPulse(sequence, &m_StageNameText->object().transform());
    for (const auto& group : m_GoalGroups) SequenceExtensions::AppendFadeIn(sequence, group.get(), true);

    // With no goal completed in this run the counter never fades in, and the card ends with its
    // rows.
    if (!m_GameOverData || m_GameOverData->CompletedGoals.empty()) return sequence;
    const GameSession* session = m_GameOverData->GameSession.get();
    const EpisodeSession* episode = session ? session->EpisodeSession.get() : nullptr;
    if (!episode || !episode->Definition || !episode->StageDefinition) return sequence;
    platform::ui::CanvasGroup* counter = m_GameOverData->VuzezEdirControl.get();
    SequenceExtensions::AppendFadeIn(sequence, counter, true);
    // Carries the total from one roll to the next. With 100 before the run and rewards of 10 and
    // 20, the first roll goes from 100 to 110 and the second from 110 to 130.
    int64_t running = m_GameOverData->PreviousVuzezEdir;
    for (size_t i = 0; i < m_GoalControls.size(); ++i) {
        if (!WasCompletedInRun(i) || !m_GoalControls[i]) continue;
        // The reveal is appended before its roll, so the player sees which goal earned the reward
        // that is counted next.
        m_GoalControls[i]->BuildReveal(sequence);
        const int64_t reward = GoalUtil::GetRewardForEpisodeStage(
            episode->Definition->Type, episode->StageDefinition->Stage, EpisodeConstants::GOAL_ORDER[i]);
        SequenceExtensions::AppendNumberRoll(sequence, m_GameOverData->VuzezEdirText.get(), running,
                                             running + reward, true, true, ROLLUP_TIME);
        running += reward;
    }
    SequenceExtensions::AppendFadeOut(sequence, counter);
    return sequence;
}

// Only rows completed in this run had a reveal in the sequence, so only they need their completed
// group shown here.
void GameOverWinCard::HandleSkipPopulate() {
    for (size_t i = 0; i < m_GoalControls.size(); ++i) {
        if (WasCompletedInRun(i) && m_GoalControls[i]) m_GoalControls[i]->ShowCompleteGroup();
    }
}

void GameOverWinCard::DisposeSelf() {
    m_GoalControls.clear();
    m_GoalGroups.clear();
    AbstractGameOverCard::DisposeSelf();
}

}  // namespace kvo::zeph
