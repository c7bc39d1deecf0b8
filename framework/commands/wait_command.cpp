#include "framework/commands/wait_command.hpp"

#include <cstdint>
#include <stdexcept>

#include "framework/delayed/update_handle.hpp"

namespace velmo {

WaitCommand::WaitCommand(float amount, WaitType amountType) : m_Amount(amount), m_AmountType(amountType) {
    if (!(amount >= 0.0f)) throw std::invalid_argument("[Wait Command] - The amount must not be negative");
}

WaitCommand::~WaitCommand() = default;

void WaitCommand::ExecuteActual() {
    m_UpdateHandle = UpdateHandle::Create(UPDATE_HANDLE_ID);
    // The handle belongs to this command, so the call cannot outlive it.
    auto complete = [this] {
        std::shared_ptr<UpdateHandle> handle = m_UpdateHandle;  // disposal releases it mid-call
        CompleteCommand();
    };
    if (m_AmountType == WaitType::Seconds) {
        m_UpdateHandle->CallLaterSeconds(m_Amount, complete);
    } else {
        m_UpdateHandle->CallLaterFrames(static_cast<uint32_t>(m_Amount), complete);
    }
}

void WaitCommand::DisposeSelf() {
    if (m_UpdateHandle) {
        m_UpdateHandle->Dispose();
        m_UpdateHandle.reset();
    }
    AbstractCommand::DisposeSelf();
}

}  // namespace velmo
