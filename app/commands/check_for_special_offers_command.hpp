#pragma once
// Main-menu check of the special offers; there is nothing to check, so it completes at once.
#include "framework/commands/abstract_command.hpp"

namespace kvo::zeph {

class CheckForSpecialOffersCommand : public velmo::AbstractCommand {
public:
    CheckForSpecialOffersCommand() = default;

protected:
    void ExecuteActual() override { CompleteCommand(); }
};

}  // namespace kvo::zeph
