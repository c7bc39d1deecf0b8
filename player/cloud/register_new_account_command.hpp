/*
 * Holds the data of an account registration, but executing it neither reads nor sends any of it.
 */
#pragma once
// Part of an e-mail account system the game does not use; completes at once.
#include <memory>
#include <string>

#include "player/cloud/abstract_engine_services_api_command.hpp"
#include "player/cloud/link_device_command.hpp"

namespace kvo::zeph {

// Used only inside a shared_ptr member, so the full type is not needed here.
class UserData;

class RegisterNewAccountCommand : public AbstractEngineServicesApiCommand {
public:
    // The three strings are taken by value and moved into place, so temporaries are not copied.
    RegisterNewAccountCommand(std::string username, std::string email, std::string password)
        : m_Username(std::move(username)), m_Email(std::move(email)), m_Password(std::move(password)) {}

    std::string LogPrefix() const override { return "REGISTER"; }

protected:
    void ExecuteActual() override { CompleteOnce(); }
    // The reference goes first, then the base class cleans up.
    void DisposeSelf() override {
        m_LinkDeviceCommand = nullptr;
        AbstractEngineServicesApiCommand::DisposeSelf();
    }

private:
    std::shared_ptr<kvo::zeph::UserData> m_UserData;
    std::string m_Username;
    std::string m_Email;
    std::string m_Password;
    std::shared_ptr<LinkDeviceCommand> m_LinkDeviceCommand;
    bool m_DidPreLink = false;
};

}  // namespace kvo::zeph
