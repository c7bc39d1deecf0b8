#pragma once
// Start-up step: deletes from the file cache the archives of the libraries that the app data's
// launch settings list (comma-separated keys), through one library handle "Cache Clear" over
// records primed for deletion. An empty or missing list completes at once.
#include <string>
#include <vector>

#include "framework/commands/abstract_command.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "platform/core/ref.hpp"

namespace velmo {
class LibraryHandle;
}

namespace kvo::zeph {

class WipeCachedBundlesCommand : public velmo::AbstractCommand {
public:
    static constexpr const char* LIBRARY_HANDLE_ID = "Cache Clear";

    WipeCachedBundlesCommand();
    ~WipeCachedBundlesCommand() override;

    // The keys of the list: split at every comma, trimmed, empty parts skipped.
    static std::vector<std::string> ParseLibraryKeys(const std::string& list);

    // Disposes the held library handle, if any.
    void DisposeHandle();

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleOnDeleteFromDiskComplete(void* sender, const velmo::EventArgs& args);

    platform::Ref<velmo::LibraryHandle> m_LibraryHandle;
};

}  // namespace kvo::zeph
