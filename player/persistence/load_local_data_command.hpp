/*
 * Declares the command that runs two file loads in sequence and gathers their results for one
 * store.
 */
#pragma once
// Reads the local app-data file and then the local player save into the DataManager, as raw bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/abstract_log_command.hpp"

namespace kvo::zeph {

// Forward declarations are enough here, because shared_ptr members may point to incomplete types.
class DataManager;
class LoadLocalServerDataCommand;
class LoadLocalUserDataCommand;

class LoadLocalDataCommand : public AbstractLogCommand {
public:
    using ByteArray = std::shared_ptr<const std::vector<uint8_t>>;

    LoadLocalDataCommand() = default;

    std::string LogColor() const override { return "#cc00cc"; }
    std::string LogPrefix() const override { return "LOAD LOCAL DATA"; }

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleLoadLocalAppDataComplete();
    void LoadLocalUserData();
    void HandleLoadLocalUserDataComplete();
    void StoreLocalData();

    // Each load command is owned here only while it runs and is null otherwise.
    std::shared_ptr<LoadLocalServerDataCommand> m_LoadLocalAppDataCommand;
    std::shared_ptr<LoadLocalUserDataCommand> m_LoadLocalUserDataCommand;
    // Shared ownership keeps the manager alive until this command is disposed.
    std::shared_ptr<kvo::zeph::DataManager> m_DataManager;
    ByteArray m_LocalAppDataPayload;
    ByteArray m_LocalUserDataPayload;
};

}  // namespace kvo::zeph
