#pragma once
// Runs its queued sub-commands one after another and tracks whether conditional ones succeeded.
#include <cstddef>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/commands/abstract_command.hpp"
#include "framework/commands/i_conditional_command.hpp"

namespace velmo {

template <typename T>
class TypedSequentialCommand : public AbstractCommand, public IConditionalCommand {
    static_assert(std::is_base_of_v<ICommand, T>, "sub-commands are commands");

public:
    using SubCommand = std::shared_ptr<T>;

    TypedSequentialCommand() = default;
    explicit TypedSequentialCommand(std::vector<SubCommand> subCommands) {
        for (SubCommand& command : subCommands) AppendCommand(std::move(command));
    }

    bool WasSuccessful() const override { return m_WasSuccessful; }
    // Not set by default: a failed conditional sub-command does not stop the sequence.
    bool WillStopOnFailedCommand = false;

    // Sub-commands not yet started.
    int Count() const { return static_cast<int>(m_SubCommands.size()); }
    const SubCommand& ActiveSubCommand() const { return m_ActiveSubCommand; }

    virtual void AppendCommand(SubCommand command) {
        RequireCommand(command);
        m_SubCommands.push_back(std::move(command));
    }
    // Index 0 runs next; the index must lie between 0 and Count.
    virtual void InsertCommand(int index, SubCommand command) {
        RequireCommand(command);
        if (index < 0 || index > Count()) {
            throw std::out_of_range("[Sequential Command] - InsertCommand index " + std::to_string(index) +
                                    " is outside 0.." + std::to_string(Count()));
        }
        m_SubCommands.insert(m_SubCommands.begin() + index, std::move(command));
    }
    // From EXECUTING only: back to IDLE. The active sub-command keeps running; nothing starts after it.
    virtual void StopSequence() {
        if (State() == CommandStateEnum::EXECUTING) SetState(CommandStateEnum::IDLE);
    }

protected:
    void ExecuteActual() override {
        m_WasSuccessful = true;
        // Executed again after a stop while the last started sub-command still runs: go on when it completes.
        if (m_ActiveSubCommand && !m_ActiveSubCommand->IsDisposed()) return;
        RunNext();
    }

    void DisposeSelf() override {
        if (m_ActiveSubCommand) {
            m_ActiveSubCommand->OnComplete.remove(this, &TypedSequentialCommand::HandleSubCommandComplete);
            m_ActiveSubCommand->Dispose();
        }
        std::deque<SubCommand> queued = std::move(m_SubCommands);
        m_SubCommands.clear();
        for (SubCommand& command : queued) command->Dispose();
        AbstractCommand::DisposeSelf();
    }

private:
    static void RequireCommand(const SubCommand& command) {
        if (!command) throw std::invalid_argument("[Sequential Command] - A sub-command must not be null");
    }

    // Sub-commands that complete inside their own Execute are chained by the loop below rather than
    // by recursion, so long synchronous runs keep a flat stack.
    void RunNext() {
        if (m_IsRunningNext) {
            m_IsNextRequested = true;
            return;
        }
        std::shared_ptr<AbstractCommand> self = KeepAlive();
        // Cleared on every exit, a throwing sub-command included, so a later completion still chains.
        struct RunningFlag {
            bool& flag;
            ~RunningFlag() { flag = false; }
        } running{m_IsRunningNext};
        m_IsRunningNext = true;
        do {
            m_IsNextRequested = false;
            if (State() != CommandStateEnum::EXECUTING) break;
            if (m_SubCommands.empty()) {
                CompleteCommand();
                break;
            }
            m_ActiveSubCommand = std::move(m_SubCommands.front());
            m_SubCommands.pop_front();
            SubCommand active = m_ActiveSubCommand;
            active->OnComplete.add(this, &TypedSequentialCommand::HandleSubCommandComplete);
            active->Execute();
        } while (m_IsNextRequested);
    }

    void HandleSubCommandComplete(void*, const EventArgs&) {
        if (IsDisposed() || !m_ActiveSubCommand) return;
        std::shared_ptr<AbstractCommand> self = KeepAlive();
        SubCommand active = m_ActiveSubCommand;
        if (auto* conditional = dynamic_cast<const IConditionalCommand*>(active.get())) {
            if (!conditional->WasSuccessful()) m_WasSuccessful = false;
        }
        // Disposal clears the sub-command's subscribers; removing afterwards then costs nothing
        // (removing first would copy the handler list that is being raised).
        active->Dispose();
        active->OnComplete.remove(this, &TypedSequentialCommand::HandleSubCommandComplete);
        if (WillStopOnFailedCommand && !m_WasSuccessful) {
            CompleteCommand();
        } else {
            RunNext();
        }
    }

    std::deque<SubCommand> m_SubCommands;
    SubCommand m_ActiveSubCommand;
    bool m_WasSuccessful = false;
    bool m_IsRunningNext = false;
    bool m_IsNextRequested = false;
};

}  // namespace velmo
