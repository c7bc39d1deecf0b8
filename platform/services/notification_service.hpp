#pragma once
// Local notifications: channels, scheduled notifications (ids from 1) and the notification that
// launched the application. The device keeps channels and scheduled notifications across
// restarts, in dataRoot + "/notifications/notifications.json".
#include <optional>
#include <string>
#include <vector>

#include "platform/base/date_time.hpp"
#include "platform/services/detail/service_core.hpp"

namespace platform::services {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
};

struct Notification {
    int id = 0;
    std::string title;
    std::string text;
    base::DateTime fireLocal;
    std::string channelId;
};

class NotificationService {
public:
    NotificationService(ServicesSystem& system, std::string statePath);

    // Registering an id again replaces the channel.
    void registerChannel(const NotificationChannel& channel);
    // The new notification's id; 0 (nothing scheduled, a warning logged) for an unknown channel.
    int schedule(const std::string& title, const std::string& text, base::DateTime fireLocal,
                 const std::string& channelId);
    // Cancels every scheduled and shown notification.
    void cancelAll();
    std::optional<Notification> launchedFromNotification() const { return launchedFrom_; }

    const std::vector<NotificationChannel>& channels() const { return channels_; }

private:
    friend class NotificationControl;

    void write();

    detail::ServiceCore core_;
    std::string statePath_;
    std::vector<NotificationChannel> channels_;
    std::vector<Notification> scheduled_;
    int nextId_ = 1;
    std::optional<Notification> launchedFrom_;
};

}  // namespace platform::services
