/*
 * Runs the cross-promotion check and works its prompts through the UI test kit. The fixture
 * freezes the clock and clears the two settings that would end the check early, so a test changes
 * just what it is about. From there a test runs the command, waits for the prompt, presses a
 * button and steps frames until the shared completions counter moves, then reads the settings and
 * the addresses handed to the browser. A second fixture shows the merch prompt straight through
 * the content manager, with no command behind it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/app_data.hpp"
#include "app/commands/check_for_cross_promo_command.hpp"
#include "app/config_data.hpp"
#include "app/local_settings.hpp"
#include "framework/content/content_manager.hpp"
#include "platform/base/date_time.hpp"
#include "platform/services/device_controls.hpp"
#include "platform/testkit/ui_driver.hpp"
#include "tests/game/app/commands/check_command_fixture.hpp"
#include "ui/store/prompt_cross_promo_krell_content.hpp"
#include "ui/store/prompt_cross_promo_krell_controller.hpp"
#include "ui/store/prompt_cross_promo_merch_controller.hpp"

namespace kvo::zeph::test {
namespace {

using platform::base::DateTime;
using platform::base::DateTimeKind;

// 2026-03-10 12:00:00.600 UTC: a close stores the next whole second.
const DateTime NOW(2026, 3, 10, 12, 0, 0, 600, DateTimeKind::Utc);
constexpr int64_t NOW_WHOLE_SECONDS = 1773144000;
// 1773144000.6 counts as 1773144001, both in toUnixSeconds and in the close time that the settings
// receive.
constexpr int64_t NOW_SECONDS = NOW_WHOLE_SECONDS + 1;
constexpr int64_t HOUR = 3600;

class CrossPromoCheckTest : public CheckCommandTest {
protected:
    void SetUp() override {
        CheckCommandTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so stop here
        // before using an app that may not have been built.
        if (HasFatalFailure()) return;
        // Frozen, so that the frames stepped while the prompt fades do not move the time that the
        // close test compares to the second.
        clock().freezeUtc(true);
        clock().setUtc(NOW);
        // Either of these two set to true would complete the check without a prompt.
        config().CrossPromoKillSwitch = false;
        settings().FirstTimeCheckingCrossPromo = false;
    }
    ConfigData& config() { return *app().AppData()->Config; }
    LocalSettings& settings() { return *app().LocalSettings(); }

    // Runs the check up to the prompt's play-in.
    std::shared_ptr<PromptCrossPromoKRELLController> ShowPrompt() {
        Run<CheckForCrossPromoCommand>();
        return WaitForPrompt<PromptCrossPromoKRELLController>();
    }
    // The assertion in here leaves this helper on failure, not the calling test, so the lines
    // after the call still run.
    void ExpectCompletedWithoutPrompt() {
        ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 10, "check complete"));
        // Five more frames, to catch a prompt that would come up after the completion.
        step(5);
        EXPECT_EQ(Prompt<PromptCrossPromoKRELLController>(), nullptr);
    }
};

// The counter is read with no frame stepped, so the check must complete inside Run. The first-time
// flag stays true, which shows that the kill switch is looked at before the flag and does not use
// it up.
TEST_F(CrossPromoCheckTest, BuiltInConfigurationTurnsTheCheckOff) {
    config().CrossPromoKillSwitch = true;
    settings().FirstTimeCheckingCrossPromo = true;
    Run<CheckForCrossPromoCommand>();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(settings().FirstTimeCheckingCrossPromo);
    EXPECT_EQ(NOW_SECONDS, NOW.toUnixSeconds());  // the constant above is right
}

TEST_F(CrossPromoCheckTest, FirstCheckOnlyClearsTheFirstTimeFlagAndSaves) {
    settings().FirstTimeCheckingCrossPromo = true;
    Run<CheckForCrossPromoCommand>();
    ExpectCompletedWithoutPrompt();
    EXPECT_FALSE(settings().FirstTimeCheckingCrossPromo);
    // No unsaved change is left, which is how these tests see that the settings were written.
    EXPECT_FALSE(settings().SettingsChanged());

    // The next visit shows it: a last show time of 0 counts as shown in 1970.
    completions = 0;
    EXPECT_NE(ShowPrompt(), nullptr);
}

struct IntervalCase {
    const char* name;
    bool shownBefore;
    std::optional<int64_t> closedSecondsAgo;  // none: never closed (0)
    int32_t intervalDays;
    bool due;
};

// gtest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const IntervalCase& c, std::ostream* os) {
    *os << c.name;
}

// On a whole second, so that 48 hours are exactly two days.
class CrossPromoIntervalTest : public CrossPromoCheckTest,
                               public ::testing::WithParamInterface<IntervalCase> {
protected:
    void SetUp() override {
        CrossPromoCheckTest::SetUp();
        if (HasFatalFailure()) return;
        // Has to follow the base SetUp, which sets 12:00:00.600.
        clock().setUtc(DateTime::fromUnixSeconds(NOW_WHOLE_SECONDS));
    }
};

TEST_P(CrossPromoIntervalTest, ShowsThePromptOnlyWhenDue) {
    const IntervalCase& c = GetParam();
    config().CrossPromoIntervalDays = c.intervalDays;
    settings().HasKRELLCrossPromoBeenShown = c.shownBefore;
    // Closed 47 hours ago gives 1773144000 - 169200 = 1772974800. A row without a close stores 0.
    settings().KRELLCrossPromoLastShowTime = c.closedSecondsAgo ? NOW_WHOLE_SECONDS - *c.closedSecondsAgo : 0;
    if (!c.due) {
        Run<CheckForCrossPromoCommand>();
        ExpectCompletedWithoutPrompt();
        return;
    }
    EXPECT_NE(ShowPrompt(), nullptr);
    EXPECT_EQ(completions, 0);
}

// The two-day rows sit on both sides of the limit: 47 hours are 169200 s, short of 172800, while
// 48 hours reach it exactly and are due. The seven-day row is 604799 s, one second short of
// 604800. ActedOnBefore has a stored time of 0, which by itself would be due, so it is the shown
// flag that holds the prompt back.
INSTANTIATE_TEST_SUITE_P(
    Interval, CrossPromoIntervalTest,
    ::testing::Values(IntervalCase{"NeverClosed", false, std::nullopt, 2, true},
                      IntervalCase{"Closed47HoursAgo", false, 47 * HOUR, 2, false},
                      IntervalCase{"Closed48HoursAgo", false, 48 * HOUR, 2, true},
                      IntervalCase{"ClosedAWeekAgoWithAWeekInterval", false, 7 * 24 * HOUR - 1, 7, false},
                      IntervalCase{"ActedOnBefore", true, std::nullopt, 2, false}),
    [](const ::testing::TestParamInfo<IntervalCase>& info) { return std::string(info.param.name); });

TEST_F(CrossPromoCheckTest, ButtonsAnswerOnlyOnceTheHalfSecondFadeHasEnded) {
    Run<CheckForCrossPromoCommand>();
    std::shared_ptr<PromptCrossPromoKRELLController> prompt;
    ASSERT_TRUE(stepUntil(
        [&] {
            // The assignment keeps the latest lookup in the outer variable, so the prompt is at
            // hand once the wait ends. It is null until the prompt exists, hence the test before
            // State().
            return (prompt = Prompt<PromptCrossPromoKRELLController>()) &&
                   prompt->State() == velmo::ContentState::PlayingIn;
        },
        120, "prompt playing in"));
    auto* content = prompt->GetContent<PromptCrossPromoKRELLContent>();
    EXPECT_EQ(ui().click(PathIn(*prompt, "Panel/ButtonClose")).kind,
              platform::testkit::ClickResult::Kind::NotInteractable);
    step(20);  // a third of a second into the fade
    EXPECT_GT(content->CanvasGroup->alpha(), 0.0f);
    EXPECT_LT(content->CanvasGroup->alpha(), 1.0f);
    EXPECT_EQ(prompt->State(), velmo::ContentState::PlayingIn);
    // 20 + 12 = 32 frames, two more than the 30 that half a second takes at 60 frames a second.
    step(12);
    EXPECT_EQ(prompt->State(), velmo::ContentState::PlayedIn);
    EXPECT_FLOAT_EQ(content->CanvasGroup->alpha(), 1.0f);
    EXPECT_TRUE(content->CanvasGroup->interactable());
    EXPECT_EQ(completions, 0);
}

// A close only postpones: it stores the time and leaves the shown flag false, so the interval
// decides when the prompt returns.
TEST_F(CrossPromoCheckTest, CloseStoresTheTimeAndSavesBeforeCompleting) {
    auto prompt = ShowPrompt();
    ASSERT_NE(prompt, nullptr);
    platform::services::BrowserControl browser;
    Click(*prompt, "Panel/ButtonClose");
    // Inert while it fades out.
    auto* content = prompt->GetContent<PromptCrossPromoKRELLContent>();
    EXPECT_FALSE(content->CanvasGroup->interactable());
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 40, "check complete"));
    EXPECT_EQ(settings().KRELLCrossPromoLastShowTime, NOW_SECONDS);
    EXPECT_FALSE(settings().HasKRELLCrossPromoBeenShown);
    EXPECT_FALSE(settings().SettingsChanged());
    EXPECT_TRUE(browser.opened().empty());
    EXPECT_TRUE(prompt->IsDisposed());
}

// The reverse of a close: the flag is set and the time stays 0. With that time alone the prompt
// would be due again, so the flag has to stop the second run.
TEST_F(CrossPromoCheckTest, InteractOpensTheStorePageAndNeverShowsAgain) {
    auto prompt = ShowPrompt();
    ASSERT_NE(prompt, nullptr);
    platform::services::BrowserControl browser;
    Click(*prompt, "Panel/ButtonInteract");
    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 40, "check complete"));
    ASSERT_EQ(browser.opened().size(), 1u);
    EXPECT_EQ(browser.opened()[0], config().AppStoreURL());
    EXPECT_TRUE(settings().HasKRELLCrossPromoBeenShown);
    EXPECT_EQ(settings().KRELLCrossPromoLastShowTime, 0);
    EXPECT_FALSE(settings().SettingsChanged());

    Run<CheckForCrossPromoCommand>();
    // The counter was not reset, so 2 straight after Run means that the second check completed at
    // once.
    EXPECT_EQ(completions, 2);
}

// A refused address still counts as acted on: the flag is set and the check completes, so the
// player is not held up or asked again.
TEST_F(CrossPromoCheckTest, AnAddressThatIsNotAWebPageIsNotOpened) {
    config().SetAppStoreURL("market://details?id=com.example.krell");
    auto prompt = ShowPrompt();
    ASSERT_NE(prompt, nullptr);
    platform::services::BrowserControl browser;
    Click(*prompt, "Panel/ButtonInteract");
    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 40, "check complete"));
    EXPECT_TRUE(browser.opened().empty());
    EXPECT_TRUE(logs().contains("Not a web address"));
    EXPECT_TRUE(settings().HasKRELLCrossPromoBeenShown);
}

struct MerchCase {
    const char* name;
    const char* url;
    bool opened;
};

void PrintTo(const MerchCase& c, std::ostream* os) {
    *os << c.name;
}

// Built on the general check fixture, because the test shows the prompt by hand and the clock and
// promo settings play no part.
class CrossPromoMerchTest : public CheckCommandTest, public ::testing::WithParamInterface<MerchCase> {};

TEST_P(CrossPromoMerchTest, InteractOpensOnlyAConfiguredWebShopThenClears) {
    const MerchCase& c = GetParam();
    app().AppData()->Config->MerchShopURL = c.url;
    auto prompt = std::make_shared<PromptCrossPromoMerchController>();
    int interacts = 0;
    prompt->OnInteractPressed.add([&] { ++interacts; });
    app().m_ContentManager->Show(prompt);
    ASSERT_NE(WaitForPrompt<PromptCrossPromoMerchController>(), nullptr);
    platform::services::BrowserControl browser;
    Click(*prompt, "Panel/ButtonInteract");
    // The event reports the press, not the opened page, so it is raised for the refused addresses
    // too.
    EXPECT_EQ(interacts, 1);
    if (c.opened) {
        ASSERT_EQ(browser.opened().size(), 1u);
        EXPECT_EQ(browser.opened()[0], c.url);
    } else {
        EXPECT_TRUE(browser.opened().empty());
        EXPECT_TRUE(logs().contains("Not a web address"));
    }
    // No command runs here whose completion could mark the end, so the test waits for the prompt's
    // disposal.
    ASSERT_TRUE(stepUntil([&] { return prompt->IsDisposed(); }, 40, "prompt faded out"));
}

INSTANTIATE_TEST_SUITE_P(Pages, CrossPromoMerchTest,
                         ::testing::Values(MerchCase{"WebShop", "https://shop.example.com/zeph", true},
                                           MerchCase{"NoneConfigured", "", false},
                                           MerchCase{"NotAWebPage", "file:///etc/passwd", false}),
                         [](const ::testing::TestParamInfo<MerchCase>& info) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // so a new row's name must keep to them and be unique.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kvo::zeph::test
