#pragma once
// The start-up's cloud step: sign in, then read the player record from the cloud save. Always
// completes, so the start-up goes on offline when the sign-in or the read fails.
#include <cstdint>
#include <memory>
#include <string>

#include "player/cloud/abstract_engine_services_api_command.hpp"

namespace kvo::zeph {

class DataManager;
class LoadServerUserDataCommand;

class LoadServerDataCommand : public AbstractEngineServicesApiCommand {
public:
    LoadServerDataCommand() = default;

    std::string LogPrefix() const override { return "LOAD SERVER DATA"; }

protected:
    void ExecuteActual() override;
    virtual void DoExecuteActual();
    void DisposeSelf() override;

private:
    void HandleSignInComplete();
    void HandleLoadServerUserDataComplete();

    std::shared_ptr<LoadServerUserDataCommand> m_LoadServerUserDataCommand;
    std::shared_ptr<kvo::zeph::DataManager> m_DataManager;
    std::string m_ServerUserDataPayload;
    uint32_t m_ServerUserDataVersion = 0;
};

}  // namespace kvo::zeph
