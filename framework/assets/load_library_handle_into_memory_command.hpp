#pragma once
// Loads a library handle's packages into memory (merge rule OVERWRITE_EXISTING) and completes
// when every package is in memory. On a load failure it raises OnError (the command as sender)
// and then completes with HasError set, so that a sequence waiting on it does not wait forever;
// ErrorCode and ErrorReason are the handle's.
#include <string>

#include "framework/assets/library_handle.hpp"
#include "framework/assets/library_handle_error_enum.hpp"
#include "framework/commands/abstract_command.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "platform/core/ref.hpp"

namespace velmo {

class LoadLibraryHandleIntoMemoryCommand : public AbstractCommand {
public:
    explicit LoadLibraryHandleIntoMemoryCommand(LibraryHandle* libraryHandle);
    ~LoadLibraryHandleIntoMemoryCommand() override;

    EventHandler OnError;

    // Read in OnComplete: whether the load failed, and why.
    bool HasError() const { return m_ErrorCode != LibraryHandleErrorEnum::NONE; }
    LibraryHandleErrorEnum ErrorCode() const { return m_ErrorCode; }
    const std::string& ErrorReason() const { return m_ErrorReason; }

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleLoadComplete(void* sender, const EventArgs& args);
    void HandleError(void* sender, const EventArgs& args);
    void Unsubscribe();

    platform::Ref<LibraryHandle> m_LibraryHandle;
    LibraryHandleErrorEnum m_ErrorCode = LibraryHandleErrorEnum::NONE;
    std::string m_ErrorReason;
};

}  // namespace velmo
