#pragma once
// Signs the device out of the cloud service and forgets the cached sign-in, so the next start
// signs in as a new anonymous player. Completes at once when offline or not signed in.
#include <string>

#include "player/cloud/abstract_engine_services_api_command.hpp"

namespace kvo::zeph {

class UnlinkDeviceCommand : public AbstractEngineServicesApiCommand {
public:
    UnlinkDeviceCommand() = default;

    std::string LogPrefix() const override { return "UNLINK DEVICE"; }

    // Shows the fatal error with a wipe of the player data; no flow calls it.
    void HandleUnlinkDeviceError();

protected:
    void ExecuteActual() override;

private:
    void OnDeviceUnlinked();
};

}  // namespace kvo::zeph
