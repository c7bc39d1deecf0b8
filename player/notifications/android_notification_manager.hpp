#pragma once
// The reminders over the device's local-notification service, with one notification channel.
#include <memory>

#include "player/notifications/notification_manager.hpp"

namespace kvo::zeph {

class AndroidNotificationManager : public NotificationManager {
public:
    static constexpr const char* CHANNEL_ID = "GameNotifications";
    static constexpr const char* CHANNEL_NAME = "Game Notifications";
    static constexpr const char* CHANNEL_DESCRIPTION = "Game Notifications";
    static constexpr int CHANNEL_IMPORTANCE = 3;

    // Registers the channel.
    AndroidNotificationManager();

    // The platform reports a notification that opened the application.
    bool WasAppLaunchedFromNotification() const override;
    // Sends title, text and fire time to the channel; the returned id is not kept.
    void ScheduleNotification(const NotificationData& data) override;
    // Every scheduled and shown notification of the application.
    void CancelAllNotifications() override;
};

}  // namespace kvo::zeph
