// The run's HUD view through a run: the intro and its skip and card, pause and resume, the revive
// and the nightmare reset.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/content/content_group.hpp"
#include "platform/input/input.hpp"
#include "player/data/user_data.hpp"
#include "run/input/input_manager.hpp"
#include "tests/game/ui/run/view_game_controller_test.hpp"
#include "ui/menu/goal_control.hpp"
#include "ui/run/episode_intro_control.hpp"
#include "ui/run/modal_pause_content.hpp"
#include "ui/run/modal_pause_controller.hpp"

namespace kvo::zeph::test {
namespace {

// Follows one run from the intro to the finished HUD without a restart, so each block relies on
// the frames stepped by the ones before it.
TEST_F(ViewGameControllerTest, IntroHoldsTheWorldThenTheCountdownRunsItAndShowsTheHud) {
    ASSERT_TRUE(BeginRun());
    // Played in: the intro runs over a paused world, the HUD hidden and without touch input.
    EXPECT_TRUE(world().IsPaused());
    // Being interactable and receiving touches are separate states: during the intro the view has
    // the first without the second.
    EXPECT_TRUE(Interactable());
    EXPECT_FALSE(HitTest());
    // Header and footer hide in opposite directions, which is why the footer's offset is negated.
    EXPECT_FLOAT_EQ(HeaderY(), ViewGameController::HEADER_HIDE_OFFSET);
    EXPECT_FLOAT_EQ(FooterY(), -ViewGameController::FOOTER_HIDE_OFFSET);
    ASSERT_NE(Intro(), nullptr);
    EXPECT_TRUE(ui().isVisible(Path("IntroSkipButton")));
    EXPECT_FALSE(Session().IsStatsTimerRunning());

    // 1.2 s fade, 1.06 s chomp, 2 s hold and 1 s opening.
    const int introFrames = FramesUntil([this] { return View()->HasEndedIntro(); }, 400, "intro ended");
    // The four parts add up to 5.26 s, or 316 frames at 60 a second. Three frames either way allow
    // for rounding at the joins.
    EXPECT_NEAR(introFrames, Frames(5.26), 3);
    EXPECT_EQ(cues["UIEpisodeIntro.asset"], 1);
    EXPECT_EQ(Intro(), nullptr) << "disposed at its end";
    EXPECT_FALSE(ui().isVisible(Path("IntroSkipButton")));

    // The world runs behind the countdown; input, statistics and the HUD wait for its end.
    EXPECT_FALSE(world().IsPaused());
    EXPECT_FALSE(Interactable());
    EXPECT_FALSE(HitTest());
    EXPECT_FALSE(Session().IsStatsTimerRunning());
    // The first number's sprite is checked one frame after the countdown starts.
    step();
    EXPECT_EQ(Content().CountdownImage->sprite(), Sprite(ViewGameController::COUNTDOWN_LOOKUP, "Countdown3"));
    step(Frames(0.8));
    EXPECT_EQ(Content().CountdownImage->sprite(), Sprite(ViewGameController::COUNTDOWN_LOOKUP, "Countdown2"));

    // Adds the frames already stepped, 1 and 48, to get the length of the whole countdown. Its
    // four ticks of 0.8 s make 3.2 s, or 192 frames.
    const int countdownFrames =
        FramesUntil([this] { return !View()->IsCountingDown(); }, 300, "countdown ended") + Frames(0.8) + 1;
    EXPECT_NEAR(countdownFrames, Frames(3.2), 3);
    EXPECT_EQ(cues["CountdownTick.asset"], 4);
    EXPECT_FALSE(Content().CountdownImage->object().activeSelf());
    EXPECT_TRUE(HitTest());
    EXPECT_TRUE(Interactable());
    EXPECT_TRUE(Session().IsStatsTimerRunning());

    // Header and footer slide in over 1 s.
    step(Frames(0.5));
    // Halfway through, the header must be strictly between its two ends, which rules out a jump
    // straight into place.
    EXPECT_GT(HeaderY(), 0.0f);
    EXPECT_LT(HeaderY(), ViewGameController::HEADER_HIDE_OFFSET);
    // Brings the total to 1.1 s, just past the slide's end, so the resting positions can be
    // compared exactly.
    step(Frames(0.6));
    EXPECT_FLOAT_EQ(HeaderY(), 0.0f);
    EXPECT_FLOAT_EQ(FooterY(), 0.0f);
}

struct SkipCase {
    const char* name;
    double skipAt;     // seconds after the intro started
    double remaining;  // seconds from the skip to its end
};

class IntroSkipTest : public ViewGameControllerTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(IntroSkipTest, SkipEndsThePlayInAtOnceAndPlaysTheRestAtDoubleSpeed) {
    ASSERT_TRUE(BeginRun());
    step(Frames(GetParam().skipAt));
    ASSERT_TRUE(ui().click(Path("IntroSkipButton")));
    EXPECT_FALSE(ui().isVisible(Path("IntroSkipButton")));
    ASSERT_NE(Intro(), nullptr);
    // Checked right after the click, before any waiting: the fade and the chomp are jumped to
    // their final state and not merely sped up.
    EXPECT_FLOAT_EQ(Intro()->ChompPosition(), 0.0f) << "the jaws are closed";
    EXPECT_FLOAT_EQ(Intro()->m_BlackOverlay->alpha(), 0.0f) << "the overlay is clear";
    EXPECT_TRUE(world().IsPaused());

