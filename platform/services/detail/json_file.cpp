#include "platform/services/detail/json_file.hpp"

#include <filesystem>

namespace platform::services::detail {

Result<std::optional<nlohmann::ordered_json>> readJsonFile(io::FileSystem& files, const std::string& path) {
    using Out = Result<std::optional<nlohmann::ordered_json>>;
    if (!files.exists(path)) return Out(std::optional<nlohmann::ordered_json>());
    auto text = files.readAllText(path);
    if (!text.ok()) return Out(text.error());
    auto doc = nlohmann::ordered_json::parse(text.value(), nullptr, false);
    if (doc.is_discarded()) return Out(Error{ErrorKind::Parse, 0, "not valid JSON: " + path});
    return Out(std::optional<nlohmann::ordered_json>(std::move(doc)));
}

Result<void> writeJsonFile(io::FileSystem& files, const std::string& path,
                           const nlohmann::ordered_json& doc) {
    std::string parent = std::filesystem::path(path).parent_path().string();
    if (!parent.empty()) {
        if (auto made = files.createDirectories(parent); !made.ok()) return made;
    }
    std::string text = doc.dump();
    return files.writeAtomic(path, io::ByteView(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace platform::services::detail
