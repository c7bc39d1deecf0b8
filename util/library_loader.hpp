#pragma once
// Brings a fixed set of asset libraries onto the disk and into memory, once, and says when they
// are. The loader owns its library handle, which holds the libraries in memory until the loader
// is disposed. Completion always comes on a later frame, at the earliest two frames after Load.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"

namespace velmo {
class LibraryHandle;
class SequentialCommand;
}  // namespace velmo

namespace kvo::zeph {

class LibraryLoader : public velmo::VAbstractDisposable, public std::enable_shared_from_this<LibraryLoader> {
public:
    // Makes the handle "[LH] - LibraryLoader"; a key the asset manager does not know throws its
    // error naming the key.
    explicit LibraryLoader(std::vector<std::string> libraryKeys);
    ~LibraryLoader() override;

    // Raised once the libraries are on the disk and in memory; never after Dispose.
    platform::Event<> OnLoadComplete;

    // 0..1, written only by the loader; 1 once its step has completed.
    float DownloadProgress() const { return m_DownloadProgress; }
    float LoadProgress() const { return m_LoadProgress; }

    // Runs the download, then the load; later calls do nothing.
    void Load();

    // Every package of the libraries is on the disk or in memory.
    bool IsDownloaded();
    // Every package is in memory.
    bool IsLoaded();

protected:
    // Stops a running load and disposes the handle.
    void DisposeSelf() override;

private:
    void HandleOnDownloadProgress(void* sender, const velmo::EventArgs& args);
    void HandleOnLoadProgress(void* sender, const velmo::EventArgs& args);
    void HandleOnDownloadComplete(void* sender, const velmo::EventArgs& args);
    void HandleOnLoadComplete(void* sender, const velmo::EventArgs& args);
    void HandleOnLoadSequenceComplete(void* sender, const velmo::EventArgs& args);

    float m_DownloadProgress = 0.0f;
    float m_LoadProgress = 0.0f;
    platform::Ref<velmo::LibraryHandle> m_LibraryHandle;
    bool m_HasStartedLoading = false;
    std::shared_ptr<velmo::SequentialCommand> m_LoadSequenceCommand;
};

}  // namespace kvo::zeph
