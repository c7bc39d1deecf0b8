/*
 * Deletes temporary files left beside the files this program writes under the persistent data
 * folder. The list of own files covers the three environments, not just the current one, and is
 * grouped by folder. Each folder is then scanned for names made of an own file name plus a
 * temporary ending, and the matches are deleted; files with other names are left alone.
 */
#include "player/persistence/temporary_file_sweeper.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/core/log.hpp"
#include "platform/io/file_system.hpp"
#include "platform/io/paths.hpp"
#include "player/analytics/analytics_client.hpp"
#include "player/data/device_id_util.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

namespace {
constexpr std::string_view TMP_SUFFIX = ".tmp";
constexpr EnvironmentType ENVIRONMENTS[] = {EnvironmentType::DEV, EnvironmentType::QA, EnvironmentType::PROD};
}  // namespace

std::vector<std::string> TemporaryFileSweeper::OwnFiles() {
    std::vector<std::string> files;
    for (EnvironmentType environment : ENVIRONMENTS) {
        // Dropping the first character makes the prefix relative: joined to the root below, a path
        // with a leading slash would replace the root. The prefix must not be empty, or substr
        // throws.
        const std::string prefix = PlayerHost::GetEnvironmentFilePathPrefix(environment).substr(1);
        for (const char* name :
             {FilePathConstants::LOCAL_USER_DATA_FILE_NAME, FilePathConstants::LOCAL_APP_DATA_FILE_NAME,
              FilePathConstants::LOCAL_SETTINGS_DATA_FILE_NAME})
            files.push_back(prefix + name);
        files.push_back(DeviceIDUtil::GetEnvironmentPath(environment) + DeviceIDUtil::DEVICE_ID_FILE_NAME);
    }
    files.push_back(AnalyticsClient::QUEUE_FILE_NAME);
    return files;
}

// Accepts the target name followed by ".tmp", or by a dot, digits and ".tmp". For "save.dat", the
// 12 characters of "save.dat.tmp" take the exact comparison; "save.dat.7.tmp" leaves the middle
// ".7" and matches, while "save.dat.old.tmp" fails the digit test and "save.dat7.tmp" has a middle
// of one character, too short.
bool TemporaryFileSweeper::IsTemporaryOf(const std::string& fileName, const std::string& targetName) {
    if (fileName.size() <= targetName.size() + TMP_SUFFIX.size()) return fileName == targetName + ".tmp";
    if (fileName.compare(0, targetName.size(), targetName) != 0) return false;
    if (!fileName.ends_with(TMP_SUFFIX)) return false;
    // target + "." + digits + ".tmp"
    const std::string middle =
        fileName.substr(targetName.size(), fileName.size() - targetName.size() - TMP_SUFFIX.size());
    return middle.size() >= 2 && middle[0] == '.' &&
           std::all_of(middle.begin() + 1, middle.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Returns how many files were deleted. Age is not looked at, so call it when no save is being
// written: a temporary file still in use would match too.
int TemporaryFileSweeper::RemoveStaleFiles() {
    namespace fs = std::filesystem;
    const std::string root = platform::io::paths().persistentData();
    // Own names by their folder.
    std::map<std::string, std::vector<std::string>> byFolder;
    for (const std::string& file : OwnFiles()) {
        const fs::path path = fs::path(root) / file;
        // Files that share a folder are grouped so that the folder is listed once.
        byFolder[path.parent_path().string()].push_back(path.filename().string());
    }
    int removed = 0;
    for (const auto& [folder, names] : byFolder) {
        std::error_code ec;
        // An environment that was never used has no folder, which is not an error.
        if (!fs::is_directory(folder, ec)) continue;
        std::vector<std::string> stale;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
            // A folder with a matching name is left in place.
            if (!entry.is_regular_file(ec)) continue;
            const std::string name = entry.path().filename().string();
            if (std::any_of(names.begin(), names.end(),
                            [&name](const std::string& own) { return IsTemporaryOf(name, own); }))
                stale.push_back(entry.path().string());
        }
        // Matches are collected before any deletion, so the listing does not change under the
        // iterator; sorting gives a fixed order, which directory listings do not promise.
        std::sort(stale.begin(), stale.end());
        for (const std::string& path : stale) {
            // A file that cannot be deleted is logged and left out of the count, and the sweep
            // goes on.
            if (auto result = platform::io::files().deleteFile(path); !result.ok()) {
                platform::log::warning("[ZEPH] - Couldn't remove the stale temporary file " + path + ": " +
                                       result.error().message);
                continue;
            }
            platform::log::info("[ZEPH] - Removed the stale temporary file " + path);
            ++removed;
        }
    }
    return removed;
}

}  // namespace kvo::zeph
