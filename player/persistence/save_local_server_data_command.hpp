#pragma once
// Writes an app-data record to the local app-data file on a worker thread.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "player/persistence/detail/local_save_command.hpp"

namespace kvo::zeph {

class AppData;

class SaveLocalServerDataCommand : public detail::LocalSaveCommand {
public:
    explicit SaveLocalServerDataCommand(std::shared_ptr<kvo::zeph::AppData> appData)
        : m_AppData(std::move(appData)) {}

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    std::shared_ptr<kvo::zeph::AppData> m_AppData;
};

}  // namespace kvo::zeph
