#include "framework/commands/parallel_command.hpp"

#include <stdexcept>
#include <utility>

namespace velmo {

namespace {
void RequireCommand(const std::shared_ptr<ICommand>& command) {
    if (!command) throw std::invalid_argument("[Parallel Command] - A sub-command must not be null");
}
}  // namespace

ParallelCommand::ParallelCommand(std::vector<std::shared_ptr<ICommand>> subCommands)
    : m_SubCommands(std::move(subCommands)) {
    for (const auto& command : m_SubCommands) RequireCommand(command);
    m_SubCommandsRemaining = static_cast<int32_t>(m_SubCommands.size());
}

void ParallelCommand::AddCommand(std::shared_ptr<ICommand> command) {
    RequireCommand(command);
    m_SubCommands.push_back(std::move(command));
    m_SubCommandsRemaining = static_cast<int32_t>(m_SubCommands.size());
}

void ParallelCommand::ExecuteActual() {
    if (m_SubCommands.empty()) {
        CompleteCommand();
        return;
    }
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    // A copy: the last synchronous completion may dispose this command and release the list.
    std::vector<std::shared_ptr<ICommand>> subCommands = m_SubCommands;
    for (const auto& command : subCommands) {
        if (IsDisposed()) break;
        command->OnComplete.add(this, &ParallelCommand::HandleSubCommandComplete);
        command->Execute();
    }
}

void ParallelCommand::HandleSubCommandComplete(void* sender, const EventArgs&) {
    if (IsDisposed()) return;
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    --m_SubCommandsRemaining;
    static_cast<ICommand*>(sender)->OnComplete.remove(this, &ParallelCommand::HandleSubCommandComplete);
    if (m_SubCommandsRemaining <= 0) CompleteCommand();
}

void ParallelCommand::DisposeSelf() {
    std::vector<std::shared_ptr<ICommand>> subCommands = std::move(m_SubCommands);
    m_SubCommands.clear();
    for (const auto& command : subCommands) {
        if (!command->IsDisposed()) command->Dispose();
    }
    AbstractCommand::DisposeSelf();
}

}  // namespace velmo
