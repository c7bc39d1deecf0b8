#include "app/commands/init_notification_command.hpp"

#include <memory>

#include "app/zeph_application.hpp"
#include "platform/core/log.hpp"
#include "player/notifications/android_notification_manager.hpp"

namespace kvo::zeph {

void InitNotificationCommand::ExecuteActual() {
    platform::log::info("INIT NOTIFICATIONS COMMAND");
    if (ZEPHApplication* app = ZEPHApplication::Instance()) {
        // A manager made by an earlier run of this step stops listening to the app's pauses.
        if (app->NotificationManager) app->NotificationManager->Dispose();
        app->NotificationManager = std::make_shared<AndroidNotificationManager>();
    }
    CompleteCommand();
}

}  // namespace kvo::zeph
