#pragma once
// Logs the player out: saves and syncs while signed in, signs the device out, wipes the player
// data on the device and restarts the game. A non-upgraded account is asked to confirm first.
#include <memory>
#include <string>

#include "player/cloud/abstract_engine_services_api_command.hpp"

namespace kvo::zeph {

class LoaderGenericController;
class UnlinkDeviceCommand;
class UserData;

class LogoutCurrentUserCommand : public AbstractEngineServicesApiCommand {
public:
    LogoutCurrentUserCommand(bool shouldShowUpgradeWarning, bool shouldShowAccountChangedWarning)
        : m_ShouldShowUpgradeWarning(shouldShowUpgradeWarning),
          m_ShouldShowAccountChangedWarning(shouldShowAccountChangedWarning) {}

    std::string LogPrefix() const override { return "LOGOUT"; }

    // The loader shown during the save, the sync and the sign-out; null before.
    const std::shared_ptr<LoaderGenericController>& GenericLoader() const { return m_GenericLoader; }

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void LogoutCurrentUser();
    void HandleSaveComplete();
    void OnLogout();
    void OnUserDataWiped();
    static bool CanStartServerSync();

    std::shared_ptr<kvo::zeph::UserData> m_UserData;
    bool m_ShouldShowUpgradeWarning;
    bool m_ShouldShowAccountChangedWarning;
    std::shared_ptr<LoaderGenericController> m_GenericLoader;
    std::shared_ptr<UnlinkDeviceCommand> m_UnlinkDeviceCommand;
    bool m_IsWiping = false;
};

}  // namespace kvo::zeph
