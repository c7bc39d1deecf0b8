/*
 * Checks the fatal error dialog and the two loader steps through application state and the log.
 * The error step opens a dialog and leaves the restart to its button, without ever completing in
 * the test. The loader steps change the loader and its bound progress at once but complete only
 * after the fade, so completions lags behind IsActive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/commands/hide_loader_command.hpp"
#include "app/commands/show_fatal_error_command.hpp"
#include "app/commands/show_loader_command.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "app/screens/content_load_progress.hpp"
#include "platform/io/file_system.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "tests/game/app/commands/startup_command_fixture.hpp"

namespace kvo::zeph::test {
namespace {

constexpr const char* kRestartLog = "[ZEPH] Restarting the app";

class StartupDialogLoaderTest : public StartupCommandTest {};

// The parameter says whether the player's data is to be wiped before the restart.
class ShowFatalErrorTest : public StartupDialogLoaderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShowFatalErrorTest, OkRestartsAndWipesThePlayerFileOnlyWhenAsked) {
    const bool wipe = GetParam();
    const std::string playerFile = FilePathConstants::FILE_PATH_LOCAL_USER_DATA();
    // The file must exist first; otherwise its absence after a wipe would prove nothing.
    ASSERT_TRUE(platform::io::files().writeAllText(playerFile, "{}").ok());

    auto command = Run<ShowFatalErrorCommand>(wipe);
    EXPECT_EQ(command->LogPrefix(), "FATAL ERROR");
    EXPECT_EQ(command->LogColor(), "#229999");
    auto dialog = app().OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DataVO()->Header, Copy("CP_MODAL_FATAL_HEADER"));
    EXPECT_EQ(dialog->DataVO()->MessageTitle, Copy("CP_MODAL_FATAL_TITLE"));
    EXPECT_EQ(dialog->DataVO()->MessageBody, Copy("CP_MODAL_FATAL_BODY"));
    ASSERT_EQ(dialog->DataVO()->Buttons.size(), 1u);
    EXPECT_EQ(dialog->DataVO()->Buttons[0]->Text, Copy("CP_MODAL_BUTTON_OK"));
    // Opening the dialog alone must not ask for a restart.
    EXPECT_EQ(app().RestartRequests(), 0);

    // The press comes only once the dialog reports itself interactive.
    ASSERT_TRUE(stepUntil([&] { return dialog->IsInteractive(); }, 120, "dialog interactive"));
    dialog->PressButton(0);
    ASSERT_TRUE(stepUntil([&] { return logs().contains(kRestartLog); }, 600, "restart"));
    EXPECT_EQ(logs().contains("Logging out current user and wiping data"), wipe);
    EXPECT_EQ(platform::io::files().exists(playerFile), !wipe);
    // The step ends in a restart, so anything waiting for its completion does not go on.
    EXPECT_EQ(completions, 0);
}

INSTANTIATE_TEST_SUITE_P(Wipe, ShowFatalErrorTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WipesUserData" : "RestartsOnly"; });

TEST_F(StartupDialogLoaderTest, LoaderStepsCompleteOnlyWhenTheFadesHaveEnded) {
    LoaderGenericController& loader = *app().GenericLoader();
    auto progress = std::make_shared<ContentLoadProgress>(loader, [] { return 0.5f; });

    Run<ShowLoaderCommand>(progress);
    EXPECT_TRUE(loader.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(loader.Title(), "LOADING");
    EXPECT_EQ(loader.Message(), "Your show will begin shortly");
    EXPECT_EQ(loader.BoundContentLoadProgress(), progress);
    step();
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 120, "loader shown"));
    // Fade-in: 0.12 s + 0.2 s.
    EXPECT_TRUE(loader.IsActive());

    Run<HideLoaderCommand>(progress);
    // Hiding clears the active flag and the binding at once, while the count stays at 1, left over
    // from showing, until the fade-out ends.
    EXPECT_FALSE(loader.IsActive());
    EXPECT_EQ(loader.BoundContentLoadProgress(), nullptr);
    step();
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(stepUntil([&] { return completions == 2; }, 120, "loader hidden"));
    // Hiding only unbinds the progress; disposing it is left to its holder.
    EXPECT_FALSE(progress->IsDisposed());
}

TEST_F(StartupDialogLoaderTest, HidingForAnotherScreensProgressKeepsTheBoundOne) {
    LoaderGenericController& loader = *app().GenericLoader();
    auto bound = std::make_shared<ContentLoadProgress>(loader, [] { return 0.0f; });
    auto other = std::make_shared<ContentLoadProgress>(loader, [] { return 0.0f; });
    Run<ShowLoaderCommand>(bound);
    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 120, "loader shown"));
    Run<HideLoaderCommand>(other);
    // The binding is cleared only when the given progress is the bound one. The loader is still
    // hidden and the step still completes.
    EXPECT_EQ(loader.BoundContentLoadProgress(), bound);
    ASSERT_TRUE(stepUntil([&] { return completions == 2; }, 120, "loader hidden"));
}

TEST_F(StartupDialogLoaderTest, ADisposedLoaderStepIgnoresTheLaterFade) {
    auto command = Run<ShowLoaderCommand>(nullptr);
    // Disposed before the fade of 0.32 s is over; one second of stepping covers its end, and the
    // loader stays shown although no completion is counted.
    command->Dispose();
    stepSeconds(1.0);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(app().GenericLoader()->IsActive());
}

}  // namespace
}  // namespace kvo::zeph::test
