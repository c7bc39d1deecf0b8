#include "framework/assets/load_library_handle_into_memory_command.hpp"

namespace velmo {

LoadLibraryHandleIntoMemoryCommand::LoadLibraryHandleIntoMemoryCommand(LibraryHandle* libraryHandle)
    : m_LibraryHandle(libraryHandle) {}

LoadLibraryHandleIntoMemoryCommand::~LoadLibraryHandleIntoMemoryCommand() = default;

void LoadLibraryHandleIntoMemoryCommand::ExecuteActual() {
    LibraryHandle* handle = m_LibraryHandle.get();
    if (!handle) return;
    handle->OnLoadIntoMemoryComplete.add(this, &LoadLibraryHandleIntoMemoryCommand::HandleLoadComplete);
    handle->OnError.add(this, &LoadLibraryHandleIntoMemoryCommand::HandleError);
    handle->LoadIntoMemory(GlobalAssetLookupMergeRuleEnum::OVERWRITE_EXISTING);
}

void LoadLibraryHandleIntoMemoryCommand::Unsubscribe() {
    if (LibraryHandle* handle = m_LibraryHandle.get()) {
        handle->OnLoadIntoMemoryComplete.remove(this,
                                                &LoadLibraryHandleIntoMemoryCommand::HandleLoadComplete);
        handle->OnError.remove(this, &LoadLibraryHandleIntoMemoryCommand::HandleError);
    }
}

void LoadLibraryHandleIntoMemoryCommand::HandleLoadComplete(void*, const EventArgs&) {
    Unsubscribe();
    CompleteCommand();
}

void LoadLibraryHandleIntoMemoryCommand::HandleError(void*, const EventArgs&) {
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    if (LibraryHandle* handle = m_LibraryHandle.get()) {
        m_ErrorCode = handle->ErrorCode();
        m_ErrorReason = handle->ErrorReason();
    }
    if (m_ErrorCode == LibraryHandleErrorEnum::NONE) m_ErrorCode = LibraryHandleErrorEnum::LOAD_INTO_MEMORY;
    Unsubscribe();
    EventHandlerExtensions::Dispatch(OnError, this);
    if (State() == CommandStateEnum::EXECUTING) CompleteCommand();
}

void LoadLibraryHandleIntoMemoryCommand::DisposeSelf() {
    Unsubscribe();
    OnError.clear();
    m_LibraryHandle.reset();
    AbstractCommand::DisposeSelf();
}

}  // namespace velmo
