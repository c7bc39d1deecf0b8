#pragma once
// Writes the current player record to the local player save, stamped with the login id, the save
// date and the progression hash; threaded or synchronous on the main thread. Gated: nothing is
// written before a record is installed or while a resolution runs.
#include <memory>
#include <optional>
#include <string>

#include "player/persistence/detail/local_save_command.hpp"

namespace kvo::zeph {

class SaveLocalUserDataCommand : public detail::LocalSaveCommand {
public:
    explicit SaveLocalUserDataCommand(bool isSynchronous) : m_IsSyncronous(isSynchronous) {}

protected:
    void ExecuteActual() override;

private:
    bool m_IsSyncronous = false;
};

}  // namespace kvo::zeph
