/*
 * Covers a one-time ink grant, a letter shown once to a new player, and the creation of portraits.
 * The first two are guarded by flags on the user record, which the tests set and read directly.
 * The portrait check takes several frames and needs the GameTimer singleton, so its tests follow
 * who creates that clock and who disposes of it. The completions counter keeps counting across the
 * runs within a test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/commands/check_for_starting_ink_command.hpp"
#include "app/commands/create_all_missing_portraits_command.hpp"
#include "app/commands/show_oskel_fenn_prompt_command.hpp"
#include "platform/io/prefs.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "run/timing/game_timer.hpp"
#include "tests/game/app/commands/check_command_fixture.hpp"
#include "ui/store/prompt_oskel_message_content.hpp"
#include "ui/store/prompt_oskel_message_controller.hpp"

namespace kvo::zeph::test {
namespace {

using FirstRunChecksTest = CheckCommandTest;

// The grant is added to what the player has, 3 + 10 = 13, and sets the flag. The second run leaves
// 13 alone but still completes, so whatever waits on the check goes on.
TEST_F(FirstRunChecksTest, StartingInkIsGrantedOnceToANewPlayer) {
    user().SetInk(3);
    Run<CheckForStartingInkCommand>();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(user().Ink(), 3 + 10);
    EXPECT_TRUE(user().HasReceivedStartingInk());

    Run<CheckForStartingInkCommand>();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(user().Ink(), 3 + 10);
}

TEST_F(FirstRunChecksTest, ReturningPlayerGetsNoStartingInk) {
    user().SetHasReceivedStartingInk(true);
    user().SetInk(7);
    Run<CheckForStartingInkCommand>();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(user().Ink(), 7);
}

TEST_F(FirstRunChecksTest, NewPlayerSeesTheLetterWhoseContinueWorksFromItsStamp) {
    auto command = Run<ShowOskelFennPromptCommand>();
    // Read straight after Run: the preference is written when the command starts, not when the
    // letter is answered.
    EXPECT_EQ(platform::io::prefs().getInt(TrackingManager::PREFS_NEW_PLAYER_TRACKED, 0), 1);
    std::shared_ptr<PromptOskelMessageController> letter;
    ASSERT_TRUE(stepUntil(
        [&] {
            letter = Prompt<PromptOskelMessageController>();
            return letter && letter->State() == velmo::ContentState::PlayingIn;
        },
        240, "letter playing in"));
    EXPECT_EQ(letter, command->Controller());
    auto* content = letter->GetContent<PromptOskelMessageContent>();
    EXPECT_EQ(content->OskelFennText->text(), Copy("CP_OSKEL_FENN_NAME"));
    EXPECT_EQ(content->ContinueText->text(), Copy("CP_OSKEL_CONTINUE_BUTTON"));
    int continues = 0;
    letter->OnContinueClicked.add([&] { ++continues; });

    // Covered, then stamped: continue does nothing until 2.6 s.
    stepSeconds(2.5);
    EXPECT_FALSE(content->ContinueButton->interactable());
    ui().click(PathIn(*letter, "Panel/ButtonContinue"));
    step();
    EXPECT_EQ(continues, 0);
    // The cover is already fully clear while the button is still off, so it is the button's own
    // state that ignores the press.
    EXPECT_FLOAT_EQ(content->FadeBlocker->color().a, 0.0f);
    // More than 2.7 s in total, past the 2.6 s mark.
    stepSeconds(0.2);
    EXPECT_TRUE(content->ContinueButton->interactable());
    EXPECT_EQ(letter->State(), velmo::ContentState::PlayingIn);  // still fading in
    EXPECT_EQ(completions, 0);
    // Showing the letter does not set the flag; the continue button does. A letter that was never
    // answered stays due.
    EXPECT_FALSE(user().HasSeenOskelFennPrompt());

    Click(*letter, "Panel/ButtonContinue");
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(user().HasSeenOskelFennPrompt());
    // The command is done while the letter fades out.
    EXPECT_FALSE(letter->IsDisposed());
    ASSERT_TRUE(stepUntil([&] { return letter->IsDisposed(); }, 90, "letter faded out"));
    EXPECT_EQ(Prompt<PromptOskelMessageController>(), nullptr);
    EXPECT_EQ(continues, 1);
}

// The early way out also skips the new-player preference, which stays at its default of 0.
TEST_F(FirstRunChecksTest, ReturningPlayerSeesNoLetter) {
    user().SetHasSeenOskelFennPrompt(true);
    Run<ShowOskelFennPromptCommand>();
    EXPECT_EQ(completions, 1);
    step(10);
    EXPECT_EQ(Prompt<PromptOskelMessageController>(), nullptr);
    EXPECT_EQ(platform::io::prefs().getInt(TrackingManager::PREFS_NEW_PLAYER_TRACKED, 0), 0);
}

TEST_F(FirstRunChecksTest, PortraitsRunATemporaryClockWhenThereIsNone) {
    // A clock left behind by another test would send the command down its other path, so the test
    // stops here if there is one.
    ASSERT_EQ(GameTimer::Instance(), nullptr);
    Run<CreateAllMissingPortraitsCommand>();
    // Holding a reference keeps the object readable after the singleton has been cleared, for the
    // disposal check below.
    std::shared_ptr<GameTimer> timer = GameTimer::Instance();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(completions, 0);  // never inside Execute

    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 60, "portraits done"));
    EXPECT_TRUE(timer->IsDisposed());
    EXPECT_EQ(GameTimer::Instance(), nullptr);
}

TEST_F(FirstRunChecksTest, PortraitsUseAnExistingClockAndLeaveItRunning) {
    GameTimer::CreateInstance();
    std::shared_ptr<GameTimer> timer = GameTimer::Instance();
    timer->Start();
    Run<CreateAllMissingPortraitsCommand>();
    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 60, "portraits done"));
    EXPECT_EQ(GameTimer::Instance(), timer);
    EXPECT_FALSE(timer->IsDisposed());
    // Ticks after the completion show that the clock still runs, which IsDisposed alone would not
    // tell.
    int ticks = 0;
    timer->OnDeltaTime.add([&](float) { ++ticks; });
    step(2);
    EXPECT_GT(ticks, 0);
    // This test created the singleton, so it also has to dispose of it; the command leaves a clock
    // that it did not make.
    timer->Dispose();
}

}  // namespace
}  // namespace kvo::zeph::test
