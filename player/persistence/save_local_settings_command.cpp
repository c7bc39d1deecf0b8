/*
 * Encodes the settings the host holds when the command runs, not when it was created, and passes
 * the bytes to the shared save base; with no host or no settings the command fails without a
 * write.
 */
#include "player/persistence/save_local_settings_command.hpp"

#include <vector>

#include "app/local_settings.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

void SaveLocalSettingsCommand::ExecuteActual() {
    m_FilePath = FilePathConstants::FILE_PATH_LOCAL_SETTINGS_DATA();
    PlayerHost* app = PlayerHost::Current();
    std::shared_ptr<LocalSettings> settings = app ? app->LocalSettings() : nullptr;
    if (!settings) {
        FailAndComplete("No settings to write to " + m_FilePath);
        return;
    }
    std::vector<uint8_t> bytes = settings->GetEncryptedLocalPayload();
    WriteAndComplete(std::move(bytes), m_IsSyncronous);
}

}  // namespace kvo::zeph
