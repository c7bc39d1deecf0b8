/*
 * Covers checks that can put content in front of the player: the changelog, the founders gift and
 * the tutorial, along with three that have nothing to do here. The tests share one pattern: set
 * the user record, run the command, then either expect a completion at once with nothing shown, or
 * wait for the content, answer it and watch when completions moves. The changelog and the gift
 * complete after they have left the screen, not at the press. The tutorial also reads a flag in
 * the device's local settings, besides the one on the record.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/changelog/changelog_controller.hpp"
#include "app/changelog/changelog_data_asset.hpp"
#include "app/changelog/changelog_templates.hpp"
#include "app/commands/check_for_changelog_command.hpp"
#include "app/commands/check_for_founders_skin_reward_command.hpp"
#include "app/commands/check_for_special_offers_command.hpp"
#include "app/commands/check_server_messages_command.hpp"
#include "app/commands/process_server_messages_command.hpp"
#include "app/commands/show_tutorial_prompt_command.hpp"
#include "app/local_settings.hpp"
#include "tests/game/app/commands/check_command_fixture.hpp"
#include "tests/game/app/tutorial_prompt_driver.hpp"
#include "ui/run/prompt_tutorial_controller.hpp"
#include "ui/store/prompt_founders_skin_reward_content.hpp"
#include "ui/store/prompt_founders_skin_reward_controller.hpp"

namespace kvo::zeph::test {
namespace {

using MainMenuChecksTest = CheckCommandTest;

TEST_F(MainMenuChecksTest, ChecksWithNothingToDoCompleteAtOnce) {
    // The command type is a template argument, so each entry wraps its Run call in a function that
    // the loop can hold.
    const std::vector<std::pair<const char*, std::function<void()>>> checks = {
        {"special offers", [&] { Run<CheckForSpecialOffersCommand>(); }},
        {"process server messages", [&] { Run<ProcessServerMessagesCommand>(); }},
        {"check server messages", [&] { Run<CheckServerMessagesCommand>(); }},
    };
    int expected = 0;
    for (const auto& [name, run] : checks) {
        run();
        // The counter is not reset between commands, so the expected value rises with each one: 1,
        // 2, 3.
        EXPECT_EQ(completions, ++expected) << name;
    }
}

TEST_F(MainMenuChecksTest, SeenChangelogIsNotShownAgain) {
    // Taken from the built-in changelog instead of being written out, so the test still holds when
    // that version is raised.
    user().SetLastSeenChangelogVersion(CreateBuiltInChangelog()->Version);
    Run<CheckForChangelogCommand>();
    EXPECT_EQ(completions, 1);
    step(5);
    EXPECT_EQ(app().GetContentGroup(ChangelogController::CONTENT_GROUP_ID)->ActiveController(), nullptr);
}

TEST_F(MainMenuChecksTest, UnseenChangelogIsShownUntilItHasPlayedOut) {
    user().SetLastSeenChangelogVersion("0.0.1");
    Run<CheckForChangelogCommand>();
    std::shared_ptr<ChangelogController> changelog;
    ASSERT_TRUE(stepUntil(
        [&] {
            // The group hands out a general controller. The cast gives null while there is none or
            // when it is of another type, and the wait then goes on.
            changelog = std::dynamic_pointer_cast<ChangelogController>(
                app().GetContentGroup(ChangelogController::CONTENT_GROUP_ID)->ActiveController());
            return changelog && changelog->IsInteractive();
        },
        120, "changelog interactive"));
    step(30);
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(ui().click(PathIn(*changelog, "Content/Panel/ButtonContainer/Button0")));
    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 60, "changelog played out"));
    // The completion belongs to the end of the play-out, so by now the state must have moved past
    // the fade.
    EXPECT_EQ(changelog->State(), velmo::ContentState::PlayedOut);
    step(5);
    // With this version stored, the next check takes the path of the test above.
    EXPECT_EQ(user().LastSeenChangelogVersion(), CreateBuiltInChangelog()->Version);
}

TEST_F(MainMenuChecksTest, FoundersSkinOwnerSeesNoGift) {
    user().GiveCharacterSkin(CheckForFoundersSkinRewardCommand::FOUNDERS_SKIN_ID);
    Run<CheckForFoundersSkinRewardCommand>();
    EXPECT_EQ(completions, 1);
    step(10);
    EXPECT_EQ(Prompt<PromptFoundersSkinRewardController>(), nullptr);
}

TEST_F(MainMenuChecksTest, TheFoundersGiftIsShownUntilClaimedAndGrantsTheSkinOnce) {
    // Another skin on the record must not be taken for the founders skin, so the gift is still
    // due.
    user().GiveCharacterSkin("nubbo_other_skin");
    Run<CheckForFoundersSkinRewardCommand>();
    auto prompt = WaitForPrompt<PromptFoundersSkinRewardController>();
    ASSERT_NE(prompt, nullptr);
    FoundersSkinRewardCard& card = *prompt->GetContent<PromptFoundersSkinRewardContent>()->FoundersSkinReward;
    EXPECT_EQ(card.m_HeaderText->text(), Copy("CP_REWARD_FOUNDERS_SKIN_HEADER"));
    EXPECT_EQ(card.m_BtnText->text(), Copy("CP_REWARD_FOUNDERS_SKIN_BUTTON"));
    step(30);
    EXPECT_EQ(completions, 0);
    // Counted before the claim, so the comparisons below do not depend on how many skins a new
    // user starts with.
    const size_t owned = user().OwnedCharacterSkins().size();

    Click(*prompt, "Panel/ButtonClaim");
    // Owned at the tap, before the fade; a second tap grants nothing more.
    EXPECT_TRUE(user().IsCharacterSkinOwned(CheckForFoundersSkinRewardCommand::FOUNDERS_SKIN_ID));
    EXPECT_EQ(user().OwnedCharacterSkins().size(), owned + 1);
    ui().click(PathIn(*prompt, "Panel/ButtonClaim"));
    step();
    EXPECT_EQ(user().OwnedCharacterSkins().size(), owned + 1);
    // Granting and completing are two moments: the skin is owned at the tap, while the check stays
    // open until the prompt has faded.
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 120, "gift faded out"));
    EXPECT_TRUE(prompt->IsDisposed());
    EXPECT_EQ(user().OwnedCharacterSkins().size(), owned + 1);

    // The next main-menu entry shows no gift.
    Run<CheckForFoundersSkinRewardCommand>();
    EXPECT_EQ(completions, 2);
    step(10);
    EXPECT_EQ(Prompt<PromptFoundersSkinRewardController>(), nullptr);
}

// seenOnRecord goes to the user record and shownOnDevice to the local settings. The prompt is due
// when both are false.
struct TutorialCase {
    const char* name;
    bool seenOnRecord;
    bool shownOnDevice;
    bool due;
};

void PrintTo(const TutorialCase& c, std::ostream* os) {
    *os << c.name;
}

class TutorialCheckTest : public CheckCommandTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialCheckTest, ShowsTheTutorialOnlyWhenNeitherFlagIsSet) {
    const TutorialCase& c = GetParam();
    user().SetHasSeenTutorialPrompt(c.seenOnRecord);
    app().LocalSettings()->HasTutorialBeenShown = c.shownOnDevice;
    auto command = Run<ShowTutorialPromptCommand>();
    if (!c.due) {
        EXPECT_EQ(completions, 1);
        step(10);
        EXPECT_EQ(Prompt<PromptTutorialController>(), nullptr);
        return;
    }
    auto prompt = WaitForPrompt<PromptTutorialController>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt, command->Controller());
    step(30);
    // Half a second with the prompt open, and the check must still be waiting for the player.
    EXPECT_EQ(completions, 0);

    // The driver is not part of the fixture, so it gets the fixture's step as a callback to
    // advance frames between its actions.
    TutorialPromptDriver player(*prompt, [this](int n) { step(n); });
    ASSERT_TRUE(player.PlayToTheEnd());
    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 10, "tutorial complete"));
    // Finishing sets both flags, although the table shows that either one is enough to skip the
    // tutorial.
    EXPECT_TRUE(user().HasSeenTutorialPrompt());
    EXPECT_TRUE(app().LocalSettings()->HasTutorialBeenShown);
    EXPECT_FALSE(app().LocalSettings()->SettingsChanged());  // saved
    // Waits until the prompt is gone, so that the second run starts from a clear screen.
    ASSERT_TRUE(stepUntil([&] { return prompt->IsDisposed(); }, 120, "tutorial cleared"));

    // The next stage start skips it.
    Run<ShowTutorialPromptCommand>();
    EXPECT_EQ(completions, 2);
}

// The four combinations of the two flags. The middle rows matter most: with just one flag set the
// tutorial must already stay away.
INSTANTIATE_TEST_SUITE_P(Flags, TutorialCheckTest,
                         ::testing::Values(TutorialCase{"FirstStage", false, false, true},
                                           TutorialCase{"SeenOnTheRecord", true, false, false},
                                           TutorialCase{"ShownOnThisDevice", false, true, false},
                                           TutorialCase{"Both", true, true, false}),
                         [](const ::testing::TestParamInfo<TutorialCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kvo::zeph::test
