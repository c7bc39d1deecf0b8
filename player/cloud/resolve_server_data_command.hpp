#pragma once
// Start-up step for the app data: a cloud app-data payload, when one arrived, is decoded, handed
// to the application and written to the local app-data file (a failed write is logged and the
// step goes on). In every case the libraries that come with the current app data are then
// registered with the asset manager.
#include <memory>
#include <string>

#include "app/abstract_log_command.hpp"

namespace kvo::zeph {

class DataManager;
class SaveLocalServerDataCommand;

class ResolveServerDataCommand : public AbstractLogCommand {
public:
    ResolveServerDataCommand();
    ~ResolveServerDataCommand() override;

    std::string LogColor() const override { return "#cc00cc"; }
    std::string LogPrefix() const override { return "RESOLVE SERVER DATA"; }

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleSaveLocalServerDataComplete();
    void ApplyAppData();

    std::shared_ptr<kvo::zeph::DataManager> m_DataManager;
    std::shared_ptr<SaveLocalServerDataCommand> m_SaveLocalServerDataCommand;
};

}  // namespace kvo::zeph
