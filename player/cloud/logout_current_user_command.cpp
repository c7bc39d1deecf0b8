/*
 * Takes a logout through confirmation, save and sync, device sign-out, local wipe and restart,
 * each step started by the callback of the one before. Offline or signed-out players skip straight
 * to the wipe. HandleSaveComplete and OnLogout can be reached by more than one route, so the
 * unlink command and m_IsWiping double as markers that a step has already begun. Callbacks check
 * that the command is still alive and not disposed before going on.
 */
#include "player/cloud/logout_current_user_command.hpp"

#include <exception>

#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "app/zeph_application.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "player/cloud/engine_services_api.hpp"
#include "player/cloud/unlink_device_command.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/save_manager.hpp"

namespace kvo::zeph {

void LogoutCurrentUserCommand::ExecuteActual() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) {
        LogError("No application to log out of");
        CompleteOnce();
        return;
    }
    if (app->UserDataIsInitialized()) m_UserData = app->UserData();
    // Missing user data counts as a non-upgraded account: with the warning requested and
    // m_UserData null, the player is still asked. Without the warning flag the account type does
    // not matter.
    if (!m_ShouldShowUpgradeWarning || (m_UserData && m_UserData->IsUpgradedAccount())) {
        LogoutCurrentUser();
        return;
    }
    std::weak_ptr<velmo::AbstractCommand> weak = weak_from_this();
    auto vo = ErrorGenericDataVO::Create()
                  ->AddHeaderKey("CP_MODAL_RESET_ACCOUNT_HEADER")
                  ->AddMessageTitleKey("CP_MODAL_RESET_ACCOUNT_TITLE")
                  ->AddMessageBodyKey("CP_MODAL_RESET_ACCOUNT_BODY")
                  ->AddWhiteButtonWithCopy("CP_MODAL_RESET_ACCOUNT_BUTTON_YES",
                                           [this, weak] {
                                               if (auto self = weak.lock(); self && !IsDisposed())
                                                   LogoutCurrentUser();
                                           })
                  ->AddBlackButtonWithCopy("CP_MODAL_RESET_ACCOUNT_BUTTON_NO", [this, weak] {
                      if (auto self = weak.lock(); self && !IsDisposed()) CompleteOnce();
                  });
    app->ShowGenericError(vo);
}

// A true result also proves that the application and its save manager exist, which is why
// LogoutCurrentUser uses both without a further check. INITIAL_SERVER_PULL is set by
// LoadServerUserDataCommand once a cloud read succeeds.
bool LogoutCurrentUserCommand::CanStartServerSync() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app && app->m_SaveManager && !SaveManager::PAUSE_SYNC && SaveManager::INITIAL_USERDATA_SET &&
           SaveManager::INITIAL_SERVER_PULL && !SaveManager::RESOLVE_IN_PROGRESS;
}

void LogoutCurrentUserCommand::LogoutCurrentUser() {
    Log("Attempting to Logout user with ID " + (m_UserData ? m_UserData->EngineUserId().value_or("") : ""));
    // This exit and the next one come before the loader is created, so OnLogout has to cope with a
    // null loader.
    if (!IsConnectedToNetwork()) {
        Log("No Internet detected, just wiping the local data");
        OnLogout();
        return;
    }
    if (!EngineServicesAPI::IsSignedIn()) {
        Log("Not logged into Engine Services, just wiping the local data");
        OnLogout();
        return;
    }
    ZEPHApplication* app = ZEPHApplication::Instance();
    // The application's loader when it has one.
    m_GenericLoader =
        app && app->GenericLoader() ? app->GenericLoader() : std::make_shared<LoaderGenericController>();
    m_GenericLoader->Show(LoaderGenericController::LoaderState::SPINNER, "LOGOUT", "Logging you out!");
    if (!CanStartServerSync()) {
        // No sync can start now (paused, or the cloud copy never read), so none would call back.
        Log("Cannot sync before logging out; signing out without it");
        HandleSaveComplete();
        return;
    }
    std::weak_ptr<velmo::AbstractCommand> weak = weak_from_this();
    // The sign-out waits for this callback because the sync needs the player still signed in.
    app->m_SaveManager->ForceImmediateUserLocalSaveAndServerSync([this, weak] {
        if (auto self = weak.lock(); self && !IsDisposed()) HandleSaveComplete();
    });
}

void LogoutCurrentUserCommand::HandleSaveComplete() {
    // A repeated save callback, or one arriving once the wipe has begun, must not start a second
    // sign-out.
    if (m_UnlinkDeviceCommand || m_IsWiping) return;
    m_UnlinkDeviceCommand = std::make_shared<UnlinkDeviceCommand>();
    m_UnlinkDeviceCommand->OnComplete.add([this](void*, const velmo::EventArgs&) { OnLogout(); }, this);
    m_UnlinkDeviceCommand->Execute();
}

void LogoutCurrentUserCommand::OnLogout() {
    if (m_IsWiping) return;
    // Raised before the wipe starts, so a second call arriving while the wipe is still running
    // returns at the check above instead of wiping and restarting twice.
    m_IsWiping = true;
    Log("Logging out current user and wiping data");
    if (m_GenericLoader) m_GenericLoader->Hide();
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) {
        CompleteOnce();
        return;
    }
    std::weak_ptr<velmo::AbstractCommand> weak = weak_from_this();
    app->WipeLocalUserData([this, weak] {
        if (auto self = weak.lock(); self && !IsDisposed()) OnUserDataWiped();
    });
}

void LogoutCurrentUserCommand::OnUserDataWiped() {
    Log("Data wiped, restarting app");
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app) {
        // Tracking is told before either kind of restart is requested, while the application is
        // still in its old state.
        if (app->m_TrackingManager) app->m_TrackingManager->AppWillReset();
        if (m_ShouldShowAccountChangedWarning)
            app->RestartAppDueToAccountChange();
        else
            app->RestartApp();
    }
    CompleteOnce();
}

// The child is disposed of before the base class, as its completion handler points back to this
// command.
void LogoutCurrentUserCommand::DisposeSelf() {
    if (m_UnlinkDeviceCommand) {
        m_UnlinkDeviceCommand->Dispose();
        m_UnlinkDeviceCommand = nullptr;
    }
    m_UserData = nullptr;
    AbstractEngineServicesApiCommand::DisposeSelf();
}

}  // namespace kvo::zeph
