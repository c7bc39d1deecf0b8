#include "framework/caching/load_from_disk_command.hpp"

#include <utility>

#include "platform/io/file_system.hpp"

namespace velmo {

LoadFromDiskCommand::LoadFromDiskCommand(const std::string& filePath) {
    Init(std::make_shared<PathCollection>(PathCollection{filePath}));
}

LoadFromDiskCommand::LoadFromDiskCommand(const PathCollection& filePaths) {
    Init(std::make_shared<PathCollection>(filePaths));
}

LoadFromDiskCommand::LoadFromDiskCommand(std::shared_ptr<PathCollection> filePaths) {
    Init(filePaths ? std::move(filePaths) : std::make_shared<PathCollection>());
}

void LoadFromDiskCommand::Init(std::shared_ptr<PathCollection> filePaths) {
    m_FilePaths = std::move(filePaths);
    m_FileData = std::make_shared<FileDataTable>();
}

AbstractFileSystemInteractionCommand::ByteArray LoadFromDiskCommand::GetFileData(
    const std::string& filePath) const {
    if (!m_WasSuccessful || !m_FileData) return nullptr;
    const ByteArray* bytes = m_FileData->find(filePath);
    return bytes ? *bytes : nullptr;
}

void LoadFromDiskCommand::ExecuteActual() {
    std::shared_ptr<const PathCollection> paths = m_FilePaths;
    // The worker fills m_FileData itself; the main thread reads it only after the completion.
    std::shared_ptr<FileDataTable> fileData = m_FileData;
    BeginFileInteraction([paths, fileData](AsyncResult& result) {
        result.ReturnValue = LoadFiles(*paths, *fileData, result.Exception, result.CompletedEntries);
    });
    PollFileInteraction();
}

bool LoadFromDiskCommand::LoadFiles(const PathCollection& filePaths, FileDataTable& fileData,
                                    std::optional<platform::Error>& exception, size_t& completedEntries) {
    return RunBatch(
        filePaths.size(),
        [&](size_t i) -> platform::Result<void> {
            const std::string& path = filePaths[i];
            if (fileData.contains(path)) {
                return platform::Error{platform::ErrorKind::Other, 0,
                                       "An item with the same key has already been added. Key: " + path};
            }
            platform::Result<platform::io::Bytes> bytes = platform::io::files().readAllBytes(path);
            if (!bytes) return bytes.error();
            fileData.set(path, std::make_shared<const platform::io::Bytes>(std::move(bytes).value()));
            return {};
        },
        exception, completedEntries);
}

void LoadFromDiskCommand::DisposeSelf() {
    const bool workerMayRun = IsFileInteractionRunning();
    AbstractFileSystemInteractionCommand::DisposeSelf();
    // A running worker still walks these; they are let go without being emptied.
    if (!workerMayRun) {
        if (m_FilePaths) m_FilePaths->clear();
        if (m_FileData) m_FileData->clear();
    }
    m_FilePaths.reset();
    m_FileData.reset();
}

}  // namespace velmo
