/*
 * Builds the save paths and keeps the production ones in static strings, where an empty string
 * means not computed yet. The reset hook empties them, so the next call builds them from the new
 * engine's folder.
 */
#include "player/persistence/file_path_constants.hpp"

#include "platform/core/reset.hpp"
#include "platform/io/paths.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

// The kept paths are private; this struct is the friend through which the hook reaches them.
struct FilePathConstantsReset {
    static void Run() {
        FilePathConstants::sz_FilePathLocalUserData.clear();
        FilePathConstants::sz_FilePathLocalAppData.clear();
        FilePathConstants::sz_FilePathLocalSettingsData.clear();
    }
};

namespace {
// Each engine has its own data folder, so the kept paths start over with it.
PLATFORM_RESET_HOOK(zeph_file_path_constants) {
    FilePathConstantsReset::Run();
}

// No separator is added between the three parts, so any slash needed must already be in the folder
// or the prefix.
std::string PathFor(EnvironmentType environment, const char* fileName) {
    return platform::io::paths().persistentData() + PlayerHost::GetEnvironmentFilePathPrefix(environment) +
           fileName;
}
}  // namespace

// The reference is to the static string itself, which a reset empties; copy the path to keep it
// beyond that.
const std::string& FilePathConstants::FILE_PATH_LOCAL_USER_DATA() {
    if (sz_FilePathLocalUserData.empty())
        sz_FilePathLocalUserData = GetFilePathForLocalUserData(EnvironmentType::PROD);
    return sz_FilePathLocalUserData;
}

const std::string& FilePathConstants::FILE_PATH_LOCAL_APP_DATA() {
    if (sz_FilePathLocalAppData.empty())
        sz_FilePathLocalAppData = PathFor(EnvironmentType::PROD, LOCAL_APP_DATA_FILE_NAME);
    return sz_FilePathLocalAppData;
}

const std::string& FilePathConstants::FILE_PATH_LOCAL_SETTINGS_DATA() {
    if (sz_FilePathLocalSettingsData.empty())
        sz_FilePathLocalSettingsData = PathFor(EnvironmentType::PROD, LOCAL_SETTINGS_DATA_FILE_NAME);
    return sz_FilePathLocalSettingsData;
}

std::string FilePathConstants::GetFilePathForLocalUserData(EnvironmentType environment) {
    return PathFor(environment, LOCAL_USER_DATA_FILE_NAME);
}

}  // namespace kvo::zeph
