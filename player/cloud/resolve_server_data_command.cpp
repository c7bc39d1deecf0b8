/*
 * Swaps in the app data held by the DataManager, if there is any and it decodes, and saves it on
 * the device. Each path, including a failed decode or a failed save, ends in ApplyAppData, which
 * registers the asset libraries of whichever app data is then current and completes the command.
 */
#include "player/cloud/resolve_server_data_command.hpp"

#include "app/app_data.hpp"
#include "framework/assets/asset_manager.hpp"
#include "player/persistence/data_manager.hpp"
#include "player/persistence/save_local_server_data_command.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

ResolveServerDataCommand::ResolveServerDataCommand() = default;

ResolveServerDataCommand::~ResolveServerDataCommand() = default;

void ResolveServerDataCommand::ExecuteActual() {
    PlayerHost* app = PlayerHost::Current();
    m_DataManager = app ? app->DataManager : nullptr;
    // Without a host or a DataManager the payload is empty and the method leaves below, so app
    // cannot be null where SetAppData is called.
    const std::string payload = m_DataManager ? m_DataManager->ServerAppDataPayload() : std::string();
    if (payload.empty()) {
        ApplyAppData();
        return;
    }
    std::shared_ptr<AppData> serverAppData = AppData::DecryptFromServerPayload(payload);
    if (!serverAppData) {
        LogError("The server app data does not decode; the current app data stays");
        ApplyAppData();
        return;
    }
    // Set before the local save starts, so ApplyAppData works with the new data even when that
    // save fails.
    app->SetAppData(serverAppData);
    m_SaveLocalServerDataCommand = std::make_shared<SaveLocalServerDataCommand>(serverAppData);
    // The handler reads WasSuccessful and Exception afterwards, so the child must not dispose
    // itself on completion.
    m_SaveLocalServerDataCommand->WillDisposeOnComplete = false;
    m_SaveLocalServerDataCommand->OnComplete.add(
        [this](void*, const velmo::EventArgs&) { HandleSaveLocalServerDataComplete(); }, this);
    m_SaveLocalServerDataCommand->Execute();
}

void ResolveServerDataCommand::HandleSaveLocalServerDataComplete() {
    if (IsDisposed() || !m_SaveLocalServerDataCommand) return;
    if (!m_SaveLocalServerDataCommand->WasSuccessful) {
        const std::string reason = m_SaveLocalServerDataCommand->Exception
                                       ? m_SaveLocalServerDataCommand->Exception->message
                                       : std::string("unknown error");
        LogError("Saving the server app data locally failed: " + reason);
    }
    // The local variable keeps the child alive until this handler, called from the child's own
    // event, returns. The emptied member makes a repeated completion stop at the first check and
    // leaves DisposeSelf nothing to dispose of twice.
    auto save = std::move(m_SaveLocalServerDataCommand);
    m_SaveLocalServerDataCommand.reset();
    save->Dispose();
    ApplyAppData();
}

void ResolveServerDataCommand::ApplyAppData() {
    PlayerHost* app = PlayerHost::Current();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    if (appData && appData->Launch && appData->Launch->AggregateLibrariesVO)
        velmo::AssetManager::Instance()->AddAggregateLibrariesVO(*appData->Launch->AggregateLibrariesVO);
    CompleteCommand();
}

void ResolveServerDataCommand::DisposeSelf() {
    if (m_SaveLocalServerDataCommand) {
        // Handlers are removed before disposal so that the child cannot call back into a command
        // being torn down.
        m_SaveLocalServerDataCommand->OnComplete.clear();
        m_SaveLocalServerDataCommand->Dispose();
        m_SaveLocalServerDataCommand.reset();
    }
    m_DataManager.reset();
    AbstractLogCommand::DisposeSelf();
}

}  // namespace kvo::zeph
