#pragma once
// Main-menu preload step for the server's messages; there is nothing to fetch, so it completes at
// once.
#include <string>

#include "player/cloud/abstract_engine_services_api_command.hpp"

namespace kvo::zeph {

class CheckServerMessagesCommand : public AbstractEngineServicesApiCommand {
public:
    CheckServerMessagesCommand() = default;

    std::string LogPrefix() const override { return "CHECK SERVER MESSAGES"; }

protected:
    void ExecuteActual() override { CompleteOnce(); }
};

}  // namespace kvo::zeph