    const int frames = FramesUntil([this] { return View()->HasEndedIntro(); }, 400, "intro ended") + 1;
    EXPECT_NEAR(frames, Frames(GetParam().remaining), 3);
    EXPECT_FALSE(world().IsPaused());
}

// At 0.5 s the rest of the fade and the chomp are dropped, leaving the 2 s hold and 1 s opening,
// which take 1.5 s at double speed. At 3.0 s the hold, which ends at 4.26 s, has 1.26 s left. With
// the opening that is 2.26 s, halved to 1.13 s.
INSTANTIATE_TEST_SUITE_P(Skips, IntroSkipTest,
                         ::testing::Values(SkipCase{"DuringTheFade", 0.5, (2.0 + 1.0) / 2.0},
                                           SkipCase{"DuringTheHold", 3.0, (4.26 - 3.0 + 1.0) / 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CardCase {
    const char* name;
    EpisodeStageType stage;
    bool nightmare;
};

class IntroCardTest : public ViewGameControllerTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(IntroCardTest, CardShowsTheTitleAndTheStageNameWithItsGoalsOrTheNightmareBadge) {
    ASSERT_TRUE(BeginRun(GetParam().stage));
    EpisodeIntroControl* intro = Intro();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->m_TitleImage->sprite(), Sprite(Boss().BossUIAssetLibraryLookup(), "Title"));
    EXPECT_EQ(intro->m_NightmareImage->object().activeSelf(), GetParam().nightmare);
    EXPECT_EQ(intro->m_DifficultyText->object().activeSelf(), !GetParam().nightmare);
    // Collected in the order of the children, so the comparison below covers the order of the
    // goals as well as which ones are shown.
    std::vector<EpisodeGoal> goals;
    platform::Transform& root = *intro->m_GoalsRoot;
    for (int i = 0; i < root.childCount(); ++i)
        goals.push_back(root.child(i)->object().get<GoalControl>()->Type());
    if (GetParam().nightmare) {
        EXPECT_TRUE(goals.empty());
    } else {
        EXPECT_EQ(intro->m_DifficultyText->text(), app().UserData()->GetEpisodeStageTitle(GetParam().stage));
        EXPECT_EQ(goals, (std::vector<EpisodeGoal>{EpisodeGoal::WIN, EpisodeGoal::VUZEZ_EDIR,
                                                   EpisodeGoal::NO_DAMAGE}));
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, IntroCardTest,
                         ::testing::Values(CardCase{"NumberedStage", EpisodeStageType::STAGE_1, false},
                                           CardCase{"NightmareStage", EpisodeStageType::NIGHTMARE, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewGameControllerTest, PauseAndResumeKeepTheWorldStillThroughTheCountdownAndBindButtonsOnce) {
    ASSERT_TRUE(BeginAndShowHud());
    // Counting starts before the pause, so a second binding made on resuming would show up in the
    // total.
    CountFireEvents();
    ASSERT_TRUE(ui().click(Path("Header/PauseBtn")));
    EXPECT_TRUE(world().IsPaused());
    velmo::ContentGroup* modals = app().GetContentGroup(ModalPauseController::CONTENT_GROUP_ID);
    ASSERT_TRUE(stepUntil(
        [&] {
            return modals->ActiveController() &&
                   modals->ActiveController()->State() == velmo::ContentState::PlayedIn;
        },
        120, "pause modal in"));
    auto modal = std::dynamic_pointer_cast<ModalPauseController>(modals->ActiveController());
    ASSERT_NE(modal, nullptr);
    // The path is taken while the modal is open, and the pointer is then dropped so the test does
    // not keep the controller alive.
    const std::string resume = modal->GetContent<ModalPauseContent>()->ResumeButton->object().path();
    modal = nullptr;
    step(Frames(1.0));
    EXPECT_TRUE(world().IsPaused());

    ASSERT_TRUE(ui().click(resume));
    EXPECT_TRUE(View()->IsCountingDown());
    // 3.0 s are 180 of the countdown's 192 frames, so it is still running. Unlike after the intro,
    // the world stays paused until it ends.
    step(Frames(3.0));
    EXPECT_TRUE(world().IsPaused()) << "still during the countdown";
    EXPECT_FLOAT_EQ(HeaderY(), 0.0f) << "the HUD does not slide";
    ASSERT_TRUE(StepToCountdownEnd(30));
    EXPECT_FALSE(world().IsPaused());

    ASSERT_TRUE(ui().click(Path("Footer/WeaponBtn")));
    // One press must give one event. If resuming had bound the button again, it would give two.
    EXPECT_EQ(FireEvents(), 1) << "the weapon button is bound once";
}

TEST_F(ViewGameControllerTest, ReviveWaitsForATapNotASwipeThenResumesBehindTheCountdown) {
    ASSERT_TRUE(BeginAndShowHud());
    // Ending the run hides the HUD but is not what pauses the world here, so the pause is
    // dispatched separately.
    Session().HandleGameOver();
    EXPECT_FALSE(HitTest());
    EXPECT_FALSE(Interactable());
    InputManager::Instance()->DispatchGamePaused();
    step(Frames(1.5));

    Session().HandleRevive();
    EXPECT_TRUE(HitTest());
    EXPECT_TRUE(Content().SecondChanceResumePrompt->activeSelf());
    // Touches on the run's surface: swipes do not resume, a tap does.
    const platform::Vec2 centre{540.0f, 960.0f};
    platform::input::InputControl::swipe(centre, centre + platform::Vec2(300.0f, 0.0f), 4);
    // Leaves half a second after each swipe, so a resume that came late would still be noticed.
    step(Frames(0.5));
    platform::input::InputControl::swipe(centre, centre + platform::Vec2(0.0f, 300.0f), 4);
    step(Frames(0.5));
    EXPECT_TRUE(Content().SecondChanceResumePrompt->activeSelf()) << "a swipe does not resume";
    EXPECT_FALSE(View()->IsCountingDown());

    platform::input::InputControl::tap(centre);
    ASSERT_TRUE(stepUntil([this] { return !Content().SecondChanceResumePrompt->activeSelf(); }, 10, "tap"));
    EXPECT_TRUE(View()->IsCountingDown());
    EXPECT_TRUE(HitTest()) << "shown again";
    // The statistics start again with the tap itself, while after the intro they wait for the end
    // of the countdown.
    EXPECT_TRUE(Session().IsStatsTimerRunning());
    EXPECT_TRUE(world().IsPaused());
    ASSERT_TRUE(StepToCountdownEnd());
    EXPECT_FALSE(world().IsPaused());
    // Firing is the event a tap raises on the run's surface. If the prompt's listener were still
    // attached, this would start another countdown.
    InputManager::Instance()->DispatchCharacterFireWeapon();
    EXPECT_FALSE(View()->IsCountingDown()) << "the tap listener is gone";
}

TEST_F(ViewGameControllerTest, NightmareResetShowsTheHudAfterTheCountdownAndThenResumes) {
    ASSERT_TRUE(BeginAndShowHud());
    Session().HandleGameOver();
    InputManager::Instance()->DispatchGamePaused();
    Session().HandleNightmareBossReset();
    EXPECT_TRUE(View()->IsCountingDown());
    // Stops 12 frames before the countdown's end. The HUD is still hidden here, whereas after a
    // revive it is visible from the start of the countdown.
    step(Frames(3.0));
    EXPECT_FALSE(HitTest());
    EXPECT_TRUE(world().IsPaused());
    // 30 frames are enough for the 12 that remain. The HUD, the statistics and the world must all
    // be back once it ends.
    ASSERT_TRUE(StepToCountdownEnd(30));
    EXPECT_TRUE(HitTest());
    EXPECT_TRUE(Session().IsStatsTimerRunning());
    EXPECT_FALSE(world().IsPaused());
}

}  // namespace
}  // namespace kvo::zeph::test
