/*
 * Encodes an app-data record on the calling thread and hands the bytes to the shared save base for
 * a threaded write.
 */
#include "player/persistence/save_local_server_data_command.hpp"

#include <cstdint>
#include <optional>
#include <vector>

#include "app/app_data.hpp"
#include "player/persistence/file_path_constants.hpp"

namespace kvo::zeph {

namespace {
// The app data's payload form, when the record offers one.
template <typename Record>
std::optional<std::vector<uint8_t>> LocalPayloadOf(Record& record) {
    // Decided at compile time: a record type without this method still compiles and yields no
    // payload, which ends as a failed save.
    if constexpr (requires { record.GetEncryptedLocalPayload(); }) {
        auto bytes = record.GetEncryptedLocalPayload();
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    } else {
        return std::nullopt;
    }
}
}  // namespace

void SaveLocalServerDataCommand::ExecuteActual() {
    m_FilePath = FilePathConstants::FILE_PATH_LOCAL_APP_DATA();
    // A null record and a record without a payload form both give nullopt; an empty vector still
    // counts as a payload and goes on to the write.
    std::optional<std::vector<uint8_t>> bytes = m_AppData ? LocalPayloadOf(*m_AppData) : std::nullopt;
    if (!bytes) {
        FailAndComplete("No app data payload to write to " + m_FilePath);
        return;
    }
    WriteAndComplete(std::move(*bytes), false);
}

void SaveLocalServerDataCommand::DisposeSelf() {
    m_AppData.reset();
    detail::LocalSaveCommand::DisposeSelf();
}

}  // namespace kvo::zeph
