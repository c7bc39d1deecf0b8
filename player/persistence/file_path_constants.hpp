#pragma once
// Where the three local files lie: the persistent data folder, the environment prefix, the name.
#include <string>

#include "app/environment_type.hpp"

namespace kvo::zeph {

class FilePathConstants {
public:
    static constexpr const char* LOCAL_USER_DATA_FILE_NAME = "lu3.dat";
    static constexpr const char* LOCAL_APP_DATA_FILE_NAME = "la.dat";
    static constexpr const char* LOCAL_SETTINGS_DATA_FILE_NAME = "ls.dat";
    // Beside the player save: the last good save read, and a save that could not be read.
    static constexpr const char* BACKUP_FILE_SUFFIX = ".bak";
    static constexpr const char* DAMAGED_FILE_SUFFIX = ".damaged";

    // Computed on first use and kept; an empty kept path is computed again.
    static const std::string& FILE_PATH_LOCAL_USER_DATA();
    static const std::string& FILE_PATH_LOCAL_APP_DATA();
    static const std::string& FILE_PATH_LOCAL_SETTINGS_DATA();

    // The player-save path of any environment, not kept.
    static std::string GetFilePathForLocalUserData(EnvironmentType environment);

private:
    friend struct FilePathConstantsReset;
    static inline std::string sz_FilePathLocalUserData;
    static inline std::string sz_FilePathLocalAppData;
    static inline std::string sz_FilePathLocalSettingsData;
};

}  // namespace kvo::zeph
