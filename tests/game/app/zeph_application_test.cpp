/*
 * Covers the player record, the generic and fatal error dialogs, and the tracking calls of a
 * running application. One generic dialog is open at a time: a new one replaces the old, and a
 * button's callback runs only after its dialog has closed. Fatal errors use the same dialog, and
 * confirming one restarts the application. The tests therefore wait until a dialog is interactive,
 * press a button, and step time before they look at the result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/error_generic_controller.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/core/app.hpp"
#include "player/analytics/track_engine_event_command.hpp"
#include "player/cloud/unlink_device_command.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/save_manager.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {
namespace {

class ZEPHApplicationTest : public ZephAppTest {};

TEST_F(ZEPHApplicationTest, EnvironmentPrefixes) {
    EXPECT_EQ(ZEPHApplication::GetEnvironmentFilePathPrefix(EnvironmentType::DEV), "/DEV_");
    EXPECT_EQ(ZEPHApplication::GetEnvironmentFilePathPrefix(EnvironmentType::QA), "/QA_");
    EXPECT_EQ(app().EnvironmentFilePathPrefix(), "/PROD_");
    // The cast makes a value outside the enumeration, which must throw and not yield a prefix for
    // some wrong file.
    EXPECT_THROW(ZEPHApplication::GetEnvironmentFilePathPrefix(EnvironmentType(7)), std::invalid_argument);
}

TEST_F(ZEPHApplicationTest, ReadingTheRecordBeforeInstallLogsAndOpensTheFatalDialog) {
    EXPECT_FALSE(app().UserDataIsInitialized());
    // Reading too early still returns an object, so callers need no null check, but it does not
    // count as installed.
    auto throwaway = app().UserData();
    ASSERT_NE(throwaway, nullptr);
    EXPECT_FALSE(app().UserDataIsInitialized());
    auto dialog = app().OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DataVO()->Buttons.size(), 1u);
    // Changes to the stand-in are lost, and each is logged as such.
    logs().clear();
    throwaway->GiveVuzezEdir(5, VuzezEdirEarnType::ADS);
    EXPECT_EQ(logs().lines(platform::log::Level::Error),
              std::vector<std::string>{
                  "[UserData] - A change to the stand-in player record is lost: no record is installed yet"});

    auto record = std::make_shared<UserData>();
    app().SetUserData(record);
    EXPECT_EQ(app().UserData(), record);
    EXPECT_TRUE(SaveManager::INITIAL_USERDATA_SET);
}

TEST_F(ZEPHApplicationTest, DialogCallbackRunsAfterCloseAndMayOpenAnother) {
    // Sets the copy directly so that the button text does not depend on the shipped texts.
    app().m_LocaleManager->SetCopy("KEY_OK", "Ok");
    std::vector<std::string> journal;
    auto first = app().ShowGenericError(
        ErrorGenericDataVO::Create()->AddHeaderRaw("first")->AddWhiteButtonWithCopy("KEY_OK", [&] {
            // The journal entry is made before the second dialog opens, so "free" proves that the
            // first was already closed when its callback ran.
            journal.push_back(app().OpenDialog() ? "busy" : "free");
            app().ShowGenericError(ErrorGenericDataVO::Create()->AddHeaderRaw("second"));
        }));
    EXPECT_EQ(first->DataVO()->Buttons[0]->Text, "Ok");
    ASSERT_TRUE(stepUntil([&] { return first->IsInteractive(); }, 120, "dialog"));
    first->PressButton(0);
    // The second press must be ignored: the journal ends with one entry, not two.
    first->PressButton(0);
    EXPECT_TRUE(journal.empty());
    stepSeconds(1.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"free"});
    ASSERT_NE(app().OpenDialog(), nullptr);
    EXPECT_EQ(app().OpenDialog()->DataVO()->Header, "second");
}

TEST_F(ZEPHApplicationTest, ReplacingADialogRunsNoCallbackAndMissingCopyIsMarked) {
    bool called = false;
    // A button with missing copy is still added, so a dialog never loses its way out over a text.
    auto first = app().ShowGenericError(
        ErrorGenericDataVO::Create()->AddBlackButtonWithCopy("NOPE", [&] { called = true; }));
    EXPECT_EQ(first->DataVO()->Buttons.size(), 1u);
    ASSERT_TRUE(stepUntil([&] { return first->IsInteractive(); }, 120, "dialog"));
    auto second = app().ShowGenericError(ErrorGenericDataVO::Create()->AddHeaderKey("MISSING"));
    EXPECT_EQ(app().OpenDialog(), second);
    // Pressing a button of the replaced dialog must do nothing, even after a second of play-out
    // time.
    first->PressButton(0);
    stepSeconds(1.0f);
    EXPECT_FALSE(first->IsOpen());
    EXPECT_FALSE(called);
    EXPECT_EQ(app().OpenDialog()->DataVO()->Header, " !!! NO COPY !!! MISSING !!! NO COPY !!! ");
}

// The second error finds the fatal dialog still open and restarts without waiting for OK, so the
// count goes from 0 to 1.
TEST_F(ZEPHApplicationTest, SecondFatalErrorRestartsAtOnce) {
    app().ShowFatalError(false);
    EXPECT_EQ(app().RestartRequests(), 0);
    app().ShowFatalError(false);
    EXPECT_EQ(app().RestartRequests(), 1);
}

// One way to raise the fatal dialog, with wipes telling whether its OK must also log out and wipe
// the data.
struct FatalErrorCase {
    const char* name;
    std::function<void(ZEPHApplication&)> raise;
    bool wipes;
};

class ZEPHApplicationFatalErrorTest : public ZEPHApplicationTest,
                                      public ::testing::WithParamInterface<FatalErrorCase> {};

// The fatal dialog comes from its command; OK restarts, after a logout and wipe when asked.
TEST_P(ZEPHApplicationFatalErrorTest, TheFatalDialogsOKRestartsTheGame) {
    const FatalErrorCase& c = GetParam();
    // With a record installed, a read of the player data cannot open a fatal dialog of its own and
    // hide which caller opened this one.
    app().SetUserData(std::make_shared<UserData>());
    c.raise(app());
    auto dialog = app().OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DataVO()->Header, app().m_LocaleManager->GetCopy("CP_MODAL_FATAL_HEADER"));
    ASSERT_TRUE(stepUntil([&] { return dialog->IsInteractive(); }, 120, "fatal dialog"));
    dialog->PressButton(0);
    // Drops the test's hold on the dialog before the restart tears the application down.
    dialog = nullptr;
    // The log is watched because the restart replaces the application, and its request counter
    // with it.
    ASSERT_TRUE(stepUntil([&] { return logs().contains("[ZEPH] Restarting the app"); }, 600, "restart"));
    EXPECT_EQ(logs().contains("Logging out current user and wiping data"), c.wipes);
}

// The unlink case ignores the application it is given: the command has to reach the dialog by
// itself.
INSTANTIATE_TEST_SUITE_P(
    Callers, ZEPHApplicationFatalErrorTest,
    ::testing::Values(FatalErrorCase{"NoWipe", [](ZEPHApplication& a) { a.ShowFatalError(false); }, false},
                      FatalErrorCase{"UnlinkDeviceError",
                                     [](ZEPHApplication&) {
                                         std::make_shared<UnlinkDeviceCommand>()->HandleUnlinkDeviceError();
                                     },
                                     true}),
    [](const ::testing::TestParamInfo<FatalErrorCase>& info) { return std::string(info.param.name); });

// The quit answer that tracks the game end first: not yet, then the quit 0.25 s later.
TEST_F(ZEPHApplicationTest, TrackGameEndedAnswerQuitsAQuarterSecondLater) {
    bool quitting = false;
    // Listens for the quit event itself; the checks at 0.2 s and 0.3 s lie on either side of the
    // 0.25 s delay.
    platform::app().quitting.add([&] { quitting = true; });
    EXPECT_FALSE(app().HandleTrackGameEndedEvent());
    stepSeconds(0.2);
    EXPECT_FALSE(quitting);
    stepSeconds(0.1);
    EXPECT_TRUE(quitting);
}

// The engine's own analytics service hears the event only with a network connection.
TEST_F(ZEPHApplicationTest, EngineEventIsSentOnlyWhenConnected) {
    // The offline pass must come first: the log is not cleared between passes, so a line sent
    // earlier would be counted again. The count thus goes from 0 to 1.
    for (bool connected : {false, true}) {
        app().IsConnectedToNetwork = connected;
        auto command = std::make_shared<TrackEngineEventCommand>(
            "levelUp", TrackEngineEventCommand::Parameters{{"level", "3"}, {"character", "NUBBO"}});
        bool completed = false;
        // The handler is added before Execute because the command completes within that call, also
        // when offline and nothing is sent.
        command->OnComplete.add([&](void*, const velmo::EventArgs&) { completed = true; });
        command->Execute();
        EXPECT_TRUE(completed);
        // The logged parameters are in key order, so character comes before level although level
        // was given first.
        EXPECT_EQ(logs().count("[ENGINE ANALYTICS] - levelUp {character=NUBBO, level=3}"),
                  connected ? 1u : 0u);
    }
}

}  // namespace
}  // namespace kvo::zeph::test
