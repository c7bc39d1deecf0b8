/*
 * Builds the fatal-error dialog and hands it to the application to show. The button's work sits in
 * a free function that gets the wipe choice by value, so it depends on nothing in the command.
 */
#include "app/commands/show_fatal_error_command.hpp"

#include <memory>

#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "player/cloud/detail/running_commands.hpp"
#include "player/cloud/logout_current_user_command.hpp"

namespace kvo::zeph {

namespace {
// The button does its work without this command, which may be gone by the time it is pressed.
void HandleOKPressed(bool shouldWipeUserData) {
    if (shouldWipeUserData) {
        // This branch returns without calling RestartApp, as the logout command brings about the
        // restart itself.
        detail::RunningCommands::Run(std::make_shared<LogoutCurrentUserCommand>(false, false));
        return;
    }
    if (ZEPHApplication* app = ZEPHApplication::Instance()) app->RestartApp();
}
}  // namespace

void ShowFatalErrorCommand::ExecuteActual() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    // Without an application there is nothing to show the dialog, and the command stays
    // uncompleted here too.
    if (!app) return;
    // A local copy lets the lambda capture the flag instead of this.
    const bool shouldWipeUserData = m_ShouldWipeUserData;
    auto vo = ErrorGenericDataVO::Create()
                  ->AddHeaderKey("CP_MODAL_FATAL_HEADER")
                  ->AddMessageTitleKey("CP_MODAL_FATAL_TITLE")
                  ->AddMessageBodyKey("CP_MODAL_FATAL_BODY")
                  ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_OK",
                                           [shouldWipeUserData] { HandleOKPressed(shouldWipeUserData); });
    app->ShowGenericError(vo);
}

}  // namespace kvo::zeph
