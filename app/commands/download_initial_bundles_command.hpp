#pragma once
// Start-up step for the initial download. With no library handle it completes at once; given a
// handle it follows that handle's download to disk, passing its progress (0..1) to the progress
// callback on every progress report and once more when the download completes, then disposes the
// handle and completes.
#include <functional>

#include "framework/commands/abstract_command.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "platform/core/ref.hpp"

namespace velmo {
class LibraryHandle;
}

namespace kvo::zeph {

class DownloadInitialBundlesCommand : public velmo::AbstractCommand {
public:
    // Receives the download progress, 0..1.
    using ProgressCallback = std::function<void(float)>;

    explicit DownloadInitialBundlesCommand(ProgressCallback progressCallback);
    // Follows the handle's download, starting it when the handle is idle; the command owns the
    // handle from here on. A null handle behaves as the constructor above.
    DownloadInitialBundlesCommand(ProgressCallback progressCallback, velmo::LibraryHandle* libraryHandle);
    ~DownloadInitialBundlesCommand() override;

    // Disposes the held library handle, if any.
    void DisposeHandle();

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleOnDownloadToDiskProgress(void* sender, const velmo::EventArgs& args);
    void HandleOnDownloadToDiskComplete(void* sender, const velmo::EventArgs& args);
    void ReportProgress(float progress) const;

    platform::Ref<velmo::LibraryHandle> m_LibraryHandle;
    ProgressCallback m_ProgressCallback;
};

}  // namespace kvo::zeph
