/*
 * Plays runs to a win or a loss and checks the prompt that follows: its buttons, music, card
 * order, payout and where it leads. The shared path is BeginAndShowHud, EndRun, EndingPlayed,
 * RefuseRevive after a loss, then PressNextToTheEnd, which returns the names of the cards passed.
 * Player history is written before the run begins, and the replay and menu buttons are checked
 * once the cards are through. Further tests start the cards twice, skip the ending or call a
 * closed prompt, to show that late calls have no effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/boss.hpp"
#include "actors/run_host.hpp"
#include "framework/content/content_group.hpp"
#include "player/analytics/analytics_client.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "player/data/user_data.hpp"
#include "player/data/user_stats.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/constants/episode_constants.hpp"
#include "run/definitions/boss_definition.hpp"
#include "run/definitions/goal_util.hpp"
#include "run/definitions/stage_definition.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/sessions/episode_session.hpp"
#include "tests/game/ui/run/prompt_game_over_test.hpp"
#include "ui/run/abstract_game_over_card.hpp"
#include "ui/run/game_over_card_vo.hpp"
#include "ui/run/prompt_game_over_content.hpp"
#include "ui/run/prompt_game_over_controller.hpp"
#include "util/music_manager.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph::test {
namespace {

// One run end: how it ends, on which stage, and what the player had done before.
struct RunEnd {
    // Serves as the test's suffix too, so it must be unique and free of spaces and punctuation.
    std::string Name;
    bool Win = true;
    EpisodeStageType Stage = EpisodeStageType::STAGE_1;
    bool WonBefore = false;
    bool LostBefore = false;
    // Expected.
    bool Skip = false;
    std::string FirstCard;
    std::string Replay;  // empty: only BACK TO MENU at the end
    const char* Music = nullptr;
};

void PrintTo(const RunEnd& end, std::ostream* os) {
    *os << end.Name;
}

class PromptGameOverEndTest : public PromptGameOverTest, public testing::WithParamInterface<RunEnd> {};

// Checks the prompt in two phases: while the ending still plays, when at most the skip button may
// show, and after it, when the cards run and the final buttons replace NEXT.
TEST_P(PromptGameOverEndTest, EndsInThePromptWithItsButtonsMusicAndCards) {
    const RunEnd& end = GetParam();
    if (end.WonBefore) User().SetGoalCompleteForEpisodeStage(EpisodeType::CITY, end.Stage, EpisodeGoal::WIN);
    // The earlier loss belongs to another character and another stage than the run under test. The
    // skip button expected in that case therefore depends on a loss anywhere in the episode, not
    // on this exact stage.
    if (end.LostBefore)
        User().Stats->IncrementLosses(CharacterType::GRUMO, EpisodeType::CITY, EpisodeStageType::STAGE_2);
    ASSERT_TRUE(BeginAndShowHud(end.Stage));
    std::shared_ptr<IGameOverPrompt> prompt = EndRun(end.Win);
    // The prompt already exists when the run ends, before the ending has played; the skip button
    // needs it there.
    ASSERT_NE(Prompt(), nullptr);
    EXPECT_EQ(Shown("SkipCinematicButton"), end.Skip);
    EXPECT_FALSE(Shown("NextCardButton"));
    EXPECT_EQ(ui().text(Button("SkipCinematicButton")), "SKIP");

    EndingPlayed(end.Win, prompt);
    // Only a loss has a revive offer to turn down; the cards wait behind it.
    if (!end.Win) RefuseRevive();
    step(Frames(0.8));
    EXPECT_EQ(app().MusicManager->CurrentTrackKey(), end.Music);
    EXPECT_TRUE(Shown("NextCardButton"));
    EXPECT_EQ(ui().text(Button("NextCardButton")), "NEXT");
    const std::vector<std::string> cards = PressNextToTheEnd();
    ASSERT_FALSE(cards.empty());
    EXPECT_EQ(cards.front(), end.FirstCard);
    // Whichever card opens the sequence, the statistics close it.
    EXPECT_EQ(cards.back(), "GameOverStatsCard");
    // A card that cannot be built leaves a log line, so the log is searched as well as the list of
    // cards.
    EXPECT_FALSE(logs().contains("Could not create the card")) << "every queued card has its template";
    EXPECT_TRUE(Shown("BackToMenuButton"));
    EXPECT_EQ(ui().text(Button("BackToMenuButton")), "BACK TO MENU");
    EXPECT_FALSE(Shown("NextCardButton"));
    // Each row of the table below names a replay text. The end that offers only the menu has its
    // own test, with the final act.
    EXPECT_EQ(Shown("ReplayButton"), !end.Replay.empty());
    if (!end.Replay.empty()) {
        EXPECT_EQ(ui().text(Button("ReplayButton")), end.Replay);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PromptGameOverEndTest,
    testing::Values(RunEnd{"FirstWinOfTheFirstStage", true, EpisodeStageType::STAGE_1, false, false, false,
                           "GameOverWinCard", "NEXT ACT", PromptGameOverController::MUSIC_WIN},
                    RunEnd{"RepeatedWinOfTheFirstStage", true, EpisodeStageType::STAGE_1, true, false, true,
                           "GameOverWinCard", "NEXT ACT", PromptGameOverController::MUSIC_WIN},
                    RunEnd{"WinOfAMiddleStage", true, EpisodeStageType::STAGE_2, false, false, true,
                           "GameOverWinCard", "NEXT ACT", PromptGameOverController::MUSIC_WIN},
                    RunEnd{"FirstLoss", false, EpisodeStageType::STAGE_1, false, false, false,
                           "GameOverLoseCard", "TRY AGAIN", PromptGameOverController::MUSIC_LOSE},
                    RunEnd{"LossAfterAnEarlierLossInTheEpisode", false, EpisodeStageType::STAGE_1, false,
                           true, true, "GameOverLoseCard", "TRY AGAIN",
                           PromptGameOverController::MUSIC_LOSE}),
    [](const testing::TestParamInfo<RunEnd>& info) { return info.param.Name; });

// Sets known earnings, lets the win pay out, then starts the cards again in two ways and compares
// the balance, wins, experience and tracked events with the first result.
TEST_F(PromptGameOverTest, AWinPaysTheRecordOnceHoweverOftenTheCardsAreStarted) {
    ASSERT_TRUE(BeginAndShowHud());
    Session().SetVuzezEdirFromPickups(30);
    Session().SetVuzezEdirFromKills(12);
    Session().SetExperiencePointsCollected(40);
    Session().SetEnergyFromPickups(1);
    // Taken before EndRun, so the difference covers everything the win pays.
    const int64_t before = User().VuzezEdir();
    EndRun(true);
    // The boss's kill adds its own experience.
    const int32_t xp = Session().ExperiencePointsCollected();
    // The 40 points set above are only the base. The total is read after EndRun, because the exact
    // figure is needed for the experience checks.
    EXPECT_GT(xp, 40);
    EndingPlayed(true, nullptr);
    step(2);
    // At least 30 + 12 + 50 = 92 is expected. The bound is open above because other goals reached
    // by the same win may add their own rewards.
    const int64_t paid = User().VuzezEdir() - before;
    // Pickups and kills, plus at least the WIN goal's reward.
    EXPECT_GE(paid, 42 + 50);
    EXPECT_EQ(User().Stats->GetWins(CharacterType::NUBBO, EpisodeType::CITY, EpisodeStageType::STAGE_1), 1);
    EXPECT_EQ(User().GetCharacterXP(CharacterType::NUBBO), xp);
    EXPECT_TRUE(User().HasCompletedGoalForEpisodeStage(EpisodeType::CITY, EpisodeStageType::STAGE_1,
                                                       EpisodeGoal::WIN));

    // The ending finishing late, and a second start of the cards, change nothing.
    Prompt()->BeginShowingCards();
    // The director's call stands for the ending finishing late, after the cards have already been
    // started twice.
    registry().GameplayDirector->ShowGameOver();
    const std::vector<std::string> cards = PressNextToTheEnd();
    // Stops the test before the two indexed reads below if fewer than two cards came.
    ASSERT_GE(cards.size(), 2u);
    EXPECT_EQ(cards[0], "GameOverWinCard");
    // Comes from the one energy pickup set before the run ended.
    EXPECT_EQ(cards[1], "GameOverEarnEnergyCard");
    EXPECT_EQ(Tracked("runEnd"), 1u);
    EXPECT_EQ(User().VuzezEdir() - before, paid);
    EXPECT_EQ(User().Stats->GetWins(CharacterType::NUBBO, EpisodeType::CITY, EpisodeStageType::STAGE_1), 1);
    EXPECT_EQ(User().GetCharacterXP(CharacterType::NUBBO), xp);
}

TEST_F(PromptGameOverTest, SkipStartsTheCardsOnceAndTheLateEndingDoesNothing) {
    // A first win of this stage shows no skip button, as the table above expects, so an earlier
    // win is recorded to make it available.
    User().SetGoalCompleteForEpisodeStage(EpisodeType::CITY, EpisodeStageType::STAGE_1, EpisodeGoal::WIN);
    ASSERT_TRUE(BeginAndShowHud());
    int begun = 0;
    EndRun(true);
    // The handler can be attached only now, since the prompt comes into being with the end of the
    // run. It must be in place before the click, or the first start would go uncounted.
    Prompt()->OnBeginShowingCards.add([&] { ++begun; });
    ASSERT_TRUE(ui().click(Button("SkipCinematicButton")));
    EXPECT_EQ(begun, 1);
    EXPECT_TRUE(world().IsPaused());
    // The ending reports in after the skip; the count must stay at 1, or the cards would start
    // over under the player.
    registry().GameplayDirector->ShowGameOver();
    EXPECT_EQ(begun, 1);
    const std::vector<std::string> cards = PressNextToTheEnd();
    EXPECT_EQ(cards.front(), "GameOverWinCard");
}

TEST_F(PromptGameOverTest, BackToMenuLeavesTheRunAndTheClosedPromptIgnoresLateCalls) {
    ASSERT_TRUE(BeginAndShowHud());
    EndRun(true);
    EndingPlayed(true, nullptr);
    PressNextToTheEnd();
    // Keeps the controller alive past its closing. Prompt() turns null once the run is left, yet
    // the object is still needed for the late call below.
    std::shared_ptr<PromptGameOverController> prompt = Prompt();
    ASSERT_TRUE(ui().click(Button("BackToMenuButton")));
    EXPECT_TRUE(stepUntil(
        [&] {
            // Fetched anew on each poll, as leaving the run may remove the manager itself. A
            // missing manager counts as having left, just like one without a session.
            GameDataManager* runs = GameDataManager::Instance();
            return Prompt() == nullptr && (!runs || !runs->GameSession);
        },
        300, "left the run"));
    EXPECT_TRUE(prompt->IsDisposed());
    int begun = 0;
    // Subscribed after the prompt has closed, so any count above 0 could come only from the late
    // call that follows.
    prompt->OnBeginShowingCards.add([&] { ++begun; });
    prompt->BeginShowingCards();
    EXPECT_EQ(begun, 0) << "a closed prompt starts nothing";
}

// Asks the player data for the last act in place of naming a stage, so the test holds if the
// number of acts changes.
TEST_F(PromptGameOverTest, TheFirstWinOfTheFinalActUnlocksTheNextEpisodeAndOffersOnlyTheMenu) {
    const EpisodeStageType finalAct = User().GetFinalAct();
    ASSERT_TRUE(BeginAndShowHud(finalAct));
    EndRun(true);
    // Unlike the first win of a middle stage, which may be skipped, the first win of the final act
    // must be watched.
    EXPECT_FALSE(Shown("SkipCinematicButton"));
    EndingPlayed(true, nullptr);
    PressNextToTheEnd();
    EXPECT_TRUE(Shown("BackToMenuButton"));
    EXPECT_FALSE(Shown("ReplayButton"));
    EXPECT_TRUE(User().IsEpisodeUnlocked(EpisodeType::JUNKYARD));
    EXPECT_EQ(User().NightmareRevealEpisode(), EpisodeType::CITY);
}

// After a win the replay button moves on to the following stage: the default run is on STAGE_1, so
// the new session must carry STAGE_2.
TEST_F(PromptGameOverTest, ReplayAfterAWinStartsTheNextStage) {
    ASSERT_TRUE(BeginAndShowHud());
    EndRun(true);
    EndingPlayed(true, nullptr);
    PressNextToTheEnd();
    EXPECT_EQ(ui().text(Button("ReplayButton")), "NEXT ACT");
    ASSERT_TRUE(ui().click(Button("ReplayButton")));
    EXPECT_TRUE(stepUntil(
        [&] {
            // The old run is torn down and the next one built while this polls, so each link of
            // the chain is checked for null before it is followed. The stage is compared last,
            // once its definition is there.
            GameDataManager* runs = GameDataManager::Instance();
            return Prompt() == nullptr && runs && runs->GameSession && runs->GameSession->EpisodeSession &&
                   runs->GameSession->EpisodeSession->StageDefinition &&
                   runs->GameSession->EpisodeSession->StageDefinition->Stage == EpisodeStageType::STAGE_2;
        },
        600, "the next stage began"));
}

}  // namespace
}  // namespace kvo::zeph::test
