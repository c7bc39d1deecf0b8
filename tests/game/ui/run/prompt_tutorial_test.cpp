/*
 * Plays the tutorial prompt with simulated swipes and taps and checks what the player would see on
 * its pages. Open shows a new prompt and builds the driver that all later steps go through, so it
 * must come first. PlayUntilPage then plays the earlier pages and leaves the figure at rest, which
 * gives each check a stable starting point. Two tests follow a whole visit, one played out and one
 * skipped. A parameterized suite makes one refused move per case and compares the figure and the
 * page with their state before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "actors/character_weapon_holding_slot.hpp"
#include "app/commands/show_tutorial_prompt_command.hpp"
#include "app/local_settings.hpp"
#include "framework/content/content_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "run/input/input_manager.hpp"
#include "tests/game/app/commands/check_command_fixture.hpp"
#include "tests/game/app/dialog_answer.hpp"
#include "tests/game/app/tutorial_prompt_driver.hpp"
#include "ui/run/prompt_tutorial_controller.hpp"

namespace kvo::zeph::test {
namespace {

class PromptTutorialTest : public CheckCommandTest {
protected:
    // Held here as well as by the content manager, so CurrentPage and IsDisposed can still be read
    // after the prompt has closed.
    std::shared_ptr<PromptTutorialController> prompt;
    std::unique_ptr<TutorialPromptDriver> player;
    int completes = 0;

    // The seen flag is set before the controller exists because it decides whether the skip button
    // is shown. A failed ASSERT returns from this helper only, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test too.
    void Open(bool seenBefore) {
        user().SetHasSeenTutorialPrompt(seenBefore);
        prompt = std::make_shared<PromptTutorialController>();
        prompt->OnTutorialComplete.add([this] { ++completes; });
        app().m_ContentManager->Show(prompt);
        ASSERT_EQ(WaitForPrompt<PromptTutorialController>(), prompt);
        player = std::make_unique<TutorialPromptDriver>(*prompt, [this](int n) { step(n); });
        ASSERT_TRUE(player->WaitForPage());
    }
    // Plays the pages before this one.
    void PlayUntilPage(int page) {
        // Pages count from 0, so PlayUntilPage(1) stops on the second page. The current page is
        // read before playing it, so the wait also succeeds if the page turns while PlayPage is
        // still running.
        while (prompt->CurrentPage() < page) {
            const int current = prompt->CurrentPage();
            ASSERT_TRUE(player->PlayPage()) << "page " << current;
            ASSERT_TRUE(stepUntil([&] { return prompt->CurrentPage() != current; }, 240, "next page"));
        }
        // These waits also run when the loop does not, as for page 0. Without them a caller could
        // take its starting position from a figure that is still moving.
        ASSERT_TRUE(player->WaitForPage());
        ASSERT_TRUE(player->WaitForFigureAtRest());
    }
    std::string Text(const char* name) {
        return ui().text(player->Path("ContentGroup/Panel/" + std::string(name)));
    }
    platform::Object* Runner(const std::string& relative) {
        return platform::findByPath(player->Runner(relative));
    }
    platform::Vec3 Figure() { return Runner("NubboRT")->transform().localPosition(); }
};

TEST_F(PromptTutorialTest, IsPlayedToItsEndWithSwipesAndTapsAndRemembersItWasSeen) {
    ASSERT_NO_FATAL_FAILURE(Open(false));
    EXPECT_FALSE(ui().isVisible(player->Path("ContentGroup/SkipButton")));
    EXPECT_EQ(Text("TopInstructionText"), Copy("CP_TUTORIAL_PAGE_ONE"));
    EXPECT_TRUE(ui().isVisible(player->Runner("Page1")));

    // The instructions stack in pairs: the second page below the first, the third starts over.
    ASSERT_NO_FATAL_FAILURE(PlayUntilPage(1));
    EXPECT_EQ(Text("TopInstructionText"), Copy("CP_TUTORIAL_PAGE_ONE"));
    EXPECT_EQ(Text("BottomInstructionText"), Copy("CP_TUTORIAL_PAGE_TWO"));
    EXPECT_FALSE(ui().isVisible(player->Runner("Page1")));
    ASSERT_NO_FATAL_FAILURE(PlayUntilPage(2));
    EXPECT_EQ(Text("TopInstructionText"), Copy("CP_TUTORIAL_PAGE_THREE"));
    EXPECT_FLOAT_EQ(platform::findByPath(player->Path("ContentGroup/Panel/BottomInstructionText"))
                        ->get<platform::ui::Text>()
                        ->alpha(),
                    0.0f);

    // The axe never starts in the figure's lane; reaching its lane puts it in the figure's hand.
    ASSERT_NO_FATAL_FAILURE(PlayUntilPage(4));
    EXPECT_NE(Runner("Page5/AxeRT")->transform().localPosition().x, Figure().x);
    ASSERT_NO_FATAL_FAILURE(PlayUntilPage(5));
    // Searched for under the figure and no longer under its page, because catching the axe moves
    // it to a new parent, which must carry the holding slot.
    platform::Object* axe = platform::testkit::findActiveNamed(*Runner("NubboRT"), "AxeRT");
    ASSERT_NE(axe, nullptr);
    EXPECT_NE(axe->transform().parent()->object().get<CharacterWeaponHoldingSlot>(), nullptr);

    // The throw takes two seconds before the page moves on.
    ASSERT_TRUE(player->Tap());
    // At 60 frames a second, 100 frames are about 1.7 s, still short of the two seconds. The wait
    // below allows up to 160 frames in all, about 2.7 s.
    step(100);
    EXPECT_EQ(prompt->CurrentPage(), 5);
    ASSERT_TRUE(stepUntil([&] { return prompt->CurrentPage() == 6; }, 60, "throw ended"));

    ASSERT_TRUE(player->PlayToTheEnd());
    ASSERT_TRUE(stepUntil([&] { return prompt->IsDisposed(); }, 120, "prompt cleared"));
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(user().HasSeenTutorialPrompt());
    EXPECT_TRUE(app().LocalSettings()->HasTutorialBeenShown);
    EXPECT_FALSE(app().LocalSettings()->SettingsChanged());
    // Its input is gone with it.
    EXPECT_EQ(InputManager::Instance()->SubscriberCount(), 0u);
}

TEST_F(PromptTutorialTest, ReopenedItCanBeSkippedAfterTwoConfirmations) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    const std::string skip = player->Path("ContentGroup/SkipButton");
    EXPECT_EQ(ui().text(skip), Copy("CP_TUTORIAL_SKIP_BUTTON"));
    // The call needs "this->" because the lambda has the same name as the fixture's method, and a
    // plain step would refer to the variable being declared.
    const auto step = [this](int n) { this->step(n); };
    // "No" keeps the tutorial where it is.
    ASSERT_TRUE(ui().click(skip));
    ASSERT_EQ(AnswerOpenDialog(Copy("CP_TUTORIAL_SKIP_MESSAGE_NO"), step), "");
    // Half a second in which a prompt that closed by mistake would show it.
    step(30);
    EXPECT_FALSE(prompt->IsDisposed());
    EXPECT_EQ(completes, 0);

    ASSERT_TRUE(ui().click(skip));
    ASSERT_EQ(AnswerOpenDialog(Copy("CP_TUTORIAL_SKIP_MESSAGE_YES"), step), "");
    // "YES" only leads to a second dialog. The tutorial counts as complete once that one is
    // confirmed too.
    EXPECT_EQ(completes, 0);
    ASSERT_EQ(AnswerOpenDialog(Copy("CP_TUTORIAL_SKIP_CONFIRMATION_OK"), step), "");
    ASSERT_TRUE(stepUntil([&] { return prompt->IsDisposed(); }, 120, "prompt cleared"));
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(app().LocalSettings()->HasTutorialBeenShown);
}

// A move the mini-runner refuses: made on its page, it changes nothing a player can see.
struct RefusalCase {
    const char* name;
    int page;
    std::function<void(TutorialPromptDriver&)> act;
    // How far the figure has moved sideways once at rest; the page stays.
    float movedX = 0.0f;
    // The act rises nothing.
    bool staysGrounded = true;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures in
// place of its raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class TutorialRefusalTest : public PromptTutorialTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TutorialRefusalTest, LeavesTheFigureAndThePage) {
    const RefusalCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(false));
    ASSERT_NO_FATAL_FAILURE(PlayUntilPage(c.page));
    const platform::Vec3 before = Figure();
    c.act(*player);
    // The height is read after only 10 frames, while a jump would still be in the air. Waiting for
    // rest first would hide it.
    step(10);
    if (c.staysGrounded) {
        EXPECT_LT(std::abs(Figure().y - before.y), 0.01f) << "no jump";
    }
    ASSERT_TRUE(player->WaitForFigureAtRest());
    EXPECT_NEAR(Figure().x, before.x + c.movedX, 0.01f);
    // 150 frames are 2.5 s, longer than the two seconds a throw takes, so a page change that was
    // merely delayed would still be caught.
    step(150);
    EXPECT_EQ(prompt->CurrentPage(), c.page);
}

// A jump and a stomp straight after it, then the move.
void DuringAStomp(TutorialPromptDriver& p, const std::function<void()>& move) {
    // The jump and the stomp are both allowed here and only the move after them is refused, which
    // is why these cases set staysGrounded to false.
    p.Swipe(0.0f, TutorialPromptDriver::SWIPE);
    p.Swipe(0.0f, -TutorialPromptDriver::SWIPE);
    move();
}

INSTANTIATE_TEST_SUITE_P(
    Moves, TutorialRefusalTest,
    ::testing::Values(
        RefusalCase{"JumpOnTheFirstPage", 0, [](TutorialPromptDriver& p) { p.Swipe(0.0f, 300.0f); }},
        RefusalCase{"StompOnTheGround", 3, [](TutorialPromptDriver& p) { p.Swipe(0.0f, -300.0f); }},
        RefusalCase{"ThrowBeforeItsPage", 4, [](TutorialPromptDriver& p) { p.Tap(); }},
        RefusalCase{"MoveBeyondTheLeftLane", 1,
                    [](TutorialPromptDriver& p) {
                        // The first swipe is accepted and moves the figure by 200. The second
                        // starts from rest and must add nothing, so the expected total is 200 and
                        // not 400.
                        p.Swipe(300.0f, 0.0f);
                        p.WaitForFigureAtRest();
                        p.Swipe(300.0f, 0.0f);
                    },
                    200.0f},
        RefusalCase{"SwipeDuringAStomp", 4,
                    [](TutorialPromptDriver& p) { DuringAStomp(p, [&p] { p.Swipe(-300.0f, 0.0f); }); }, 0.0f,
                    false},
        RefusalCase{"TapDuringAStomp", 5, [](TutorialPromptDriver& p) { DuringAStomp(p, [&p] { p.Tap(); }); },
                    0.0f, false}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvo::zeph::test
