#pragma once
// The game's server time is the device's UTC clock, so this completes at once.
#include <string>

#include "player/cloud/abstract_engine_services_api_command.hpp"

namespace kvo::zeph {

class GetServerTimeCommand : public AbstractEngineServicesApiCommand {
public:
    GetServerTimeCommand() = default;

    std::string LogPrefix() const override { return "GET SERVER TIME"; }

protected:
    void ExecuteActual() override { CompleteOnce(); }
};

}  // namespace kvo::zeph
