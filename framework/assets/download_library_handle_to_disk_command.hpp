#pragma once
// Brings a library handle's packages onto the disk and completes when they are there. On a
// download failure it raises OnError (the command as sender) and does not complete; the handle has
// cancelled its downloads and reports the failure to the application through the asset manager.
#include "framework/assets/library_handle.hpp"
#include "framework/commands/abstract_command.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "platform/core/ref.hpp"

namespace velmo {

class DownloadLibraryHandleToDiskCommand : public AbstractCommand {
public:
    explicit DownloadLibraryHandleToDiskCommand(LibraryHandle* libraryHandle);
    ~DownloadLibraryHandleToDiskCommand() override;

    EventHandler OnError;

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleDownloadComplete(void* sender, const EventArgs& args);
    void HandleError(void* sender, const EventArgs& args);

    platform::Ref<LibraryHandle> m_LibraryHandle;
};

}  // namespace velmo
