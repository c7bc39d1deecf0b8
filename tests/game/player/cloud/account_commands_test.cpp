// The account commands: log out (with its confirmation, sync, sign-out, wipe and restart),
// unlink, the fatal error that wipes, and the e-mail commands that do nothing.
#include <gtest/gtest.h>

#include <functional>

#include "app/dialogs/error_generic_controller.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "platform/io/paths.hpp"
#include "player/cloud/link_device_command.hpp"
#include "player/cloud/login_with_email_command.hpp"
#include "player/cloud/logout_current_user_command.hpp"
#include "player/cloud/register_new_account_command.hpp"
#include "player/cloud/send_account_recovery_email_command.hpp"
#include "player/cloud/server_constants.hpp"
#include "player/cloud/unlink_device_command.hpp"
#include "tests/game/player/cloud/cloud_test_fixture.hpp"

namespace kvo::zeph::test {
namespace {

// Splits a logout into the parts a player sees: starting it, answering its dialog and accepting
// the restart notice. Tests combine these parts and check the state in between.
class AccountCommandsTest : public CloudTest {
protected:
    std::shared_ptr<LogoutCurrentUserCommand> startLogout(bool warn, bool accountChanged) {
        auto command = std::make_shared<LogoutCurrentUserCommand>(warn, accountChanged);
        // Keeps the command from being disposed at its end, so a test can still read its state and
        // its loader afterwards.
        command->WillDisposeOnComplete = false;
        command->Execute();
        return command;
    }
    bool completed(const std::shared_ptr<LogoutCurrentUserCommand>& c) {
        return c->State() == velmo::CommandStateEnum::COMPLETE;
    }
    // Presses a button of the open dialog once it takes presses; its callback runs once the
    // dialog has played out.
    void PressOnlyDialog(size_t index) {
        // A failed ASSERT in a void helper leaves just the helper, and the calling test runs on.
        // Callers therefore follow up with a check of their own on the outcome.
        auto dialog = app().OpenDialog();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(stepUntil([&] { return dialog->IsInteractive(); }, 120, "dialog"));
        dialog->PressButton(index);
    }
    // The restart notice of an account change is open; its OK restarts.
    void acceptRestartNotice() {
        auto dialog = app().OpenDialog();
        ASSERT_TRUE(dialog);
        // The button count tells the notice from the logout confirmation, which has two buttons,
        // so a confirmation still open is not accepted by mistake.
        ASSERT_EQ(dialog->DataVO()->Buttons.size(), 1u);
        ASSERT_TRUE(stepUntil([&] { return dialog->IsInteractive(); }, 120, "restart notice"));
        dialog->PressButton(0);
        // The callback of the press runs after the dialog has played out, so restarts() is not up
        // to date before this second has passed.
        stepSeconds(1.0f);
    }
};

TEST_F(AccountCommandsTest, DeclinedConfirmationChangesNothing) {
    setOnline(true);
    installRecord();
    signIn();
    auto record = app().UserData();
    // Gives the record a content that a wipe would take away.
    record->GiveInk(30, InkEarnType::SERVER);
    auto logout = startLogout(true, true);
    auto dialog = app().OpenDialog();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->DataVO()->Buttons.size(), 2u);
    ASSERT_TRUE(stepUntil([&] { return dialog->IsInteractive(); }, 120, "confirmation"));
    // Button 0 confirms and button 1 declines.
    dialog->PressButton(1);
    stepSeconds(1.0f);
    // Declining still completes the command, so whatever waits for it is not left hanging.
    // Account, record and sign-in stay as they were.
    EXPECT_TRUE(completed(logout));
    // Compares the pointers: a wipe installs a new record object, so the same object means that
    // none took place.
    EXPECT_EQ(app().UserData(), record);
    EXPECT_TRUE(EngineServicesAPI::IsSignedIn());
    EXPECT_EQ(restarts(), 0);
}

TEST_F(AccountCommandsTest, ConfirmedLogoutSyncsSignsOutWipesAndRestarts) {
    setOnline(true);
    installRecord();
    signIn();
    auto record = app().UserData();
    // A sync may not start before the first pull from the server has succeeded. Without this flag
    // the logout would skip the save that is checked below.
    SaveManager::INITIAL_SERVER_PULL = true;
    record->GiveInk(30, InkEarnType::SERVER);
    auto logout = startLogout(true, true);
    PressOnlyDialog(0);
    ASSERT_TRUE(stepUntil([&] { return completed(logout); }, 120, "logout ends"));

    EXPECT_TRUE(logs().contains("Saved User Data Successful"));
    EXPECT_FALSE(EngineServicesAPI::IsSignedIn());
    // Signing out is not enough: the cached player id has to go too, or the next start could pick
    // up the old session again.
    EXPECT_EQ(cloudControl().cachedPlayerId(), "");
    EXPECT_TRUE(cloudControl().called("signOut clearCredentials"));
    // The wipe shows twice: the app holds another record object, and its ink is 0 instead of 30.
    EXPECT_NE(app().UserData(), record);
    EXPECT_EQ(app().UserData()->Ink(), 0);
    ASSERT_TRUE(logout->GenericLoader());
    EXPECT_FALSE(logout->GenericLoader()->IsActive());
    EXPECT_EQ(logout->GenericLoader()->Title(), "LOGOUT");
    // With accountChanged set, the restart waits for the player's OK. The tests that pass false
    // see the restart as soon as the logout has completed.
    acceptRestartNotice();
    EXPECT_EQ(restarts(), 1);
}

// A logout waits for a sync; when none can start it goes on without one.
struct NoSyncCase {
    const char* name;
    // Runs after the sign-in and just before the logout, and closes one of the conditions a sync
    // depends on.
    std::function<void()> closeGate;
};

class AccountLogoutWithoutSyncTest : public AccountCommandsTest,
                                     public ::testing::WithParamInterface<NoSyncCase> {};

TEST_P(AccountLogoutWithoutSyncTest, LogoutGoesOnToSignOutWipeAndRestart) {
    setOnline(true);
    installRecord();
    signIn();
    // Opens the pull condition first, so in the paused case the pause alone holds the sync back.
    // The other case sets the flag to false again.
    SaveManager::INITIAL_SERVER_PULL = true;
    GetParam().closeGate();
    auto logout = startLogout(false, false);
    ASSERT_TRUE(stepUntil([&] { return completed(logout); }, 120, "logout ends"));
    EXPECT_FALSE(EngineServicesAPI::IsSignedIn());
    // Together with the completed sign-out this shows that the logout neither saved nor waited
    // forever for a save that could not start.
    EXPECT_FALSE(logs().contains("Saved User Data Successful"));
    EXPECT_EQ(restarts(), 1);
}

// The last argument names each test after its case, so a failure reads "Paused" or "NoInitialPull"
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Cases, AccountLogoutWithoutSyncTest,
                         ::testing::Values(NoSyncCase{"Paused", [] { SaveManager::PAUSE_SYNC = true; }},
                                           NoSyncCase{"NoInitialPull",
                                                      [] { SaveManager::INITIAL_SERVER_PULL = false; }}),
                         [](const auto& info) { return std::string(info.param.name); });

