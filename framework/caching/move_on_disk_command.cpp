#include "framework/caching/move_on_disk_command.hpp"

#include <filesystem>

#include "platform/io/file_system.hpp"

namespace velmo {

MoveOnDiskCommand::MoveOnDiskCommand(const std::string& fromPath, const std::string& toPath)
    : m_FileCutPasteData(std::make_shared<PathTable>()) {
    m_FileCutPasteData->set(fromPath, toPath);
}

MoveOnDiskCommand::MoveOnDiskCommand(const PathTable& fromAndToPaths)
    : m_FileCutPasteData(std::make_shared<PathTable>(fromAndToPaths)) {}

void MoveOnDiskCommand::ExecuteActual() {
    std::shared_ptr<const PathTable> pairs = m_FileCutPasteData;
    BeginFileInteraction([pairs](AsyncResult& result) {
        result.ReturnValue = CutAndPasteFiles(*pairs, result.Exception, result.CompletedEntries);
    });
    PollFileInteraction();
}

bool MoveOnDiskCommand::CutAndPasteFiles(const PathTable& fromAndToFilePaths,
                                         std::optional<platform::Error>& exception,
                                         size_t& completedEntries) {
    return RunBatch(
        fromAndToFilePaths.size(),
        [&](size_t i) -> platform::Result<void> {
            const auto& [from, to] = fromAndToFilePaths.items()[i];
            platform::io::FileSystem& files = platform::io::files();
            // Copying a file onto itself and then deleting the source would lose it.
            const bool samePath = std::filesystem::path(from).lexically_normal() ==
                                  std::filesystem::path(to).lexically_normal();
            if (samePath && files.exists(from)) return {};
            platform::Result<platform::io::Bytes> bytes = files.readAllBytes(from);
            if (!bytes) return bytes.error();
            if (auto folder = EnsureFolder(FolderOf(to)); !folder) return folder;
            // Replaced through a temporary file, like a save, so the destination is never torn.
            if (auto copied = files.writeAtomic(to, bytes.value()); !copied) return copied;
            return files.deleteFile(from);
        },
        exception, completedEntries);
}

void MoveOnDiskCommand::DisposeSelf() {
    const bool workerMayRun = IsFileInteractionRunning();
    AbstractFileSystemInteractionCommand::DisposeSelf();
    if (!workerMayRun && m_FileCutPasteData) m_FileCutPasteData->clear();
    m_FileCutPasteData.reset();
}

}  // namespace velmo
