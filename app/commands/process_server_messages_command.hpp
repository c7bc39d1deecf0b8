#pragma once
// Main-menu step for the server's messages; there is nothing to process, so it completes at once.
#include <string>

#include "player/cloud/abstract_engine_services_api_command.hpp"

namespace kvo::zeph {

class ProcessServerMessagesCommand : public AbstractEngineServicesApiCommand {
public:
    ProcessServerMessagesCommand() = default;

    std::string LogPrefix() const override { return "PROCESS SERVER MESSAGES"; }

protected:
    void ExecuteActual() override { CompleteOnce(); }
};

}  // namespace kvo::zeph
