/*
 * Runs two commands in sequence over one library handle, first the download to disk and then the
 * load into memory, and reduces their events to two progress numbers and one completion event. The
 * constructor creates the handle and subscribes to its progress; Load builds and starts the
 * sequence. When the sequence completes, it is dropped before OnLoadComplete is raised.
 */
#include "util/library_loader.hpp"

#include <utility>

#include "framework/assets/download_library_handle_to_disk_command.hpp"
#include "framework/assets/library_handle.hpp"
#include "framework/assets/load_library_handle_into_memory_command.hpp"
#include "framework/commands/sequential_command.hpp"

namespace kvo::zeph {

namespace {
constexpr const char* kHandleIdentifier = "LibraryLoader";
}  // namespace

LibraryLoader::LibraryLoader(std::vector<std::string> libraryKeys) {
    velmo::LibraryHandle* handle = velmo::LibraryHandle::Create(kHandleIdentifier, libraryKeys);
    m_LibraryHandle = handle;
    handle->OnDownloadToDiskProgress.add(this, &LibraryLoader::HandleOnDownloadProgress);
    handle->OnLoadIntoMemoryProgress.add(this, &LibraryLoader::HandleOnLoadProgress);
}

LibraryLoader::~LibraryLoader() = default;

// Once disposal has reset the handle, this and IsLoaded both answer false.
bool LibraryLoader::IsDownloaded() {
    velmo::LibraryHandle* handle = m_LibraryHandle.get();
    return handle && handle->AreAssetsOnDisk();
}

bool LibraryLoader::IsLoaded() {
    velmo::LibraryHandle* handle = m_LibraryHandle.get();
    return handle && handle->AreAssetsLoaded();
}

void LibraryLoader::Load() {
    if (m_HasStartedLoading || IsDisposed()) return;
    // Set before the handle is checked and not reset, so the sequence is built at most once per
    // loader.
    m_HasStartedLoading = true;
    velmo::LibraryHandle* handle = m_LibraryHandle.get();
    if (!handle) return;
    m_LoadSequenceCommand = std::make_shared<velmo::SequentialCommand>();
    auto download = std::make_shared<velmo::DownloadLibraryHandleToDiskCommand>(handle);
    download->OnComplete.add(this, &LibraryLoader::HandleOnDownloadComplete);
    m_LoadSequenceCommand->AppendCommand(download);
    auto load = std::make_shared<velmo::LoadLibraryHandleIntoMemoryCommand>(handle);
    load->OnComplete.add(this, &LibraryLoader::HandleOnLoadComplete);
    m_LoadSequenceCommand->AppendCommand(load);
    m_LoadSequenceCommand->OnComplete.add(this, &LibraryLoader::HandleOnLoadSequenceComplete);
    // The local pointer keeps the sequence alive through Execute even if a handler empties
    // m_LoadSequenceCommand meanwhile.
    std::shared_ptr<velmo::SequentialCommand> sequence = m_LoadSequenceCommand;
    sequence->Execute();
}

void LibraryLoader::HandleOnDownloadProgress(void*, const velmo::EventArgs&) {
    if (velmo::LibraryHandle* handle = m_LibraryHandle.get())
        m_DownloadProgress = handle->ProgressDownloadToDisk();
}

void LibraryLoader::HandleOnLoadProgress(void*, const velmo::EventArgs&) {
    if (velmo::LibraryHandle* handle = m_LibraryHandle.get())
        m_LoadProgress = handle->ProgressLoadIntoMemory();
}

void LibraryLoader::HandleOnDownloadComplete(void*, const velmo::EventArgs&) {
    // Ends the progress at exactly 1, whatever the last progress event reported.
    m_DownloadProgress = 1.0f;
}

void LibraryLoader::HandleOnLoadComplete(void*, const velmo::EventArgs&) {
    m_LoadProgress = 1.0f;
}

void LibraryLoader::HandleOnLoadSequenceComplete(void*, const velmo::EventArgs&) {
    // A listener may dispose and release the loader.
    std::shared_ptr<LibraryLoader> self = weak_from_this().lock();
    // Moving the pointer out empties the member, so a DisposeSelf triggered by a listener below
    // finds no sequence to dispose again.
    if (std::shared_ptr<velmo::SequentialCommand> sequence = std::move(m_LoadSequenceCommand))
        sequence->Dispose();
    if (IsDisposed()) return;
    OnLoadComplete.raiseIfAny();
}

void LibraryLoader::DisposeSelf() {
    // Listeners go first, so nothing the teardown sets off can still report completion to them.
    OnLoadComplete.clear();
    if (std::shared_ptr<velmo::SequentialCommand> sequence = std::move(m_LoadSequenceCommand))
        sequence->Dispose();
    if (velmo::LibraryHandle* handle = m_LibraryHandle.get()) {
        // Unsubscribed before the handle is disposed, so it holds no callbacks into this loader
        // afterwards.
        handle->OnDownloadToDiskProgress.remove(this, &LibraryLoader::HandleOnDownloadProgress);
        handle->OnLoadIntoMemoryProgress.remove(this, &LibraryLoader::HandleOnLoadProgress);
        handle->Dispose();
    }
    m_LibraryHandle.reset();
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
