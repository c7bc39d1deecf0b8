// The main menu as a player meets it: the road from a cold start through a won stage, the
// interaction lock, and the pools the view makes for its cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/boss.hpp"
#include "framework/content/content_manager.hpp"
#include "platform/ui/canvas_group.hpp"
#include "run/constants/episode_goal.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "tests/game/app/tutorial_prompt_driver.hpp"
#include "tests/game/ui/menu/main_menu_test.hpp"
#include "ui/menu/goal_control.hpp"
#include "ui/menu/modal_settings_controller.hpp"
#include "ui/run/prompt_game_over_content.hpp"
#include "ui/run/prompt_game_over_controller.hpp"
#include "ui/run/prompt_tutorial_controller.hpp"

namespace kvo::zeph::test {
namespace {

// These tests run the real menu inside the app, except for the lock sequences, which call a view
// controller directly. The long test goes from a cold start through tutorial, run and game over,
// and back to a menu whose captions must reflect the win. Others stop the menu between template
// load and finished checks, or clear its content group, to see what state it is in at that point.
// The two parameterised suites compare counts: the lock's value and log lines for a sequence of
// calls, and the pooled cards and rows for a rerun level.
TEST_F(MainMenuColdStartTest, FirstWorldsFirstStageIsPlayedWonAndTheNextOneOpens) {
    ASSERT_TRUE(PlayToInteractiveMenu());
    EXPECT_EQ(Menu()->InteractionDisableCount(), 0);
    EXPECT_TRUE(Menu()->Content()->RootCanvasGroup->interactable());
    // The lock must reach 0 a single time on the way here; a second such line would mean the menu
    // had been opened to input and locked again.
    EXPECT_EQ(Logged("[ViewMain] EnableInteraction (0)"), 1u);

    // The assertions inside OpenWorld only leave OpenWorld itself. This wrapper ends the test too,
    // so that nothing below runs without stage cards.
    ASSERT_NO_FATAL_FAILURE(OpenWorld(EpisodeType::PIRATE));
    EXPECT_EQ(Select().StageCards().size(), 6u);
    EXPECT_EQ(ui.text(Stage(EpisodeStageType::STAGE_1) + "/Root/Initial/PlayButton"), "PLAY NOW");
    EXPECT_FALSE(ui.isVisible(Stage(EpisodeStageType::STAGE_2) + "/Root/Initial/PlayButton"));
    EpisodeStageDetailsCard* details = OpenDetails(EpisodeStageType::STAGE_1);
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(ui.click(Details(details, "DetailsPlayNowButton")));

    // A new player meets the tutorial first.
    std::shared_ptr<PromptTutorialController> tutorial;
    // The predicate stores what it finds, so the controller that ended the wait is the one used
    // afterwards.
    ASSERT_TRUE(
        Until([&] { return (tutorial = PlayedInAs<PromptTutorialController>("Gui PROMPT")) != nullptr; }, 300,
              "tutorial"));
    TutorialPromptDriver player(*tutorial, [this](int frames) { step(frames); });
    ASSERT_TRUE(player.PlayToTheEnd());
    // The message is built only when the assertion fails; it then prints the whole log to show how
    // far the start got.
    ASSERT_TRUE(Until([&] { return RunStarted(); }, 1200, "run started")) << [&] {
        std::string all;
        for (const auto& line : logs().all()) all += line.text + "\n";
        return all;
    }();

    // The boss falls: its hit points go to 0, the director shows the game over.
    GameDataManager& run = *GameDataManager::Instance();
    // More than the boss's total, so a single hit is enough.
    run.Boss->ApplyDamage(run.GameSession->BossSession->TotalHitPoints() + 10);
    std::shared_ptr<PromptGameOverController> prompt;
    ASSERT_TRUE(
        Until([&] { return (prompt = PlayedInAs<PromptGameOverController>("Gui PROMPT")) != nullptr; }, 300,
              "game over"));
    run.GameplayDirector->ShowGameOver();
    const std::string buttons =
        prompt->GetContent<PromptGameOverContent>()->sceneObject().path() + "/ButtonsGroup/";
    // The way back appears only after the cards have been paged through. Each round waits 42
    // frames and pages on if it can; after 20 rounds the loop gives up and the click below fails
    // instead of the test hanging.
    for (int i = 0; i < 20 && !ui.isVisible(buttons + "BackToMenuButton"); ++i) {
        step(42);
        if (ui.isVisible(buttons + "NextCardButton")) ui.click(buttons + "NextCardButton");
    }
    step(42);
    ASSERT_TRUE(ui.click(buttons + "BackToMenuButton"));
    ASSERT_TRUE(PlayToInteractiveMenu());

    // The stored goal is checked before the captions, which separates a win that was not recorded
    // from a menu that does not show it.
    EXPECT_TRUE(User().HasCompletedGoalForEpisodeStage(EpisodeType::PIRATE, EpisodeStageType::STAGE_1,
                                                       EpisodeGoal::WIN));
    ASSERT_NO_FATAL_FAILURE(OpenWorld(EpisodeType::PIRATE));
    EXPECT_EQ(ui.text(Stage(EpisodeStageType::STAGE_1) + "/Root/Initial/PlayButton"), "REPLAY");
    EXPECT_EQ(ui.text(Stage(EpisodeStageType::STAGE_2) + "/Root/Initial/PlayButton"), "PLAY NOW");
}

// The lock's count after each call of a sequence, and how often it dropped below zero.
struct LockCase {
    // Becomes the suffix of the test's name, so it has to be unique and free of spaces and
    // punctuation.
    const char* name;
    const char* calls;  // D = DisableInteraction, E = EnableInteraction
    // One entry per letter of calls, taken after the clamp, so no entry is negative.
    std::vector<int32_t> counts;
    size_t warnings;
};

class InteractionLockTest : public MainMenuTest, public ::testing::WithParamInterface<LockCase> {};

// In "DEED" the third call takes the count from 0 to -1: it logs (-1) and the warning, and the
// count is put back to 0. The last call therefore logs (1), and the counts read 1, 0, 0, 1.
TEST_P(InteractionLockTest, CountsLowerBoundedAndLogsEachStep) {
    const LockCase& c = GetParam();
    auto view = std::make_shared<ViewMainController>();
    std::vector<int32_t> counts;
    for (const char* call = c.calls; *call; ++call) {
        if (*call == 'D')
            view->DisableInteraction();
        else
            view->EnableInteraction();
        counts.push_back(view->InteractionDisableCount());
    }
    EXPECT_EQ(counts, c.counts);
    EXPECT_EQ(Logged("[ViewMain] EnableInteraction called too many times, counter dropped below zero."),
              c.warnings);
    // Each call logs the count it reached, before the clamp.
    std::vector<std::string> expected;
    int32_t previous = 0;
    for (size_t i = 0; c.calls[i]; ++i) {
        const bool disable = c.calls[i] == 'D';
        const int32_t reached = disable ? previous + 1 : previous - 1;
        expected.push_back(std::string("[ViewMain] ") +
                           (disable ? "DisableInteraction (" : "EnableInteraction (") +
                           std::to_string(reached) + ")");
        if (reached < 0)
            expected.push_back(
                "[ViewMain] EnableInteraction called too many times, counter dropped below zero.");
        // Goes on from the clamped count, not from the reached one; otherwise a call after a
        // surplus enable would be expected one too low.
        previous = c.counts[i];
    }
    // Keeps the lines that start with the view's tag, in order. The comparison is exact, so an
    // extra tagged line fails as well as a missing one.
    std::vector<std::string> logged;
    for (const auto& line : logs().all())
        if (line.text.rfind("[ViewMain] ", 0) == 0) logged.push_back(line.text);
    EXPECT_EQ(logged, expected);
}

INSTANTIATE_TEST_SUITE_P(Sequences, InteractionLockTest,
                         ::testing::Values(LockCase{"Balanced", "DE", {1, 0}, 0},
                                           LockCase{"Nested", "DDEE", {1, 2, 1, 0}, 0},
                                           LockCase{"EnableFirst", "E", {0}, 1},
                                           LockCase{"OneEnableTooMany", "DEED", {1, 0, 0, 1}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, ViewIsNotInteractableUntilItsChecksHaveRun) {
    app().GoToMainMenu();
    // OpenMenu would play the checks through, so the test goes to the menu itself and stops as
    // soon as the content exists.
    ASSERT_TRUE(Until([&] { return Menu() && Menu()->Content(); }, 300, "template loaded"));
    EXPECT_FALSE(Menu()->Content()->RootCanvasGroup->interactable());
    EXPECT_FALSE(Menu()->Content()->CheatsBtn->object().activeSelf());
    ASSERT_TRUE(PlayToInteractiveMenu());
    EXPECT_TRUE(Menu()->Content()->RootCanvasGroup->interactable());
    EXPECT_EQ(Menu()->InteractionDisableCount(), 0);
}

TEST_F(MainMenuTest, DisposedViewClearsTheModalStillOpen) {
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(ui.click(Path("Root/Header/SettingsButton")));
    // Holding both controllers here keeps them alive after the content manager lets go, so
    // IsDisposed can still be asked.
    std::shared_ptr<velmo::AbstractContentController> settings;
    ASSERT_TRUE(
        Until([&] { return (settings = PlayedInAs<ModalSettingsController>("Gui MODAL")) != nullptr; }, 300,
              "settings"));
    std::shared_ptr<ViewMainController> menu = Menu();
    // Only the menu's own group is cleared. The settings sit in the modal group, so their disposal
    // has to follow from the view's.
    app().m_ContentManager->Clear(ViewMainController::CONTENT_GROUP_ID);
    ASSERT_TRUE(Until([&] { return menu->IsDisposed(); }, 300, "menu disposed"));
    EXPECT_TRUE(Until([&] { return settings->IsDisposed(); }, 300, "settings cleared"));
}

// The pools are made during the preload: one stage card per stage, three goal rows per act.
struct PoolCase {
    const char* name;
    // The prestige value given to the player before the menu is made.
    int32_t rerun;
    size_t stageCards;
    // At three rows per act, 15 rows stand for 5 acts and 30 for 10, in both cases one fewer than
    // the stage cards.
    size_t goalRows;
    bool rerunCard;
};

class MenuPoolTest : public MainMenuTest, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(MenuPoolTest, PoolsAndCardsFollowTheRerunLevel) {
    const PoolCase& c = GetParam();
    // Has to precede GoToMainMenu, since the pools are sized while the menu loads.
    User().SetPrestige(c.rerun);
    app().GoToMainMenu();
    ASSERT_TRUE(Until([&] { return Menu() && Menu()->Content(); }, 300, "template loaded"));
    platform::Object* pool = platform::testkit::findActiveNamed(Menu()->Content()->sceneObject(),
                                                                ViewMainController::POOL_ROOT_NAME);
    ASSERT_NE(pool, nullptr);
    size_t cards = 0, goals = 0;
    // Only direct children of the pool root are counted, each by the component it carries.
    for (platform::Transform* child : pool->transform().children()) {
        if (child->object().get<EpisodeStageCard>()) ++cards;
        if (child->object().get<GoalControl>()) ++goals;
    }
    EXPECT_EQ(cards, c.stageCards);
    EXPECT_EQ(goals, c.goalRows);
    EXPECT_EQ(Select().Rerun() != nullptr, c.rerunCard);
    EXPECT_EQ(Select().EpisodeCards().size(), 4u);
    // The height a card needs grows by 8 per stage card: 6 cards give 962 + 48 = 1010, and 11 give
    // 1050. A scroll area 505 high would scale the first case to 0.5; one taller than needed stays
    // at 1.
    EXPECT_FLOAT_EQ(
        AbstractEpisodeCard::Scale(),
        std::min(1.0f, platform::ui::rectOf(Select().m_EpisodeCardScrollRect->object())->rect().height /
                           (962.0f + 8.0f * float(c.stageCards))));
}

INSTANTIATE_TEST_SUITE_P(Levels, MenuPoolTest,
                         ::testing::Values(PoolCase{"NewPlayer", 0, 6, 15, true},
                                           PoolCase{"LastRerun", 5, 11, 30, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvo::zeph::test