// No setOnline(true) here, so the logout takes its offline branch: it wipes without calling the
// cloud at all, which the empty operation list confirms.
TEST_F(AccountCommandsTest, OfflineLogoutOnlyWipesAndRestarts) {
    auto record = installRecord();
    record->GiveInk(30, InkEarnType::SERVER);
    auto logout = startLogout(true, false);
    PressOnlyDialog(0);
    ASSERT_TRUE(stepUntil([&] { return completed(logout); }, 120, "logout ends"));
    EXPECT_TRUE(logs().contains("No Internet detected, just wiping the local data"));
    EXPECT_TRUE(cloudControl().operations().empty());
    EXPECT_EQ(app().UserData()->Ink(), 0);
    EXPECT_EQ(restarts(), 1);
    // With accountChanged false no restart notice may be left open.
    EXPECT_EQ(app().OpenDialog(), nullptr);
}

TEST_F(AccountCommandsTest, UpgradedAccountLogsOutWithoutConfirmation) {
    auto record = installRecord();
    record->SetIsUpgradedAccount(true);
    // A warning is asked for, yet no button is pressed in this test. The logout can complete only
    // if the upgraded account skips the confirmation.
    auto logout = startLogout(true, false);
    ASSERT_TRUE(stepUntil([&] { return completed(logout); }, 120, "logout ends"));
    EXPECT_EQ(restarts(), 1);
}

