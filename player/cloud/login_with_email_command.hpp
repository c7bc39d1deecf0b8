/*
 * Holds the data of an e-mail login, but executing it neither reads nor sends the e-mail or
 * password.
 */
#pragma once
// Part of an e-mail account system the game does not use; completes at once.
#include <memory>
#include <string>

#include "player/cloud/abstract_engine_services_api_command.hpp"
#include "player/cloud/link_device_command.hpp"

namespace kvo::zeph {

// These types appear here only inside shared_ptr members, for which a declaration is enough.
class PromptSyncConflictController;
class UserData;

class LoginWithEmailCommand : public AbstractEngineServicesApiCommand {
public:
    static constexpr const char* NO_DEVICE_INFO = "NO_DEVICE_INFO";

    // Taking the strings by value and moving them spares a second copy when the caller passes
    // temporaries.
    LoginWithEmailCommand(std::string email, std::string password)
        : m_Email(std::move(email)), m_Password(std::move(password)) {}

    std::string LogPrefix() const override { return "LOGIN WITH EMAIL"; }

protected:
    void ExecuteActual() override { CompleteOnce(); }
    // The reference is dropped before the base class tears down its own part.
    void DisposeSelf() override {
        m_LinkDeviceCommand = nullptr;
        AbstractEngineServicesApiCommand::DisposeSelf();
    }

private:
    std::shared_ptr<kvo::zeph::UserData> m_UserData;
    std::shared_ptr<void> m_ConfigData;
    std::string m_Email;
    std::string m_Password;
    std::string m_PendingPlayFabID;
    std::string m_PendingPlayFabDeviceID;
    std::shared_ptr<LinkDeviceCommand> m_LinkDeviceCommand;
    std::shared_ptr<PromptSyncConflictController> m_PromptSyncConflictController;
    bool m_HasChosenServerData = false;
    std::string m_PreviousPlayFabID;
};

}  // namespace kvo::zeph
