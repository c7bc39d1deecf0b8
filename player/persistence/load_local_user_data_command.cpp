#include "player/persistence/load_local_user_data_command.hpp"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "framework/caching/load_from_disk_command.hpp"
#include "platform/core/log.hpp"
#include "platform/io/file_system.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/file_path_constants.hpp"

namespace kvo::zeph {

namespace {
// A file, a folder, a FIFO: whatever stands in the save's place.
bool AnythingAt(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Only a JSON object can be a player record; "null", arrays and bare values are damage.
bool HoldsPlayerRecord(const std::vector<uint8_t>& bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || text[first] != '{') return false;
    return UserData::DecryptFromLocalPayload(bytes, false) != nullptr;
}
}  // namespace

void LoadLocalUserDataCommand::ExecuteActual() {
    m_FilePath = FilePathConstants::FILE_PATH_LOCAL_USER_DATA();
    m_LoadFilesCommand = std::make_shared<velmo::LoadFromDiskCommand>(m_FilePath);
    m_LoadFilesCommand->OnComplete.add([this](void*, const velmo::EventArgs&) { HandleLoadComplete(); },
                                       this);
    m_LoadFilesCommand->Execute();
}

void LoadLocalUserDataCommand::HandleLoadComplete() {
    ByteArray payload = m_LoadFilesCommand->GetFileData(m_FilePath);
    platform::io::FileSystem& files = platform::io::files();
    const std::string backupPath = m_FilePath + FilePathConstants::BACKUP_FILE_SUFFIX;
    if (payload && HoldsPlayerRecord(*payload)) {
        // The good save read now is what a later unreadable one falls back to.
        if (auto kept = files.writeAtomic(backupPath, *payload); !kept) {
            platform::log::warning("[LOAD LOCAL USER DATA] Backup not written: " + kept.error().message);
        }
    } else if (payload || AnythingAt(m_FilePath)) {
        if (payload) {
            KeepDamagedCopy(*payload);
            platform::log::warning("[LOAD LOCAL USER DATA] " + m_FilePath + " does not hold a player record");
        } else {
            platform::log::warning("[LOAD LOCAL USER DATA] " + m_FilePath + " could not be read");
        }
        // A file that does not decode counts as no local copy on every path that reads it, unless
        // the backup of the last good save does.
        payload = nullptr;
        if (auto backup = files.readAllBytes(backupPath); backup && HoldsPlayerRecord(backup.value())) {
            platform::log::warning("[LOAD LOCAL USER DATA] Using the backup " + backupPath);
            payload = std::make_shared<const std::vector<uint8_t>>(std::move(backup).value());
        } else {
            platform::log::warning("[LOAD LOCAL USER DATA] No usable backup; treated as no local data");
        }
    }
    m_LocalUserPayload = std::move(payload);
    m_LoadFilesCommand->Dispose();
    m_LoadFilesCommand.reset();
    CompleteCommand();
}

void LoadLocalUserDataCommand::KeepDamagedCopy(const std::vector<uint8_t>& bytes) const {
    platform::io::FileSystem& files = platform::io::files();
    const std::string base = m_FilePath + FilePathConstants::DAMAGED_FILE_SUFFIX;
    for (int n = 0; n < 100; ++n) {
        const std::string path = n == 0 ? base : base + "." + std::to_string(n);
        if (AnythingAt(path)) {
            // The same damage seen again is kept once.
            if (auto old = files.readAllBytes(path); old && old.value() == bytes) return;
            continue;
        }
        if (auto kept = files.writeAtomic(path, bytes); !kept) {
            platform::log::warning("[LOAD LOCAL USER DATA] Damaged save not kept: " + kept.error().message);
        } else {
            platform::log::warning("[LOAD LOCAL USER DATA] Damaged save kept as " + path);
        }
        return;
    }
}

void LoadLocalUserDataCommand::DisposeSelf() {
    if (m_LoadFilesCommand) {
        m_LoadFilesCommand->Dispose();
        m_LoadFilesCommand.reset();
    }
    m_LocalUserPayload.reset();
    velmo::AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph
