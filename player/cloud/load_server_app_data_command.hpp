#pragma once
// The app data comes with the game, so this completes at once; nothing creates it.
#include <string>

#include "player/cloud/abstract_engine_services_api_command.hpp"

namespace kvo::zeph {

class LoadServerAppDataCommand : public AbstractEngineServicesApiCommand {
public:
    LoadServerAppDataCommand() = default;

    std::string LogPrefix() const override { return "LOAD SERVER APP DATA"; }
    const std::string& ServerAppDataPayload() const { return m_ServerAppDataPayload; }

protected:
    void ExecuteActual() override { CompleteOnce(); }

private:
    std::string m_ServerAppDataPayload;
};

}  // namespace kvo::zeph
