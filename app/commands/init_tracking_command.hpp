#pragma once
// Start-up step: starts the tracking manager, which sends or drops the records queued so far by
// the player's consent.
#include "framework/commands/abstract_command.hpp"

namespace kvo::zeph {

class InitTrackingCommand : public velmo::AbstractCommand {
public:
    InitTrackingCommand() = default;

protected:
    void ExecuteActual() override;
};

}  // namespace kvo::zeph
