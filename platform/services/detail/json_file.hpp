#pragma once
// JSON documents that the stand-ins keep on disk, read and written through the io module.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "platform/core/result.hpp"
#include "platform/io/file_system.hpp"

namespace platform::services::detail {

// Nothing when the file is missing; an error when it cannot be read or is not JSON.
Result<std::optional<nlohmann::ordered_json>> readJsonFile(io::FileSystem& files, const std::string& path);
// Compact JSON, written atomically; missing folders are created.
Result<void> writeJsonFile(io::FileSystem& files, const std::string& path, const nlohmann::ordered_json& doc);

}  // namespace platform::services::detail
