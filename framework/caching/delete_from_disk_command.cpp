#include "framework/caching/delete_from_disk_command.hpp"

#include <cerrno>
#include <utility>
#include <vector>

#include "platform/io/file_system.hpp"

namespace velmo {

DeleteFromDiskCommand::DeleteFromDiskCommand(const std::string& path) {
    Init(std::make_shared<PathCollection>(PathCollection{path}));
}

DeleteFromDiskCommand::DeleteFromDiskCommand(const PathCollection& paths) {
    Init(std::make_shared<PathCollection>(paths));
}

DeleteFromDiskCommand::DeleteFromDiskCommand(std::shared_ptr<PathCollection> paths) {
    Init(paths ? std::move(paths) : std::make_shared<PathCollection>());
}

void DeleteFromDiskCommand::Init(std::shared_ptr<PathCollection> paths) {
    m_Paths = std::move(paths);
}

void DeleteFromDiskCommand::ExecuteActual() {
    std::shared_ptr<const PathCollection> paths = m_Paths;
    BeginFileInteraction([paths](AsyncResult& result) {
        result.ReturnValue = DeletePaths(*paths, result.Exception, result.CompletedEntries);
    });
    PollFileInteraction();
}

bool DeleteFromDiskCommand::DeletePaths(const PathCollection& paths,
                                        std::optional<platform::Error>& exception, size_t& completedEntries) {
    return RunBatch(
        paths.size(), [&](size_t i) { return DeletePath(paths[i]); }, exception, completedEntries);
}

platform::Result<void> DeleteFromDiskCommand::DeletePath(const std::string& path) {
    using platform::io::Kind;
    platform::io::FileSystem& files = platform::io::files();
    if (files.dirExists(path)) {
        // A folder is emptied only when named as one; a file path that meets a folder fails.
        if (!path.ends_with('/')) {
            return platform::Error{platform::ErrorKind::Io, EISDIR, "Not a file, not deleted: " + path};
        }
        // Only the folder's own files go; what lies in its subfolders is never reached.
        platform::Result<std::vector<std::string>> fileList = files.enumerate(path, Kind::Files);
        if (!fileList) return fileList.error();
        for (const std::string& file : fileList.value()) {
            if (auto done = files.deleteFile(file); !done) return done;
        }
        return {};
    }
    if (files.exists(path)) return files.deleteFile(path);
    return {};
}

void DeleteFromDiskCommand::DisposeSelf() {
    const bool workerMayRun = IsFileInteractionRunning();
    AbstractFileSystemInteractionCommand::DisposeSelf();
    if (!workerMayRun && m_Paths) m_Paths->clear();
    m_Paths.reset();
}

}  // namespace velmo
