#pragma once
// Part of an e-mail account system the game does not use; completes at once.
#include <memory>
#include <string>

#include "player/cloud/abstract_engine_services_api_command.hpp"

namespace kvo::zeph {

class UserData;

class SendAccountRecoveryEmailCommand : public AbstractEngineServicesApiCommand {
public:
    explicit SendAccountRecoveryEmailCommand(std::string email) : m_Email(std::move(email)) {}

    std::string LogPrefix() const override { return "SEND RECOVERY EMAIL"; }

protected:
    void ExecuteActual() override { CompleteOnce(); }

private:
    std::shared_ptr<kvo::zeph::UserData> m_UserData;
    std::shared_ptr<void> m_ConfigData;
    std::string m_Email;
};

}  // namespace kvo::zeph
