#include "player/persistence/load_local_user_data_command.hpp"

#include <string_view>

#include "framework/caching/load_from_disk_command.hpp"
#include "platform/core/log.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/file_path_constants.hpp"

namespace kvo::zeph {

namespace {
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
    // A file that does not decode counts as no local copy on every path that reads it.
    if (payload && !HoldsPlayerRecord(*payload)) {
        platform::log::warning("[LOAD LOCAL USER DATA] " + m_FilePath +
                               " does not hold a player record; treated as no local data");
        payload = nullptr;
    }
    m_LocalUserPayload = std::move(payload);
    m_LoadFilesCommand->Dispose();
    m_LoadFilesCommand.reset();
    CompleteCommand();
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
