#include "framework/util/file_util.hpp"

#include <vector>

#include "platform/io/file_system.hpp"

namespace velmo::util {

namespace {

void check(const platform::Result<void>& result) {
    if (!result) throw IOError(result.error().message);
}

template <typename T>
T take(platform::Result<T> result) {
    if (!result) throw IOError(result.error().message);
    return std::move(result).value();
}

std::string fileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

bool FileUtil::CreateDirectoryIfNotExist(const std::string& path) {
    platform::io::FileSystem& files = platform::io::files();
    if (files.dirExists(path)) return false;
    check(files.createDirectories(path));
    return true;
}

std::string FileUtil::CreateFileIfNotExist(const std::string& path) {
    platform::io::FileSystem& files = platform::io::files();
    if (!files.exists(path)) {
        const std::string folder = folderOf(path);
        if (!folder.empty()) CreateDirectoryIfNotExist(folder);
        check(files.writeAllBytes(path, platform::io::ByteView()));
    }
    return path;
}

void FileUtil::DeleteFileIfExists(const std::string& path) {
    platform::io::FileSystem& files = platform::io::files();
    if (files.exists(path)) check(files.deleteFile(path));
}

void FileUtil::DeleteDirectoryIfEmpty(const std::string& path) {
    platform::io::FileSystem& files = platform::io::files();
    if (!files.dirExists(path)) return;
    if (!take(files.enumerate(path, platform::io::Kind::All)).empty()) return;
    check(files.deleteEmptyDirectory(path));
}

void FileUtil::CopyDirectory(const std::string& sourcePath, const std::string& destPath) {
    platform::io::FileSystem& files = platform::io::files();
    if (!files.dirExists(sourcePath))
        throw DirectoryNotFoundError("Source directory is not found at path " + sourcePath);
    CreateDirectoryIfNotExist(destPath);
    for (const std::string& file : take(files.enumerate(sourcePath, platform::io::Kind::Files)))
        check(files.copy(file, destPath + "/" + fileName(file), true));
    for (const std::string& folder : take(files.enumerate(sourcePath, platform::io::Kind::Dirs)))
        CopyDirectory(folder, destPath + "/" + fileName(folder));
}

}  // namespace velmo::util
