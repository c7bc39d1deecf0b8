/*
 * Turns the settings file into live settings on the player host. A nested load command fetches the
 * bytes; its completion handler decodes them, installs the result or the defaults, applies the
 * audio mutes and completes this command. The listener is attached before the load starts, so a
 * load that finishes at once is still heard.
 */
#include "player/persistence/load_local_settings_command.hpp"

#include "app/local_settings.hpp"
#include "framework/caching/load_from_disk_command.hpp"
#include "platform/core/log.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "player/persistence/save_manager.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

void LoadLocalSettingsCommand::ExecuteActual() {
    m_FilePath = FilePathConstants::FILE_PATH_LOCAL_SETTINGS_DATA();
    m_LoadFilesCommand = std::make_shared<velmo::LoadFromDiskCommand>(m_FilePath);
    m_LoadFilesCommand->OnComplete.add([this](void*, const velmo::EventArgs&) { HandleLoadComplete(); },
                                       this);
    m_LoadFilesCommand->Execute();
}

void LoadLocalSettingsCommand::HandleLoadComplete() {
    velmo::LoadFromDiskCommand::ByteArray bytes = m_LoadFilesCommand->GetFileData(m_FilePath);
    PlayerHost* app = PlayerHost::Current();
    std::shared_ptr<LocalSettings> loaded = bytes ? LocalSettings::DecryptFromLocalPayload(*bytes) : nullptr;
    // Without a host nothing is installed, yet the command still completes, so whoever waits on it
    // can go on.
    if (app) {
        if (loaded) {
            app->SetLocalSettings(loaded);
        } else {
            // Settings the host already has are reset in place; a new object is made just when
            // there is none, so the calls below have one to work on.
            if (!app->LocalSettings()) app->SetLocalSettings(std::make_shared<LocalSettings>());
            app->LocalSettings()->SetLocalSettingsDefaults();
            // A damaged file is replaced by the defaults at the next settings check.
            if (bytes) {
                platform::log::warning("[LOAD LOCAL SETTINGS] " + m_FilePath +
                                       " is damaged; using the defaults");
                if (app->m_SaveManager) app->m_SaveManager->QueueSettingsLocalSave();
            }
        }
        app->LocalSettings()->SetAudioManagerMuteSettings();
    }
    m_LoadFilesCommand->Dispose();
    m_LoadFilesCommand.reset();
    CompleteCommand();
}

void LoadLocalSettingsCommand::DisposeSelf() {
    if (m_LoadFilesCommand) {
        m_LoadFilesCommand->Dispose();
        m_LoadFilesCommand.reset();
    }
    velmo::AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph
