/*
 * Sends the start-up records through the tracking manager in a fixed order, then completes;
 * without a manager it records nothing.
 */
#include "app/commands/init_analytics_command.hpp"

#include "app/zeph_application.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "player/notifications/android_notification_manager.hpp"

namespace kvo::zeph {

void InitAnalyticsCommand::ExecuteActual() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->m_TrackingManager) {
        TrackingManager& tracking = *app->m_TrackingManager;
        // Set before the first record, so the platform is already known when the records below are
        // made.
        tracking.SetPlatform(PLATFORM_NAME);
        tracking.TrackGameStart();
        tracking.TrackClientDevice();
        if (app->NotificationManager && app->NotificationManager->WasAppLaunchedFromNotification())
            tracking.TrackNotificationOpened(true);
    }
    CompleteCommand();
}

}  // namespace kvo::zeph
