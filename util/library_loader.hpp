#pragma once
// Brings a set of asset libraries onto the disk and into memory, once, and says when they are.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"

namespace velmo {
class LibraryHandle;
}

namespace kvo::zeph {

class LibraryLoader : public velmo::VAbstractDisposable, public std::enable_shared_from_this<LibraryLoader> {
public:
    explicit LibraryLoader(std::vector<std::string> libraryKeys);
    ~LibraryLoader() override;

    // Raised once the libraries are on the disk and in memory.
    platform::Event<> OnLoadComplete;

    // Starts the download and then the load; later calls do nothing. Unknown library keys throw.
    void Load();

    // Every asset of the libraries is on the device. False (logged) when a key is unknown.
    bool IsDownloaded();

protected:
    // Drops the listeners and disposes the library handle.
    void DisposeSelf() override;

private:
    void HandleDownloadToDiskComplete(void* sender, const velmo::EventArgs& args);
    void HandleLoadIntoMemoryComplete(void* sender, const velmo::EventArgs& args);
    void ReleaseHandle();
    velmo::LibraryHandle* Handle();

    std::vector<std::string> m_LibraryKeys;
    platform::Ref<velmo::LibraryHandle> m_Handle;
    bool m_HasStarted = false;
};

}  // namespace kvo::zeph
