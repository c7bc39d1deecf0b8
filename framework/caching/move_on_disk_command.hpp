#pragma once
// Moves files on a worker thread: copies each to its destination (replacing it), then deletes the
// source.
#include <memory>
#include <optional>
#include <string>

#include "framework/caching/abstract_file_system_interaction_command.hpp"

namespace velmo {

class MoveOnDiskCommand : public AbstractFileSystemInteractionCommand {
public:
    MoveOnDiskCommand(const std::string& fromPath, const std::string& toPath);
    // A new table copied from the pairs (from-path -> to-path).
    explicit MoveOnDiskCommand(const PathTable& fromAndToPaths);

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

    // Worker routine: one move per pair, in table order.
    static bool CutAndPasteFiles(const PathTable& fromAndToFilePaths,
                                 std::optional<platform::Error>& exception, size_t& completedEntries);

    std::shared_ptr<PathTable> m_FileCutPasteData;
};

}  // namespace velmo
