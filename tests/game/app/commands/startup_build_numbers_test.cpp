/*
 * Covers the start-up check that compares the installed build with a required and a recommended
 * version. A build older than the required one gets a dialog whose single button leads to the
 * store, while one that is older than just the recommended version can also decline. Pressing
 * update opens the store and leaves the command waiting for the game to resume, after which it
 * compares again. The tests follow that loop with a browser control that records addresses and can
 * pause and resume the game, and by changing the build number between visits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "app/commands/check_build_numbers_command.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "platform/core/app.hpp"
#include "platform/services/device_controls.hpp"
#include "tests/game/app/commands/startup_command_fixture.hpp"

namespace kvo::zeph::test {
namespace {

// Required takes precedence: a build that is older than both versions gets the required dialog.
enum class Expected { None, Required, Recommended };

struct BuildCase {
    const char* name;
    const char* build;
    const char* required;
    const char* recommended;
    Expected expected;
};

class CheckBuildNumbersTest : public StartupCommandTest {
protected:
    // Call this before Run, which compares right away. The build number is read again after each
    // return from the store, so a test may change it later.
    void SetVersions(const char* build, const char* required, const char* recommended) {
        app().BuildNumber = build;
        app().AppData()->Launch->RequiredAppVersion = required;
        app().AppData()->Launch->RecommendedAppVersion = recommended;
    }

    // Pass Required or Recommended: any kind other than Required is checked as the recommended
    // dialog. A failed assertion leaves this helper, not the calling test.
    void ExpectUpdateDialog(Expected kind) {
        auto dialog = app().OpenDialog();
        ASSERT_NE(dialog, nullptr);
        const bool required = kind == Expected::Required;
        EXPECT_EQ(dialog->DataVO()->Header,
                  Copy(required ? "CP_MODAL_UPDATE_REQUIRED_HEADER" : "CP_MODAL_UPDATE_RECOMMENDED_HEADER"));
        EXPECT_EQ(dialog->DataVO()->MessageTitle,
                  Copy(required ? "CP_MODAL_UPDATE_REQUIRED_TITLE" : "CP_MODAL_UPDATE_RECOMMENDED_TITLE"));
        EXPECT_EQ(dialog->DataVO()->MessageBody,
                  Copy(required ? "CP_MODAL_UPDATE_REQUIRED_BODY" : "CP_MODAL_UPDATE_RECOMMENDED_BODY"));
        const auto& buttons = dialog->DataVO()->Buttons;
        // Asserted, not just expected, because the entries are indexed below.
        ASSERT_EQ(buttons.size(), required ? 1u : 2u);
        EXPECT_EQ(buttons[0]->Text, Copy("CP_MODAL_UPDATE_BUTTON_UPDATE"));
        if (!required) {
            EXPECT_EQ(buttons[1]->Text, Copy("CP_MODAL_UPDATE_BUTTON_NO_THANKS"));
        }
    }

    // The addresses handed to the browser so far.
    std::vector<std::string> Opened() { return platform::services::BrowserControl().opened(); }
    // Opening the browser pauses the game and resumes it the given frames later.
    void ReturnFromBrowserAfter(int frames) { platform::services::BrowserControl().pauseOnOpen(frames); }
};

// The table has a fixture of its own, so that the tests further down can use TEST_F without a row.
class CheckBuildNumbersCaseTest : public CheckBuildNumbersTest,
                                  public ::testing::WithParamInterface<BuildCase> {};

TEST_P(CheckBuildNumbersCaseTest, ComparesTheBuildWithBothVersions) {
    const BuildCase& c = GetParam();
    SetVersions(c.build, c.required, c.recommended);
    Run<CheckBuildNumbersCommand>();
    if (c.expected == Expected::None) {
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(app().OpenDialog(), nullptr);
        return;
    }
    ExpectUpdateDialog(c.expected);
    // The dialog must not give up by itself, so two seconds pass before the counter is read.
    stepSeconds(2.0);
    EXPECT_EQ(completions, 0);
}

// Parts are compared as numbers from the left: 1.9 is older than 1.10 because 9 < 10, although as
// text it would sort after it, and 1.4.9 is older than 1.5.0 despite its larger last part. In the
// last row 1.5.0 meets the required 1.0 but not the recommended 1.6.
INSTANTIATE_TEST_SUITE_P(
    Versions, CheckBuildNumbersCaseTest,
    ::testing::Values(BuildCase{"Equal", "0.1.0", "0.1.0", "0.1.0", Expected::None},
                      BuildCase{"Newer", "1.5.0", "0.1.0", "0.1.0", Expected::None},
                      // Written differently but not older: compares as 1.
                      BuildCase{"ShortFormOfRequired", "1.2", "1.2.0", "1.2.0", Expected::None},
                      BuildCase{"OlderThanRequired", "1.4.9", "1.5.0", "1.0.0", Expected::Required},
                      BuildCase{"NumericNotTextual", "1.9", "1.10", "1.10", Expected::Required},
                      BuildCase{"OlderThanRecommendedOnly", "1.5.0", "1.0", "1.6", Expected::Recommended}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckBuildNumbersTest, RequiredUpdateOpensTheStoreAndComesBackOnEveryResume) {
    SetVersions("1.0.0", "2.0.0", "2.0.0");
    ReturnFromBrowserAfter(3);
    auto command = Run<CheckBuildNumbersCommand>();
    // Two rounds, to show that the command can begin a new wait after it has already come back
    // once.
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        Press(app().OpenDialog(), 0);
        // One more address per press: 1 after the first visit, 2 after the second.
        ASSERT_EQ(Opened().size(), size_t(visit));
        EXPECT_EQ(Opened().back(), app().AppData()->Config->AppStoreURL());
        ASSERT_TRUE(stepUntil([&] { return app().OpenDialog() != nullptr; }, 60, "dialog back after resume"));
        ExpectUpdateDialog(Expected::Required);
        // Once the dialog is back the command no longer waits for a resume; the next press starts
        // a new wait.
        EXPECT_FALSE(command->IsWaitingForResume());
        EXPECT_EQ(completions, 0);
    }
    // Updated while away: the check passes on the next return.
    app().BuildNumber = "2.0.0";
    Press(app().OpenDialog(), 0);
    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 60, "check passes after the update"));
    EXPECT_EQ(app().OpenDialog(), nullptr);
}

TEST_F(CheckBuildNumbersTest, RecommendedUpdateGoesOnWithNoThanksOrReturnsAfterTheStore) {
    // 1.0.0 meets the required 0.1.0 but is older than the recommended 1.1.0.
    SetVersions("1.0.0", "0.1.0", "1.1.0");
    ReturnFromBrowserAfter(2);
    Run<CheckBuildNumbersCommand>();
    Press(app().OpenDialog(), 0);
    EXPECT_EQ(Opened().size(), 1u);
    ASSERT_TRUE(stepUntil([&] { return app().OpenDialog() != nullptr; }, 60, "dialog back after resume"));
    ExpectUpdateDialog(Expected::Recommended);
    EXPECT_EQ(completions, 0);
    // Button 1 declines: the check completes even though the build is still the old one, and the
    // store is not opened again.
    Press(app().OpenDialog(), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(app().OpenDialog(), nullptr);
    EXPECT_EQ(Opened().size(), 1u);
}

TEST_F(CheckBuildNumbersTest, AStoreAddressTheBrowserRefusesShowsTheDialogAgainAtOnce) {
    SetVersions("1.0.0", "2.0.0", "2.0.0");
    app().AppData()->Config->SetAppStoreURL("");
    auto command = Run<CheckBuildNumbersCommand>();
    Press(app().OpenDialog(), 0);
    EXPECT_TRUE(Opened().empty());
    // No frame is stepped before this. Without an opened browser there is no pause and so no
    // resume to wait for, and the player would be left without a dialog.
    ExpectUpdateDialog(Expected::Required);
    EXPECT_FALSE(command->IsWaitingForResume());
    EXPECT_EQ(completions, 0);
}

TEST_F(CheckBuildNumbersTest, DisposingTheWaitingStepStopsItListeningForTheResume) {
    SetVersions("1.0.0", "2.0.0", "2.0.0");
    // No return from the browser is scheduled here, so the press leaves the command waiting and
    // the test pauses and resumes the game itself.
    auto command = Run<CheckBuildNumbersCommand>();
    Press(app().OpenDialog(), 0);
    ASSERT_TRUE(command->IsWaitingForResume());
    command->Dispose();
    platform::AppControl::pause();
    step(2);
    platform::AppControl::resume();
    step(5);
    EXPECT_EQ(app().OpenDialog(), nullptr);
    // After Dispose the resume neither brings the dialog back nor completes the check.
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace kvo::zeph::test
