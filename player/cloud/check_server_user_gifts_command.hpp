#pragma once
// Grants the gifts the service left in the player's cloud save, once: the emptied gifts record
// is written back first, and the gifts are granted only when that write went through.
#include <memory>
#include <string>

#include "player/cloud/abstract_engine_services_api_command.hpp"

namespace velmo {
class WaitOnFlagCommand;
}

namespace kvo::zeph {

class ServerGifts;

class CheckServerUserGiftsCommand : public AbstractEngineServicesApiCommand {
public:
    CheckServerUserGiftsCommand() = default;

    std::string LogPrefix() const override { return "LOAD SERVER Gifts"; }

    // True when gifts were taken out of the cloud record and granted.
    bool DidGrantGifts() const { return m_DidGrantGifts; }

protected:
    void ExecuteActual() override;
    virtual void DoExecuteActial();
    void DisposeSelf() override;

private:
    void HandleGiftsPayload(const std::string& payload);
    void CreateServerGifts();
    void ConsumeAndWriteBack(std::shared_ptr<ServerGifts> gifts);
    void Grant(const std::shared_ptr<ServerGifts>& gifts);
    static bool IsRecordSettled();

    bool m_DidGrantGifts = false;
    std::shared_ptr<velmo::WaitOnFlagCommand> m_WaitForRecordCommand;
};

}  // namespace kvo::zeph
