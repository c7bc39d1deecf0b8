#pragma once
// Archive files, our own format: a compact JSON manifest {"Package":id,"Keys":[...]}.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/resources.hpp"

namespace platform::io {

// Through files(), so injected faults reach it. Null for a missing file, invalid text, a missing member
// or a wrong type.
std::optional<ArchiveManifest> readArchiveManifest(const std::string& path);
// Writes an archive file for a package id and keys (used by tools and tests).
bool writeArchive(const std::string& path, const std::string& packageId,
                  const std::vector<std::string>& keys);

}  // namespace platform::io
