#include "framework/caching/save_to_disk_command.hpp"

#include <utility>

#include "platform/io/file_system.hpp"

namespace velmo {

SaveToDiskCommand::SaveToDiskCommand(const std::string& filePath, std::vector<uint8_t> fileData) {
    auto table = std::make_shared<FileDataTable>();
    table->set(filePath, std::make_shared<const std::vector<uint8_t>>(std::move(fileData)));
    Init(std::move(table));
}

SaveToDiskCommand::SaveToDiskCommand(std::shared_ptr<FileDataTable> fileData) {
    Init(fileData ? std::move(fileData) : std::make_shared<FileDataTable>());
}

void SaveToDiskCommand::Init(std::shared_ptr<FileDataTable> fileData) {
    m_FileData = std::move(fileData);
}

void SaveToDiskCommand::ExecuteActual() {
    std::shared_ptr<const FileDataTable> fileData = m_FileData;
    BeginFileInteraction([fileData](AsyncResult& result) {
        result.ReturnValue = SaveFiles(*fileData, result.Exception, result.CompletedEntries);
    });
    PollFileInteraction();
}

bool SaveToDiskCommand::SaveFiles(const FileDataTable& fileData, std::optional<platform::Error>& exception,
                                  size_t& completedEntries) {
    return RunBatch(
        fileData.size(),
        [&](size_t i) -> platform::Result<void> {
            const auto& [path, bytes] = fileData.items()[i];
            if (!bytes) return platform::Error{platform::ErrorKind::Other, 0, "No bytes to write to " + path};
            if (auto folder = EnsureFolder(FolderOf(path)); !folder) return folder;
            return platform::io::files().writeAtomic(path, *bytes);
        },
        exception, completedEntries);
}

void SaveToDiskCommand::DisposeSelf() {
    const bool workerMayRun = IsFileInteractionRunning();
    AbstractFileSystemInteractionCommand::DisposeSelf();
    if (!workerMayRun && m_FileData) m_FileData->clear();
    m_FileData.reset();
}

}  // namespace velmo
