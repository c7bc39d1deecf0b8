#include "framework/assets/download_library_handle_to_disk_command.hpp"

namespace velmo {

DownloadLibraryHandleToDiskCommand::DownloadLibraryHandleToDiskCommand(LibraryHandle* libraryHandle)
    : m_LibraryHandle(libraryHandle) {}

DownloadLibraryHandleToDiskCommand::~DownloadLibraryHandleToDiskCommand() = default;

void DownloadLibraryHandleToDiskCommand::ExecuteActual() {
    LibraryHandle* handle = m_LibraryHandle.get();
    if (!handle) return;
    handle->OnDownloadToDiskComplete.add(this, &DownloadLibraryHandleToDiskCommand::HandleDownloadComplete);
    handle->OnError.add(this, &DownloadLibraryHandleToDiskCommand::HandleError);
    handle->DownloadToDisk();
}

void DownloadLibraryHandleToDiskCommand::HandleDownloadComplete(void*, const EventArgs&) {
    if (LibraryHandle* handle = m_LibraryHandle.get()) {
        handle->OnDownloadToDiskComplete.remove(this,
                                                &DownloadLibraryHandleToDiskCommand::HandleDownloadComplete);
        handle->OnError.remove(this, &DownloadLibraryHandleToDiskCommand::HandleError);
    }
    CompleteCommand();
}

void DownloadLibraryHandleToDiskCommand::HandleError(void*, const EventArgs&) {
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    EventHandlerExtensions::Dispatch(OnError, this);
}

void DownloadLibraryHandleToDiskCommand::DisposeSelf() {
    if (LibraryHandle* handle = m_LibraryHandle.get()) {
        handle->OnDownloadToDiskComplete.remove(this,
                                                &DownloadLibraryHandleToDiskCommand::HandleDownloadComplete);
        handle->OnError.remove(this, &DownloadLibraryHandleToDiskCommand::HandleError);
    }
    OnError.clear();
    m_LibraryHandle.reset();
    AbstractCommand::DisposeSelf();
}

}  // namespace velmo
