#pragma once
// Deletes files, and the files directly inside folders, on a worker thread.
#include <memory>
#include <optional>
#include <string>

#include "framework/caching/abstract_file_system_interaction_command.hpp"

namespace velmo {

class DeleteFromDiskCommand : public AbstractFileSystemInteractionCommand {
public:
    explicit DeleteFromDiskCommand(const std::string& path);
    // A new list copied from the paths.
    explicit DeleteFromDiskCommand(const PathCollection& paths);
    // Keeps the given collection itself; it is emptied when the command is disposed.
    explicit DeleteFromDiskCommand(std::shared_ptr<PathCollection> paths);

protected:
    void Init(std::shared_ptr<PathCollection> paths);
    void ExecuteActual() override;
    void DisposeSelf() override;

    // Worker routine: DeletePath for each entry.
    static bool DeletePaths(const PathCollection& paths, std::optional<platform::Error>& exception,
                            size_t& completedEntries);
    // A path ending in "/" names a folder: its own files deleted, its sub-folders never entered, the
    // folder kept. Any other path that meets a folder fails.
    // A file: deleted. Nothing there: nothing to do.
    static platform::Result<void> DeletePath(const std::string& path);

    std::shared_ptr<PathCollection> m_Paths;
};

}  // namespace velmo
