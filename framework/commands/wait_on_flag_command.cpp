#include "framework/commands/wait_on_flag_command.hpp"

#include <utility>

#include "framework/delayed/update_handle.hpp"

namespace velmo {

WaitOnFlagCommand::WaitOnFlagCommand(Condition condition) : m_Func(std::move(condition)) {}

WaitOnFlagCommand::~WaitOnFlagCommand() = default;

void WaitOnFlagCommand::ExecuteActual() {
    m_UpdateHandle = UpdateHandle::Create(UPDATE_HANDLE_ID);
    m_UpdateHandle->OnUpdate.add(this, &WaitOnFlagCommand::HandleUpdate);
}

void WaitOnFlagCommand::HandleUpdate() {
    if (!m_Func) return;
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    std::shared_ptr<UpdateHandle> handle = m_UpdateHandle;  // disposal releases it mid-raise
    // Held outside the field while it runs: the condition may dispose this command.
    Condition func = std::move(m_Func);
    bool done = false;
    try {
        done = func();
    } catch (...) {
        if (!IsDisposed()) m_Func = std::move(func);
        throw;
    }
    if (IsDisposed()) return;
    m_Func = std::move(func);
    if (done) CompleteCommand();
}

void WaitOnFlagCommand::CompleteCommand() {
    if (m_UpdateHandle) m_UpdateHandle->OnUpdate.remove(this, &WaitOnFlagCommand::HandleUpdate);
    AbstractCommand::CompleteCommand();
}

void WaitOnFlagCommand::DisposeSelf() {
    m_Func = nullptr;
    if (m_UpdateHandle) {
        m_UpdateHandle->Dispose();
        m_UpdateHandle.reset();
    }
    AbstractCommand::DisposeSelf();
}

}  // namespace velmo
