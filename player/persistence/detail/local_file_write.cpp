/*
 * Writes one file on the calling thread and turns failures, thrown or returned, into a Result.
 */
#include "player/persistence/detail/local_file_write.hpp"

#include <exception>
#include <filesystem>
#include <mutex>

#include "framework/assets/asset_manager.hpp"
#include "platform/io/file_system.hpp"

namespace kvo::zeph::detail {

platform::Result<void> WriteLocalFileSynchronously(const std::string& path,
                                                   const std::vector<uint8_t>& bytes) {
    // Held through both folder creation and write. The mutex is not recursive, so the caller must
    // not already hold it.
    std::lock_guard<std::mutex> lock(velmo::AssetManager::FILE_SYSTEM_LOCK);
    try {
        platform::io::FileSystem& files = platform::io::files();
        const std::string folder = std::filesystem::path(path).parent_path().string();
        // A bare file name has no parent and skips this step; "saves/a.dat" needs "saves".
        if (!folder.empty() && !files.dirExists(folder)) {
            if (auto made = files.createDirectories(folder); !made) return made;
        }
        // The old file stays whole until the new bytes are on disk.
        return files.writeAtomic(path, bytes);
    } catch (const std::exception& e) {
        return platform::Error{platform::ErrorKind::Io, 0, e.what()};
    }
}

}  // namespace kvo::zeph::detail
