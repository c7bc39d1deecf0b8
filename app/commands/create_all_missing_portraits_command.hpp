#pragma once
// Renders the missing character portraits. Without a run clock it runs one for the time being
// and disposes it again afterwards; an existing clock is used and left running.
#include <memory>

#include "framework/commands/abstract_command.hpp"

namespace kvo::zeph {

class GameTimer;

class CreateAllMissingPortraitsCommand : public velmo::AbstractCommand {
public:
    CreateAllMissingPortraitsCommand() = default;

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandlePortraitsCreated();

    // The run clock this command created, if it created one.
    std::shared_ptr<GameTimer> m_GameTimer;
};

}  // namespace kvo::zeph
