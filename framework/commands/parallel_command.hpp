#pragma once
// Starts all of its sub-commands at once and completes when the last one has completed.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/commands/abstract_command.hpp"

namespace velmo {

class ParallelCommand : public AbstractCommand {
public:
    ParallelCommand() = default;
    explicit ParallelCommand(std::vector<std::shared_ptr<ICommand>> subCommands);

    // Adds a sub-command and sets the remaining count to the new size. Use before Execute: a
    // command added later is not started.
    void AddCommand(std::shared_ptr<ICommand> command);

    const std::vector<std::shared_ptr<ICommand>>& SubCommands() const { return m_SubCommands; }
    int32_t SubCommandsRemaining() const { return m_SubCommandsRemaining; }

protected:
    // An empty parallel command completes at once.
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleSubCommandComplete(void* sender, const EventArgs& args);

    std::vector<std::shared_ptr<ICommand>> m_SubCommands;
    int32_t m_SubCommandsRemaining = 0;
};

}  // namespace velmo
