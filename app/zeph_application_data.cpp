// The player record, the app data and the local settings the application holds, and the wipe of local data.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "framework/caching/delete_from_disk_command.hpp"
#include "framework/commands/sequential_command.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/io/paths.hpp"
#include "player/data/user_data.hpp"
#include "player/data/user_data_migration.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "player/persistence/save_manager.hpp"

namespace kvo::zeph {

std::shared_ptr<kvo::zeph::UserData> ZEPHApplication::UserData() {
    if (m_UserData) return m_UserData;
    platform::log::error(
        "[ZEPH] The player record was read before one was installed; its changes are not kept.");
    ShowFatalError(false);
    auto standIn = std::make_shared<kvo::zeph::UserData>();
    standIn->MarkAsStandIn();
    return standIn;
}

// Null is rejected before anything changes. The record is installed and the flag set before
// migration, which then works in place on the installed object each time this is called.
void ZEPHApplication::SetUserData(std::shared_ptr<kvo::zeph::UserData> userData) {
    if (!userData) throw std::invalid_argument("SetUserData needs a record");
    m_UserData = std::move(userData);
    SaveManager::INITIAL_USERDATA_SET = true;
    UserDataMigration::Migrate(*m_UserData);
}

void ZEPHApplication::WipeLocalUserData(std::function<void()> onComplete) {
    // The record in memory is replaced at once, before the files are deleted. It is assigned
    // directly, so neither the migration nor the flag in SetUserData is involved.
    m_UserData = std::make_shared<kvo::zeph::UserData>();
    m_OnWipeUserDataComplete = std::move(onComplete);
    auto sequence = std::make_shared<velmo::SequentialCommand>();
    const std::string folder = platform::io::paths().persistentData();
    // Each environment gets one command that deletes a save and its backup, so three commands
    // cover six paths whichever environment is running.
    for (EnvironmentType environment : {EnvironmentType::DEV, EnvironmentType::QA, EnvironmentType::PROD}) {
        const std::string save = folder + GetEnvironmentFilePathPrefix(environment) + "lu3.dat";
        sequence->AppendCommand(std::make_shared<velmo::DeleteFromDiskCommand>(
            std::vector<std::string>{save, save + FilePathConstants::BACKUP_FILE_SUFFIX}));
    }
    // The handler holds the sequence until it completes; nothing else keeps it.
    sequence->OnComplete.add(
        [this, sequence](void*, const velmo::EventArgs&) {
            // The callback is moved out and the member cleared before the call, so a callback that
            // starts another wipe does not have its new handler erased afterwards.
            auto callback = std::move(m_OnWipeUserDataComplete);
            m_OnWipeUserDataComplete = nullptr;
            if (callback) callback();
        },
        this);
    // Runs last, so that the handler is already attached if the sequence completes during this
    // call.
    sequence->Execute();
}

std::shared_ptr<kvo::zeph::AppData> ZEPHApplication::AppData() {
    if (m_AppData) return m_AppData;
    if (m_AppDataError.empty()) {
        // Filled as a local object and stored only after BuildAppData returns, so a half-built one
        // is never handed out. A failure's text is kept, and later calls throw it again without
        // another build.
        auto built = std::make_shared<kvo::zeph::AppData>();
        try {
            BuildAppData(*built);
            m_AppData = std::move(built);
            return m_AppData;
        } catch (const std::exception& e) {
            m_AppDataError = std::string("[ZEPH] The built-in content does not build: ") + e.what();
            platform::log::error(m_AppDataError);
        }
    }
    throw std::runtime_error(m_AppDataError);
}

void ZEPHApplication::SetAppData(std::shared_ptr<kvo::zeph::AppData> appData) {
    (void)appData;
}

void ZEPHApplication::SetLocalSettings(std::shared_ptr<kvo::zeph::LocalSettings> localSettings) {
    m_LocalSettings = std::move(localSettings);
}

// Reads the platform clock directly, the same source the ad cooldown uses.
platform::base::DateTime ZEPHApplication::ServerTimeUTC() const {
    return platform::clock().utcNow();
}

}  // namespace kvo::zeph
