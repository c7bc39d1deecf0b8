#pragma once
// JSON documents that the stand-ins keep on disk, read and written through the io module.
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

#include "platform/core/result.hpp"
#include "platform/io/file_system.hpp"

namespace platform::services::detail {

// Anything at all is at the path: a file, a folder, a FIFO, a dangling link.
bool anythingAt(const std::string& path);

// Deeper nesting is refused before parsing.
inline constexpr int kMaxJsonDepth = 64;

// Nothing when nothing is at the path; an error when the entry is not a regular file, cannot be
// read, is not JSON or nests deeper than kMaxJsonDepth.
Result<std::optional<nlohmann::ordered_json>> readJsonFile(io::FileSystem& files, const std::string& path);
// Compact JSON, written atomically; missing folders are created.
Result<void> writeJsonFile(io::FileSystem& files, const std::string& path, const nlohmann::ordered_json& doc);

// The member's text when the read document is an object holding a text there; empty otherwise.
std::string textMember(const Result<std::optional<nlohmann::ordered_json>>& doc, const char* member);

// The member as an array (empty when absent); false for another type or a non-object element.
bool objectsIn(const nlohmann::ordered_json& doc, const char* member, nlohmann::ordered_json& out);

// Renames whatever is at path to path + ".unreadable" (numbered when that is taken); never deletes.
// The new name, or empty when the rename failed.
std::string setAside(io::FileSystem& files, const std::string& path);

// A stand-in's state file. `load` reads the document; a wrong shape or member type makes it throw
// (nlohmann's type errors) or return false, and it must leave the caller's state alone until it
// succeeds. True when the file was loaded, false when it is missing or unusable: an unusable file
// is logged as an error naming `what`, set aside, and the caller starts empty.
bool loadStateFile(io::FileSystem& files, const std::string& path, const std::string& what,
                   const std::function<bool(const nlohmann::ordered_json&)>& load);

}  // namespace platform::services::detail
