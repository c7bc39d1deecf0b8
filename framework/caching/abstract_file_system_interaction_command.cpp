#include "framework/caching/abstract_file_system_interaction_command.hpp"

#include <exception>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "framework/assets/asset_manager.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/core/workers.hpp"
#include "platform/io/file_system.hpp"

namespace velmo {

AbstractFileSystemInteractionCommand::AbstractFileSystemInteractionCommand()
    : m_AssetManager(AssetManager::Instance()) {
    SetState(CommandStateEnum::IDLE);
    WillDisposeOnComplete = true;
}

void AbstractFileSystemInteractionCommand::ExecuteActual() {
    throw std::logic_error("The method or operation is not implemented.");
}

void AbstractFileSystemInteractionCommand::BeginFileInteraction(WorkerRoutine routine) {
    auto result = std::make_shared<AsyncResult>();
    m_AsyncResult = result;
    // The worker fills its own copy, handed over by the completion; a job given up at its deadline
    // keeps writing only to what it owns. The poll notices the result on the asset manager's handle.
    auto working = std::make_shared<AsyncResult>();
    platform::workers().run([working, routine = std::move(routine)] { routine(*working); },
                            [result, working] {
                                *result = *working;
                                result->IsCompleted = true;
                                result->WorkerDone = true;
                            },
                            [result](const platform::Error& error) {
                                // The same failure as a file that cannot be read: nothing of the batch
                                // counts.
                                result->ReturnValue = false;
                                result->Exception = error;
                                result->CompletedEntries = 0;
                                result->IsCompleted = true;
                            });
}

void AbstractFileSystemInteractionCommand::PollFileInteraction() {
    if (m_IsPolling || !m_AssetManager) return;
    std::shared_ptr<UpdateHandle> handle = m_AssetManager->UpdateHandle();
    if (!handle) return;
    handle->OnUpdate.add(this, &AbstractFileSystemInteractionCommand::HandleFileInteractionUpdate);
    m_IsPolling = true;
}

void AbstractFileSystemInteractionCommand::StopPolling() {
    if (!m_IsPolling) return;
    m_IsPolling = false;
    if (!m_AssetManager) return;
    if (std::shared_ptr<UpdateHandle> handle = m_AssetManager->UpdateHandle()) {
        handle->OnUpdate.remove(this, &AbstractFileSystemInteractionCommand::HandleFileInteractionUpdate);
    }
}

void AbstractFileSystemInteractionCommand::HandleFileInteractionUpdate() {
    // A raise may still reach a command that was disposed earlier in the same frame.
    if (IsDisposed() || !m_IsPolling || !m_AsyncResult || !m_AsyncResult->IsCompleted) return;
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    StopPolling();
    std::shared_ptr<AsyncResult> result = m_AsyncResult;
    OnFileInteractionComplete(*result);
}

void AbstractFileSystemInteractionCommand::OnFileInteractionComplete(AsyncResult& result) {
    m_WasSuccessful = result.ReturnValue;
    m_Exception = result.Exception;
    m_CompletedEntries = result.CompletedEntries;
    CompleteCommand();
}

void AbstractFileSystemInteractionCommand::DisposeSelf() {
    // A running worker finishes its batch on its own; its result is dropped with the call.
    StopPolling();
    m_AsyncResult.reset();
    m_AssetManager.reset();
    AbstractCommand::DisposeSelf();
}

bool AbstractFileSystemInteractionCommand::RunBatch(
    size_t count, const std::function<platform::Result<void>(size_t)>& entry,
    std::optional<platform::Error>& exception, size_t& completedEntries) {
    std::lock_guard<std::mutex> lock(AssetManager::FILE_SYSTEM_LOCK);
    completedEntries = 0;
    for (size_t i = 0; i < count; ++i) {
        platform::Result<void> done;
        try {
            done = entry(i);
        } catch (const std::exception& e) {
            done = platform::Error{platform::ErrorKind::Other, 0, e.what()};
        }
        if (!done) {
            exception = done.error();
            return false;
        }
        completedEntries = i + 1;
    }
    exception.reset();
    return true;
}

std::string AbstractFileSystemInteractionCommand::FolderOf(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

platform::Result<void> AbstractFileSystemInteractionCommand::EnsureFolder(const std::string& folder) {
    platform::io::FileSystem& files = platform::io::files();
    if (folder.empty() || files.dirExists(folder)) return {};
    return files.createDirectories(folder);
}

}  // namespace velmo
