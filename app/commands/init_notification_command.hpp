#pragma once
// Start-up step: creates the notification manager and keeps it on the application.
#include "framework/commands/abstract_command.hpp"

namespace kvo::zeph {

class InitNotificationCommand : public velmo::AbstractCommand {
public:
    InitNotificationCommand() = default;

protected:
    void ExecuteActual() override;
};

}  // namespace kvo::zeph
