/*
 * Stamps the host's player record, encodes it and passes the bytes to the shared save base. All of
 * this happens on the calling thread, so a threaded write works on finished bytes and later
 * changes to the record wait for the next save. A standard exception on the way becomes a failed
 * command instead of leaving ExecuteActual.
 */
#include "player/persistence/save_local_user_data_command.hpp"

#include <exception>
#include <vector>

#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "player/data/device_id_util.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "player/persistence/save_manager.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

void SaveLocalUserDataCommand::ExecuteActual() {
    PlayerHost* app = PlayerHost::Current();
    // A closed gate completes the command without a write and without going through
    // FailAndComplete.
    if (!app || !app->UserDataIsInitialized() || SaveManager::RESOLVE_IN_PROGRESS ||
        !SaveManager::INITIAL_USERDATA_SET) {
        CompleteCommand();
        return;
    }
    m_FilePath = FilePathConstants::FILE_PATH_LOCAL_USER_DATA();

    std::vector<uint8_t> bytes;
    try {
        std::shared_ptr<UserData> userData = app->UserData();
        // The stamps and the hash are set before the encoding so that the written bytes carry
        // them.
        userData->LastSyncedDeviceID = DeviceIDUtil::LoginID();
        userData->LastSaveDate =
            platform::clock().utcNow().withKind(platform::base::DateTimeKind::Utc).toRoundTrip();
        userData->UpdateTotalProgressionHash(false);
        bytes = userData->GetEncryptedLocalPayload();
        platform::log::info(std::string("Saving Local User Data. Is Synchronous? ") +
                            (m_IsSyncronous ? "True" : "False") +
                            ", Vuzez Edir: " + std::to_string(userData->VuzezEdir()) +
                            ", Ink: " + std::to_string(userData->Ink()));
    } catch (const std::exception& e) {
        FailAndComplete(e.what());
        return;
    }

    WriteAndComplete(std::move(bytes), m_IsSyncronous);
}

}  // namespace kvo::zeph
