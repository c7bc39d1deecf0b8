#pragma once
// Start-up step: names the platform on the tracking manager and records the game start, the
// client device and, for a launch from a notification, the notification opening.
#include "framework/commands/abstract_command.hpp"

namespace kvo::zeph {

class InitAnalyticsCommand : public velmo::AbstractCommand {
public:
    static constexpr const char* PLATFORM_NAME = "ANDROID";

    InitAnalyticsCommand() = default;

protected:
    void ExecuteActual() override;
};

}  // namespace kvo::zeph
