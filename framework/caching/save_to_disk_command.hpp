#pragma once
// Writes whole files on a worker thread. Each file is written to a temporary file in its folder and
// renamed over the old one, so an interrupted write never leaves a torn file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/caching/abstract_file_system_interaction_command.hpp"

namespace velmo {

class SaveToDiskCommand : public AbstractFileSystemInteractionCommand {
public:
    SaveToDiskCommand(const std::string& filePath, std::vector<uint8_t> fileData);
    // Keeps the given table itself; it is emptied when the command is disposed.
    explicit SaveToDiskCommand(std::shared_ptr<FileDataTable> fileData);

protected:
    void Init(std::shared_ptr<FileDataTable> fileData);
    void ExecuteActual() override;
    void DisposeSelf() override;

    // Worker routine: creates each file's missing folders, then replaces the whole file.
    static bool SaveFiles(const FileDataTable& fileData, std::optional<platform::Error>& exception,
                          size_t& completedEntries);

    std::shared_ptr<FileDataTable> m_FileData;
};

}  // namespace velmo
