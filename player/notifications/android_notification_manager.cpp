/*
 * Passes reminders to the platform's notification service, leaving the choice of what to send and
 * when to the base class.
 */
#include "player/notifications/android_notification_manager.hpp"

#include "platform/services/services_system.hpp"

namespace kvo::zeph {

// ScheduleNotification names the same CHANNEL_ID, so registering in the constructor puts the
// channel in place before this object can schedule anything.
AndroidNotificationManager::AndroidNotificationManager() {
    platform::services::NotificationChannel channel;
    channel.id = CHANNEL_ID;
    channel.name = CHANNEL_NAME;
    channel.description = CHANNEL_DESCRIPTION;
    channel.importance = CHANNEL_IMPORTANCE;
    platform::services::notifications().registerChannel(channel);
}

bool AndroidNotificationManager::WasAppLaunchedFromNotification() const {
    return platform::services::notifications().launchedFromNotification().has_value();
}

void AndroidNotificationManager::ScheduleNotification(const NotificationData& data) {
    platform::services::notifications().schedule(data.Title, data.Message, data.FireTime, CHANNEL_ID);
}

void AndroidNotificationManager::CancelAllNotifications() {
    platform::services::notifications().cancelAll();
}

}  // namespace kvo::zeph
