#pragma once
// Start-up step: brings the install's device-id list up to date and sets the login id.
#include "framework/commands/abstract_command.hpp"

namespace kvo::zeph {

class UpdateDeviceIDDataCommand : public velmo::AbstractCommand {
public:
    UpdateDeviceIDDataCommand() = default;

protected:
    // Completes when the device-id update calls back.
    void ExecuteActual() override;
};

}  // namespace kvo::zeph
