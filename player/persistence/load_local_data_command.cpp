/*
 * Chains two loads, app data and then the player save, each started from the completion of the one
 * before. The payloads wait in members until both are in, and are then handed to the DataManager
 * in one call. Nothing here inspects the bytes.
 */
#include "player/persistence/load_local_data_command.hpp"

#include "player/persistence/data_manager.hpp"
#include "player/persistence/load_local_server_data_command.hpp"
#include "player/persistence/load_local_user_data_command.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

void LoadLocalDataCommand::ExecuteActual() {
    // Without a host the pointer stays null: both loads still run and the command completes, but
    // nothing is stored.
    if (PlayerHost* app = PlayerHost::Current()) m_DataManager = app->DataManager;
    m_LoadLocalAppDataCommand = std::make_shared<LoadLocalServerDataCommand>();
    m_LoadLocalAppDataCommand->OnComplete.add(
        [this](void*, const velmo::EventArgs&) { HandleLoadLocalAppDataComplete(); }, this);
    m_LoadLocalAppDataCommand->Execute();
}

void LoadLocalDataCommand::HandleLoadLocalAppDataComplete() {
    // The payload is taken before the finished command is released.
    m_LocalAppDataPayload = m_LoadLocalAppDataCommand->LocalAppDataPayload();
    m_LoadLocalAppDataCommand.reset();
    LoadLocalUserData();
}

void LoadLocalDataCommand::LoadLocalUserData() {
    m_LoadLocalUserDataCommand = std::make_shared<LoadLocalUserDataCommand>();
    m_LoadLocalUserDataCommand->OnComplete.add(
        [this](void*, const velmo::EventArgs&) { HandleLoadLocalUserDataComplete(); }, this);
    m_LoadLocalUserDataCommand->Execute();
}

void LoadLocalDataCommand::HandleLoadLocalUserDataComplete() {
    m_LocalUserDataPayload = m_LoadLocalUserDataCommand->LocalUserPayload();
    m_LoadLocalUserDataCommand.reset();
    StoreLocalData();
}

void LoadLocalDataCommand::StoreLocalData() {
    if (m_DataManager) m_DataManager->StoreLocalData(m_LocalAppDataPayload, m_LocalUserDataPayload);
    // Completion comes after the store, so whoever waits for this command finds the payloads in
    // place.
    CompleteCommand();
}

void LoadLocalDataCommand::DisposeSelf() {
    // At most one of the two is set in a run, since the first is released before the second is
    // created.
    if (m_LoadLocalAppDataCommand) m_LoadLocalAppDataCommand->Dispose();
    if (m_LoadLocalUserDataCommand) m_LoadLocalUserDataCommand->Dispose();
    m_LoadLocalAppDataCommand.reset();
    m_LoadLocalUserDataCommand.reset();
    m_DataManager.reset();
    m_LocalAppDataPayload.reset();
    m_LocalUserDataPayload.reset();
    AbstractLogCommand::DisposeSelf();
}

}  // namespace kvo::zeph
