#pragma once
// Reads whole files on a worker thread; GetFileData gives their bytes once the batch succeeded.
#include <memory>
#include <optional>
#include <string>

#include "framework/caching/abstract_file_system_interaction_command.hpp"

namespace velmo {

class LoadFromDiskCommand : public AbstractFileSystemInteractionCommand {
public:
    explicit LoadFromDiskCommand(const std::string& filePath);
    // A new list copied from the paths.
    explicit LoadFromDiskCommand(const PathCollection& filePaths);
    // Keeps the given collection itself; it is emptied when the command is disposed.
    explicit LoadFromDiskCommand(std::shared_ptr<PathCollection> filePaths);

    // The bytes read for the path; none when the batch failed or the path was not part of it.
    ByteArray GetFileData(const std::string& filePath) const;

protected:
    void Init(std::shared_ptr<PathCollection> filePaths);
    void ExecuteActual() override;
    void DisposeSelf() override;

    // Worker routine: reads each file into the table; a path listed twice fails at its second entry.
    static bool LoadFiles(const PathCollection& filePaths, FileDataTable& fileData,
                          std::optional<platform::Error>& exception, size_t& completedEntries);

    std::shared_ptr<PathCollection> m_FilePaths;
    std::shared_ptr<FileDataTable> m_FileData;
};

}  // namespace velmo
