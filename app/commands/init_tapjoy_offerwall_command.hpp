#pragma once
// Start-up step: creates the offer-wall manager, keeps it on the application and starts
// it (it starts only while the device is online).
#include "framework/commands/abstract_command.hpp"

namespace kvo::zeph {

class InitTapjoyOfferwallCommand : public velmo::AbstractCommand {
public:
    InitTapjoyOfferwallCommand() = default;

protected:
    // Completes at once, without waiting for the manager's own initialisation.
    void ExecuteActual() override;
};

}  // namespace kvo::zeph
