#include "util/library_loader.hpp"

#include <exception>
#include <utility>

#include "framework/assets/library_handle.hpp"
#include "platform/core/log.hpp"

namespace kvo::zeph {

namespace {
constexpr const char* kHandleIdentifier = "LibraryLoader";
}  // namespace

LibraryLoader::LibraryLoader(std::vector<std::string> libraryKeys) : m_LibraryKeys(std::move(libraryKeys)) {}

LibraryLoader::~LibraryLoader() = default;

velmo::LibraryHandle* LibraryLoader::Handle() {
    if (velmo::LibraryHandle* handle = m_Handle.get()) return handle;
    velmo::LibraryHandle* handle = velmo::LibraryHandle::Create(kHandleIdentifier, m_LibraryKeys);
    m_Handle = handle;
    return handle;
}

bool LibraryLoader::IsDownloaded() {
    if (IsDisposed()) return false;
    try {
        return Handle()->AreAssetsOnDisk();
    } catch (const std::exception& e) {
        platform::log::warning(std::string("[Library Loader] - ") + e.what());
        return false;
    }
}

void LibraryLoader::Load() {
    if (m_HasStarted || IsDisposed()) return;
    m_HasStarted = true;
    velmo::LibraryHandle* handle = Handle();
    handle->OnDownloadToDiskComplete.add(this, &LibraryLoader::HandleDownloadToDiskComplete);
    handle->OnLoadIntoMemoryComplete.add(this, &LibraryLoader::HandleLoadIntoMemoryComplete);
    handle->DownloadToDisk();
}

void LibraryLoader::HandleDownloadToDiskComplete(void*, const velmo::EventArgs&) {
    if (velmo::LibraryHandle* handle = m_Handle.get()) handle->LoadIntoMemory();
}

void LibraryLoader::HandleLoadIntoMemoryComplete(void*, const velmo::EventArgs&) {
    // A listener may dispose and release the loader.
    std::shared_ptr<LibraryLoader> self = weak_from_this().lock();
    OnLoadComplete.raiseIfAny();
}

void LibraryLoader::ReleaseHandle() {
    if (velmo::LibraryHandle* handle = m_Handle.get()) {
        handle->OnDownloadToDiskComplete.remove(this, &LibraryLoader::HandleDownloadToDiskComplete);
        handle->OnLoadIntoMemoryComplete.remove(this, &LibraryLoader::HandleLoadIntoMemoryComplete);
        handle->Dispose();
    }
    m_Handle.reset();
}

void LibraryLoader::DisposeSelf() {
    OnLoadComplete.clear();
    ReleaseHandle();
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
