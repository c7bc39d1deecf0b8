#pragma once
// Runs a callback and completes.
#include <functional>

#include "framework/commands/abstract_command.hpp"

namespace velmo {

class ExecuteActionCommand : public AbstractCommand {
public:
    using Action = std::function<void()>;

    // The action is required: executing without one throws std::logic_error.
    explicit ExecuteActionCommand(Action action);

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    Action m_Action;
};

}  // namespace velmo
