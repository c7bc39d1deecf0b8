#pragma once
// Base of the disk commands: one batch of file work on a worker thread under
// AssetManager::FILE_SYSTEM_LOCK, completed on the main thread by a per-frame poll on the asset
// manager's update handle.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/commands/abstract_command.hpp"
#include "platform/base/ordered_map.hpp"
#include "platform/core/result.hpp"

namespace velmo {

class AssetManager;

class AbstractFileSystemInteractionCommand : public AbstractCommand {
public:
    // A file's bytes; empty means none.
    using ByteArray = std::shared_ptr<const std::vector<uint8_t>>;
    // Tables keep their entries in insertion order and are walked in that order.
    using FileDataTable = platform::base::OrderedMap<std::string, ByteArray>;
    using PathTable = platform::base::OrderedMap<std::string, std::string>;
    using PathCollection = std::vector<std::string>;

    ~AbstractFileSystemInteractionCommand() override = default;

    // Meaningful once OnComplete has been raised.
    bool WasSuccessful() const { return m_WasSuccessful; }
    // The error of the first entry that failed, or none.
    const std::optional<platform::Error>& Exception() const { return m_Exception; }
    // How many entries of the batch were carried out before it stopped (all of them on success).
    size_t CompletedEntries() const { return m_CompletedEntries; }

protected:
    // What the worker routine reports. The worker writes the outputs; the main thread reads them
    // only after the completion has set IsCompleted.
    struct AsyncResult {
        bool IsCompleted = false;  // main thread only
        bool WorkerDone = false;   // main thread only: the worker is known to have ended
        bool ReturnValue = false;
        std::optional<platform::Error> Exception;
        size_t CompletedEntries = 0;
    };
    using WorkerRoutine = std::function<void(AsyncResult&)>;

    AbstractFileSystemInteractionCommand();

    // Every command overrides this with BeginFileInteraction(routine) and PollFileInteraction().
    void ExecuteActual() override;
    void DisposeSelf() override;
    // Main thread, once the worker has finished: collects the results and completes the command.
    virtual void OnFileInteractionComplete(AsyncResult& result);

    // Starts the routine on a worker thread. The routine must not touch the command, which may be
    // gone before it ends; it works only on what it captured and on the result.
    void BeginFileInteraction(WorkerRoutine routine);
    void PollFileInteraction();
    // A worker call has started and has not been seen to end (one given up at its deadline may
    // still be running, so what it captured must not be touched).
    bool IsFileInteractionRunning() const { return m_AsyncResult && !m_AsyncResult->WorkerDone; }

    // The common worker loop: takes the file-system lock, runs entry(0..count-1) in order and
    // stops at the first failure, which goes to exception. Returns whether every entry went through.
    static bool RunBatch(size_t count, const std::function<platform::Result<void>(size_t)>& entry,
                         std::optional<platform::Error>& exception, size_t& completedEntries);
    // The folder part of a path ("" when it has none).
    static std::string FolderOf(const std::string& path);
    // Creates the folder and its parents when it does not exist.
    static platform::Result<void> EnsureFolder(const std::string& folder);

    std::shared_ptr<AssetManager> m_AssetManager;
    std::shared_ptr<AsyncResult> m_AsyncResult;
    bool m_WasSuccessful = false;
    std::optional<platform::Error> m_Exception;
    size_t m_CompletedEntries = 0;

private:
    void HandleFileInteractionUpdate();
    void StopPolling();
    bool m_IsPolling = false;
};

}  // namespace velmo
