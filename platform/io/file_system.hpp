#pragma once
// Every file access of the framework and the game goes through here. Safe on the main thread and
// on worker threads; injected faults (FileFaultControl) report as errors, never as exceptions.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.hpp"
#include "platform/io/file_reader.hpp"

namespace platform::io {

namespace detail {
class FaultState;
}

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

// What enumerate lists.
enum class Kind : uint8_t { Files = 1, Dirs = 2, All = 3 };
constexpr Kind operator|(Kind a, Kind b) {
    return Kind(uint8_t(a) | uint8_t(b));
}
constexpr bool has(Kind set, Kind k) {
    return (uint8_t(set) & uint8_t(k)) != 0;
}

// Errors carry ErrorKind::NotFound for a missing path and ErrorKind::Io otherwise; the code is the
// errno value and the message names the path.
class FileSystem {
public:
    FileSystem();
    ~FileSystem();
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    // A regular file (or a link to one) is there.
    bool exists(const std::string& path) const;
    bool dirExists(const std::string& path) const;

    Result<Bytes> readAllBytes(const std::string& path) const;
    Result<std::string> readAllText(const std::string& path) const;
    // Lines split at "\n", "\r\n" or "\r"; a final line end adds no empty line.
    Result<std::vector<std::string>> readAllLines(const std::string& path) const;

    // Replace the whole file, creating missing parent folders. Not atomic: a failure part way may
    // leave a partial file.
    Result<void> writeAllBytes(const std::string& path, ByteView bytes);
    Result<void> writeAllText(const std::string& path, std::string_view text);
    // Each line followed by "\n".
    Result<void> writeAllLines(const std::string& path, const std::vector<std::string>& lines);
    // Writes a temporary file in the same folder, syncs it and renames it over path. On any failure
    // the old file stays as it was and the temporary file is removed.
    Result<void> writeAtomic(const std::string& path, ByteView bytes);

    // Nothing at path counts as deleted.
    Result<void> deleteFile(const std::string& path);
    // NotFound for a missing source; an existing target fails unless overwrite is set.
    Result<void> move(const std::string& from, const std::string& to, bool overwrite = false);
    Result<void> copy(const std::string& from, const std::string& to, bool overwrite = false);

    Result<void> createDirectories(const std::string& path);
    // A missing folder counts as deleted; a non-empty one fails unless recursive is set.
    Result<void> deleteDirectory(const std::string& path, bool recursive);
    // Removes the folder only when it is empty (a missing folder counts as deleted).
    Result<void> deleteEmptyDirectory(const std::string& path);

    // Full paths of the entries, sorted by byte order of the whole path.
    Result<std::vector<std::string>> enumerate(const std::string& dir, Kind kind,
                                               bool recursive = false) const;
    Result<uint64_t> fileSize(const std::string& path) const;
    Result<FileReader> openRead(const std::string& path) const;

private:
    friend class FileFaultControl;
    Result<void> write(const std::string& path, ByteView bytes, bool atomic);

    std::unique_ptr<detail::FaultState> faults_;
};

// The current engine's file system.
FileSystem& files();

}  // namespace platform::io
