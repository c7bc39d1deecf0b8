#include "framework/commands/execute_action_command.hpp"

#include <stdexcept>
#include <utility>

namespace velmo {

ExecuteActionCommand::ExecuteActionCommand(Action action) : m_Action(std::move(action)) {}

void ExecuteActionCommand::ExecuteActual() {
    if (!m_Action) throw std::logic_error("[Execute Action Command] - There is no action to execute");
    // Held outside the field while it runs: the action may dispose this command.
    Action action = std::move(m_Action);
    try {
        action();
    } catch (...) {
        if (!IsDisposed()) m_Action = std::move(action);
        throw;
    }
    if (!IsDisposed()) m_Action = std::move(action);
    CompleteCommand();
}

void ExecuteActionCommand::DisposeSelf() {
    m_Action = nullptr;
    AbstractCommand::DisposeSelf();
}

}  // namespace velmo
