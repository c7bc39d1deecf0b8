#pragma once
// Part of an e-mail account system the game does not use; completes at once.
#include <string>

#include "player/cloud/abstract_engine_services_api_command.hpp"

namespace kvo::zeph {

class LinkDeviceCommand : public AbstractEngineServicesApiCommand {
public:
    LinkDeviceCommand() = default;

    std::string LogPrefix() const override { return "LINK DEVICE"; }

protected:
    void ExecuteActual() override { CompleteOnce(); }
};

}  // namespace kvo::zeph
