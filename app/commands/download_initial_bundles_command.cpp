/*
 * Follows one library handle from subscription to disposal and forwards its progress to the
 * callback. ExecuteActual subscribes and starts the download if needed; the completion handler
 * reports once more, releases the handle and completes. DisposeHandle is the single place where
 * the handle is given up, shared by completion and DisposeSelf.
 */
#include "app/commands/download_initial_bundles_command.hpp"

#include <utility>

#include "framework/assets/library_handle.hpp"

namespace kvo::zeph {

DownloadInitialBundlesCommand::DownloadInitialBundlesCommand(ProgressCallback progressCallback)
    : m_ProgressCallback(std::move(progressCallback)) {}

DownloadInitialBundlesCommand::DownloadInitialBundlesCommand(ProgressCallback progressCallback,
                                                             velmo::LibraryHandle* libraryHandle)
    : m_LibraryHandle(libraryHandle), m_ProgressCallback(std::move(progressCallback)) {}

// Defined here, where the full LibraryHandle type is included; the header only forward-declares
// it.
DownloadInitialBundlesCommand::~DownloadInitialBundlesCommand() = default;

void DownloadInitialBundlesCommand::ExecuteActual() {
    velmo::LibraryHandle* handle = m_LibraryHandle.get();
    if (!handle) {
        CompleteCommand();
        return;
    }
    handle->OnDownloadToDiskProgress.add(this,
                                         &DownloadInitialBundlesCommand::HandleOnDownloadToDiskProgress);
    handle->OnDownloadToDiskComplete.add(this,
                                         &DownloadInitialBundlesCommand::HandleOnDownloadToDiskComplete);
    // Subscribing comes first so that events raised by the start are seen. A handle that is not
    // idle is only listened to, not started again.
    if (handle->State() == velmo::LibraryHandleStateEnum::IDLE) handle->DownloadToDisk();
}

void DownloadInitialBundlesCommand::HandleOnDownloadToDiskProgress(void*, const velmo::EventArgs&) {
    if (velmo::LibraryHandle* handle = m_LibraryHandle.get())
        ReportProgress(handle->ProgressDownloadToDisk());
}

void DownloadInitialBundlesCommand::HandleOnDownloadToDiskComplete(void*, const velmo::EventArgs&) {
    // The last report has to precede DisposeHandle, which clears the reference the progress is
    // read from.
    if (velmo::LibraryHandle* handle = m_LibraryHandle.get())
        ReportProgress(handle->ProgressDownloadToDisk());
    DisposeHandle();
    CompleteCommand();
}

void DownloadInitialBundlesCommand::ReportProgress(float progress) const {
    // Calling an empty std::function throws, so a missing callback is skipped.
    if (m_ProgressCallback) m_ProgressCallback(progress);
}

void DownloadInitialBundlesCommand::DisposeHandle() {
    // The raw pointer is taken before the reference is cleared, as unsubscribing and disposing
    // still need it. With the member already empty, a repeated or nested call returns at the null
    // check.
    velmo::LibraryHandle* handle = m_LibraryHandle.get();
    m_LibraryHandle.reset();
    if (!handle) return;
    handle->OnDownloadToDiskProgress.remove(this,
                                            &DownloadInitialBundlesCommand::HandleOnDownloadToDiskProgress);
    handle->OnDownloadToDiskComplete.remove(this,
                                            &DownloadInitialBundlesCommand::HandleOnDownloadToDiskComplete);
    handle->Dispose();
}

void DownloadInitialBundlesCommand::DisposeSelf() {
    DisposeHandle();
    m_ProgressCallback = nullptr;
    velmo::AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph
