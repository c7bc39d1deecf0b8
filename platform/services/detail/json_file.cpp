#include "platform/services/detail/json_file.hpp"

#include <sys/stat.h>

#include <filesystem>

#include "platform/codec/json/nesting_depth.hpp"
#include "platform/core/log.hpp"
#include "platform/services/detail/json_text.hpp"

namespace platform::services::detail {

bool anythingAt(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

Result<std::optional<nlohmann::ordered_json>> readJsonFile(io::FileSystem& files, const std::string& path) {
    using Out = Result<std::optional<nlohmann::ordered_json>>;
    if (!anythingAt(path)) return Out(std::optional<nlohmann::ordered_json>());
    auto text = files.readAllText(path);
    if (!text.ok()) return Out(text.error());
    if (codec::json::nestsDeeperThan(text.value(), kMaxJsonDepth))
        return Out(Error{ErrorKind::Parse, 0, "JSON nested too deeply: " + path});
    auto doc = parseJsonText(text.value());
    if (!doc) return Out(Error{ErrorKind::Parse, 0, "not valid JSON: " + path});
    return Out(std::move(doc));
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

std::string textMember(const Result<std::optional<nlohmann::ordered_json>>& doc, const char* member) {
    if (!doc.ok() || !doc.value() || !doc.value()->is_object()) return {};
    const nlohmann::ordered_json& object = *doc.value();
    if (!object.contains(member) || !object[member].is_string()) return {};
    return object[member].get<std::string>();
}

bool objectsIn(const nlohmann::ordered_json& doc, const char* member, nlohmann::ordered_json& out) {
    out = doc.value(member, nlohmann::ordered_json::array());
    if (!out.is_array()) return false;
    for (const auto& element : out) {
        if (!element.is_object()) return false;
    }
    return true;
}

std::string setAside(io::FileSystem& files, const std::string& path) {
    for (int n = 0; n < 100; ++n) {
        const std::string aside = path + ".unreadable" + (n == 0 ? "" : "." + std::to_string(n));
        if (anythingAt(aside)) continue;
        if (files.move(path, aside).ok()) return aside;
        return {};
    }
    return {};
}

bool loadStateFile(io::FileSystem& files, const std::string& path, const std::string& what,
                   const std::function<bool(const nlohmann::ordered_json&)>& load) {
    auto doc = readJsonFile(files, path);
    std::string problem;
    if (!doc.ok()) {
        problem = doc.error().message;
    } else if (!doc.value()) {
        return false;
    } else {
        try {
            if (load(*doc.value())) return true;
            problem = "wrong shape: " + path;
        } catch (const nlohmann::json::exception& e) {
            problem = "wrong shape: " + path + " (" + e.what() + ")";
        }
    }
    const std::string aside = setAside(files, path);
    log::error("[Platform Services] - " + what + " unreadable, starting empty: " + problem +
               (aside.empty() ? std::string(" (could not be set aside)") : " (kept as " + aside + ")"));
    return false;
}

}  // namespace platform::services::detail
