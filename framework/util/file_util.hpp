#pragma once
// File and folder chores on the platform's file system.
#include <stdexcept>
#include <string>

namespace velmo::util {

// A file-system operation failed; the text is the file system's own.
class IOError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A folder that must exist does not.
class DirectoryNotFoundError : public IOError {
public:
    using IOError::IOError;
};

class FileUtil {
public:
    FileUtil() = delete;

    // Creates the folder with its missing parents; true when it was not there before.
    static bool CreateDirectoryIfNotExist(const std::string& path);
    // When the file is missing, creates its folder and an empty file. Returns the path.
    static std::string CreateFileIfNotExist(const std::string& path);
    static void DeleteFileIfExists(const std::string& path);
    // Deletes the folder when it exists and holds neither files nor sub-folders.
    static void DeleteDirectoryIfEmpty(const std::string& path);
    // Copies every file (overwriting) and, recursively, every sub-folder into destPath, creating it
    // when missing. A missing source throws DirectoryNotFoundError.
    static void CopyDirectory(const std::string& sourcePath, const std::string& destPath);
};

}  // namespace velmo::util
