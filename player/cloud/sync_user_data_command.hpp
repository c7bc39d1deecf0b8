#pragma once
// Writes the current player record and its raised version to the cloud save. Completes after
// the write succeeded or failed.
#include <memory>
#include <string>

#include "player/cloud/abstract_engine_services_api_command.hpp"

namespace kvo::zeph {

class UserData;

class SyncUserDataCommand : public AbstractEngineServicesApiCommand {
public:
    SyncUserDataCommand() = default;

    std::string LogPrefix() const override { return "SYNC USER DATA"; }

    // True once the cloud acknowledged the write.
    bool WasSuccessful() const { return m_WasSuccessful; }

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;
    void DoServerSave();

    std::shared_ptr<kvo::zeph::UserData> m_UserData;
    bool m_WasSuccessful = false;
};

}  // namespace kvo::zeph
