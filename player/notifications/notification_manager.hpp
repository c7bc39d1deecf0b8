#pragma once
// Local reminders: at most one pending reminder per kind, kept in memory. They reach the
// device's notification service only when the application goes to the background, and every
// scheduled and shown notification is cancelled when it comes back.
#include <cstdint>
#include <string>

#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "framework/util/int_range.hpp"
#include "platform/base/date_time.hpp"
#include "platform/base/ordered_map.hpp"

namespace kvo::zeph {

class NotificationManager : public velmo::VAbstractDisposable {
public:
    enum class NotificationType : int32_t {
        Test = 0,
        DailyRewardReminder = 1,
        StreakExpiring = 2,
        FreeGift = 3,
        InkAd = 4
    };

    struct NotificationData {
        std::string Title;
        std::string Message;
        // Local time.
        platform::base::DateTime FireTime;
    };

    // Local hours, both ends included.
    static constexpr velmo::util::IntRange DAILY_REWARD_REMINDER_HOUR_RANGE{6, 18};
    static constexpr velmo::util::IntRange STREAK_EXPIRING_HOUR_RANGE{6, 21};

    static constexpr const char* INK_AD_ID = "store_watch_ink";
    static constexpr int64_t FREE_GIFT_REMINDER_HOURS = 8;

    ~NotificationManager() override;

    // Register only; nothing reaches the device before the application pauses.
    void ScheduleDailyRewardReminderNotification();
    void ScheduleStoreRewardNotification();
    void ScheduleStreakExpiringNotification();
    void ScheduleFreeGiftReminderNotification();
    void ScheduleInkAdReminderNotification();
    void ScheduleTestNotification();

    // Stores the data under the type, replacing an earlier entry.
    void RegisterNotification(NotificationType type, NotificationData data);
    const platform::base::OrderedMap<NotificationType, NotificationData>& NotificationsToSchedule() const {
        return m_NotificationsToSchedule;
    }

    // 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st…
    static std::string FormatDayStreak(int32_t streak);

    // The fire-time rules, on local times.
    static platform::base::DateTime DailyRewardReminderFireTime(platform::base::DateTime lastCollectedLocal,
                                                                int32_t hour);
    static platform::base::DateTime StreakExpiringFireTime(platform::base::DateTime streakExpiryLocal);

    virtual bool WasAppLaunchedFromNotification() const = 0;
    virtual void ScheduleNotification(const NotificationData& data) = 0;
    virtual void CancelAllNotifications() = 0;

protected:
    // Subscribes to the application's pause and resume events.
    NotificationManager();

    void DisposeSelf() override;
    virtual void HandleNotificationRegistered() {}

    platform::base::OrderedMap<NotificationType, NotificationData> m_NotificationsToSchedule;

private:
    void HandleAppPaused(void* sender, const velmo::EventArgs& args);
    void HandleAppResumed(void* sender, const velmo::EventArgs& args);
    void RegisterDailyRewardNotification(NotificationType type, platform::base::DateTime fireTime,
                                         const char* titleKey, const char* bodyKey);
};

}  // namespace kvo::zeph
