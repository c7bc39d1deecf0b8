#pragma once
// Reads the player record and its version from the cloud save into the DataManager.
#include <cstdint>
#include <string>

#include "player/cloud/abstract_engine_services_api_command.hpp"

namespace kvo::zeph {

class LoadServerUserDataCommand : public AbstractEngineServicesApiCommand {
public:
    LoadServerUserDataCommand() = default;

    std::string LogPrefix() const override { return "LOAD SERVER USER DATA"; }

    // Empty and 0 when the cloud holds no record.
    const std::string& ServerUserDataPayload() const { return m_ServerUserDataPayload; }
    uint32_t ServerUserDataVersion() const { return m_ServerUserDataVersion; }
    // True once a read reached the service and was understood.
    bool ReachedService() const { return m_ReachedService; }

protected:
    void ExecuteActual() override;
    virtual void DoExecuteActial();

private:
    std::string m_ServerUserDataPayload;
    uint32_t m_ServerUserDataVersion = 0;
    bool m_ReachedService = false;
};

}  // namespace kvo::zeph