TEST_F(AccountCommandsTest, FatalErrorThatWipesLogsOutAndRestarts) {
    auto record = installRecord();
    record->GiveInk(30, InkEarnType::SERVER);
    app().ShowFatalError(true);
    ASSERT_TRUE(app().OpenDialog());
    PressOnlyDialog(0);
    // The logout is started by the error dialog, so the test has no command to watch and waits for
    // the restart itself.
    ASSERT_TRUE(stepUntil([&] { return restarts() == 1; }, 120, "restart after wipe"));
    EXPECT_TRUE(logs().contains("Data wiped, restarting app"));
}

TEST_F(AccountCommandsTest, UnlinkSignsOutAndForgetsTheSession) {
    setOnline(true);
    // The first run comes before any sign-in and has nothing to unlink, which the command reports
    // in the log.
    auto notSignedIn = run(std::make_shared<UnlinkDeviceCommand>(), 2);
    (void)notSignedIn;
    EXPECT_TRUE(logs().contains("Not logged into Engine Services, can't unlink anything"));

    signIn();
    // Makes sure there is a session to forget; otherwise the check for an empty id would pass
    // without proving anything.
    ASSERT_NE(cloudControl().cachedPlayerId(), "");
    run(std::make_shared<UnlinkDeviceCommand>());
    EXPECT_FALSE(EngineServicesAPI::IsSignedIn());
    EXPECT_EQ(cloudControl().cachedPlayerId(), "");
    // Unlinking leaves the sync paused, so the device's record is not saved to the cloud by a
    // later sync while the flag stays set.
    EXPECT_TRUE(SaveManager::PAUSE_SYNC);
}

TEST_F(AccountCommandsTest, UnlinkCompletesWhenTheSignOutFails) {
    setOnline(true);
    signIn();
    // Scripts a failure for the next sign-out. Its text "stuck" has to come back at the end of the
    // logged message.
    cloudControl().next("signOut").fail(platform::ErrorKind::Other, 0, "stuck");
    run(std::make_shared<UnlinkDeviceCommand>());
    EXPECT_TRUE(logs().contains("Sign out failed: stuck"));
}

TEST_F(AccountCommandsTest, EmailAccountCommandsCompleteAtOnce) {
    std::vector<std::shared_ptr<velmo::AbstractCommand>> commands = {
        std::make_shared<LinkDeviceCommand>(),
        std::make_shared<LoginWithEmailCommand>("a@b.c", "pw"),
        std::make_shared<RegisterNewAccountCommand>("name", "a@b.c", "pw"),
        std::make_shared<SendAccountRecoveryEmailCommand>("a@b.c"),
    };
    for (auto& command : commands) {
        command->WillDisposeOnComplete = false;
        command->Execute();
        // Checked straight after Execute with no step in between, so a command that waited even
        // one frame would fail here.
        EXPECT_EQ(command->State(), velmo::CommandStateEnum::COMPLETE);
    }
    EXPECT_TRUE(cloudControl().operations().empty());
}

}  // namespace
}  // namespace kvo::zeph::test
