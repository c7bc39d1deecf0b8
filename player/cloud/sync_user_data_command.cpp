/*
 * Stamps the installed player record with a raised version, this device's id, the time and a new
 * progression hash, then sends the encrypted record and its version to the cloud. The stamps are
 * what a later resolution compares, so they are set before the payload is built. The reply arrives
 * asynchronously and completes the command whether the write worked or not.
 */
#include "player/cloud/sync_user_data_command.hpp"

#include <exception>

#include "platform/base/date_time.hpp"
#include "platform/core/clock.hpp"
#include "player/cloud/engine_services_api.hpp"
#include "player/cloud/server_constants.hpp"
#include "player/data/device_id_util.hpp"
#include "player/data/user_data.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

void SyncUserDataCommand::ExecuteActual() {
    if (!CheckIsConnected()) return;
    PlayerHost* app = PlayerHost::Current();
    if (!app || !app->UserDataIsInitialized()) {
        LogError("Failed to saved User Data: no player record is installed");
        CompleteOnce();
        return;
    }
    try {
        // Kept in a member so that the stamps and the payload come from the same record.
        m_UserData = app->UserData();
        // The setter saves the raised version to the local file before the cloud has it.
        m_UserData->SetServerDataVersion(m_UserData->ServerDataVersion() + 1u);
        // The resolution rules compare this id between the two copies to see whether the same
        // device synced both.
        m_UserData->SetLastSyncedDeviceID(DeviceIDUtil::LoginID());
        // UTC in the round-trip format, which the resolution rules parse back to find the later
        // save.
        m_UserData->SetLastSaveDate(platform::base::format(platform::clock().utcNow(), "o"));
        m_UserData->UpdateTotalProgressionHash(false);
        DoServerSave();
    } catch (const std::exception& e) {
        // Anything thrown while stamping or building the payload ends here, so the command still
        // completes.
        LogError(std::string("Failed to saved User Data: ") + e.what());
        CompleteOnce();
    }
}

void SyncUserDataCommand::DoServerSave() {
    Log("Syncing User Data to Server");
    // Both entries go in one request, so the payload and the separate version describe the same
    // save: a record at 7 is sent as 8 in both.
    EngineServicesAPI::CloudEntries entries{
        {ServerConstants::KEY_USER_DATA,
         platform::services::CloudValue::text(m_UserData->GetEncryptedServerPayload())},
        {ServerConstants::KEY_USER_DATA_VERSION,
         platform::services::CloudValue::uint32(m_UserData->ServerDataVersion())},
    };
    // A weak reference keeps a pending write from prolonging the command's life; the callback
    // locks it for as long as it runs.
    std::weak_ptr<velmo::AbstractCommand> weak = weak_from_this();
    EngineServicesAPI::SaveToCloud(entries).then(
        [this, weak](const platform::Result<EngineServicesAPI::SaveReply>& reply) {
            auto self = weak.lock();
            if (!self || IsDisposed()) return;
            // Three outcomes: an error, a reply that is empty, and an acknowledged write. Only the
            // last sets the success flag.
            if (!reply.ok()) {
                LogError("Failed to saved User Data: " + reply.error().message);
            } else if (!reply.value()) {
                // No reply: nobody could be signed in, so nothing was written.
                LogError("Failed to saved User Data: Player is not signed in.");
            } else {
                m_WasSuccessful = true;
                Log("Saved User Data Successful");
            }
            CompleteOnce();
        });
}

void SyncUserDataCommand::DisposeSelf() {
    m_UserData = nullptr;
    AbstractEngineServicesApiCommand::DisposeSelf();
}

}  // namespace kvo::zeph
