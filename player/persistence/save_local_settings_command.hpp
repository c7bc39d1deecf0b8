#pragma once
// Writes the application's current settings to the settings file, threaded or synchronous.
#include <memory>
#include <optional>
#include <string>

#include "player/persistence/detail/local_save_command.hpp"

namespace kvo::zeph {

class SaveLocalSettingsCommand : public detail::LocalSaveCommand {
public:
    explicit SaveLocalSettingsCommand(bool isSynchronous) : m_IsSyncronous(isSynchronous) {}

protected:
    void ExecuteActual() override;

private:
    bool m_IsSyncronous = false;
};

}  // namespace kvo::zeph
