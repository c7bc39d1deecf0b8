#pragma once
// Start-up step: takes the device's reachability once as the application's network flag. Nothing
// else sets the flag, so it holds until the next start.
#include "framework/commands/abstract_command.hpp"

namespace kvo::zeph {

class InitNetworkConnectivityCommand : public velmo::AbstractCommand {
public:
    InitNetworkConnectivityCommand() = default;

    // True unless the device reports no internet reachability at all.
    static bool IsConnectedToNetwork();

protected:
    void ExecuteActual() override;
};

}  // namespace kvo::zeph
