#pragma once
// Grants a new player the starting Ink once; the player's record remembers the grant.
#include "framework/commands/abstract_command.hpp"

namespace kvo::zeph {

class CheckForStartingInkCommand : public velmo::AbstractCommand {
public:
    CheckForStartingInkCommand() = default;

protected:
    void ExecuteActual() override;
};

}  // namespace kvo::zeph
