/*
 * Collects localised reminders while the app runs and hands them to the device only when it is
 * paused. Each Schedule method works out a local fire time and files the reminder by type in
 * m_NotificationsToSchedule. HandleAppPaused passes on those still in the future through the
 * subclass's ScheduleNotification, and HandleAppResumed cancels them at the device. The map itself
 * is not emptied on resume, so a reminder that is still ahead goes out again at the next pause.
 */
#include "player/notifications/notification_manager.hpp"

#include <algorithm>
#include <utility>

#include "app/app_data.hpp"
#include "framework/app/v_application.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/base/format.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "player/data/user_daily_reward_vo.hpp"
#include "player/data/user_data.hpp"
#include "player/data/user_free_gift_reward_vo.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

namespace {

using platform::base::DateTime;
using platform::base::DateTimeKind;

// Without a locale manager the key itself becomes the visible text.
std::string GetCopy(const std::string& key) {
    PlayerHost* app = PlayerHost::Current();
    if (app && app->m_LocaleManager) {
        return app->m_LocaleManager->GetCopy(key);
    }
    return key;
}

// Keeps the date and drops minutes and seconds, so 14:37 with hour 14 becomes 14:00 local time.
DateTime AtHour(DateTime day, int hour) {
    return DateTime(day.year(), day.month(), day.day(), hour, 0, 0, 0, DateTimeKind::Local);
}

// The player record, or null (with a warning) before one is installed.
std::shared_ptr<UserData> CurrentUserData(const char* reminder) {
    PlayerHost* app = PlayerHost::Current();
    if (app && app->UserDataIsInitialized()) return app->UserData();
    platform::log::warning(std::string("Notifications: no player record; the ") + reminder +
                           " reminder was not registered");
    return nullptr;
}

}  // namespace

NotificationManager::NotificationManager() {
    velmo::VApplication::OnAppPaused.add(this, &NotificationManager::HandleAppPaused);
    velmo::VApplication::OnAppResumed.add(this, &NotificationManager::HandleAppResumed);
}

// The events hold a pointer to this object, so the handlers must be gone before it is. After
// DisposeSelf this removal runs a second time.
NotificationManager::~NotificationManager() {
    velmo::VApplication::OnAppPaused.remove(this, &NotificationManager::HandleAppPaused);
    velmo::VApplication::OnAppResumed.remove(this, &NotificationManager::HandleAppResumed);
}

void NotificationManager::DisposeSelf() {
    velmo::VApplication::OnAppPaused.remove(this, &NotificationManager::HandleAppPaused);
    velmo::VApplication::OnAppResumed.remove(this, &NotificationManager::HandleAppResumed);
    velmo::VAbstractDisposable::DisposeSelf();
}

// Numbers ending in 11, 12 or 13 keep "th", so the last two digits are tested before the last one:
// 111 gives "111th", 121 gives "121st". Adding 100 before the second remainder brings negative
// input into 0 to 99.
std::string NotificationManager::FormatDayStreak(int32_t streak) {
    const int32_t lastTwo = ((streak % 100) + 100) % 100;
    const int32_t last = lastTwo % 10;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        if (last == 1)
            suffix = "st";
        else if (last == 2)
            suffix = "nd";
        else if (last == 3)
            suffix = "rd";
    }
    return std::to_string(streak) + suffix;
}

// The day is added before the hour is set, so a collection on 31 May at 22:15 with hour 18 gives 1
// June at 18:00.
DateTime NotificationManager::DailyRewardReminderFireTime(DateTime lastCollectedLocal, int32_t hour) {
    return AtHour(lastCollectedLocal.addDays(1), hour);
}

// Aims at one hour before expiry, then fits that into the permitted hours. With a range of 9 to
// 21, say, expiry at 15:40 gives 14:00, and expiry at midnight gives 21:00 the evening before.
DateTime NotificationManager::StreakExpiringFireTime(DateTime streakExpiryLocal) {
    const DateTime reminder = streakExpiryLocal.addHours(-1);
    const int hour = reminder.hour();
    // Too early moves back to the previous evening, because moving forward to the minimum hour
    // could land after the streak has expired.
    if (hour < STREAK_EXPIRING_HOUR_RANGE.Min())
        return AtHour(reminder.addDays(-1), STREAK_EXPIRING_HOUR_RANGE.Max());
    if (hour > STREAK_EXPIRING_HOUR_RANGE.Max()) return AtHour(reminder, STREAK_EXPIRING_HOUR_RANGE.Max());
    return AtHour(reminder, hour);
}

void NotificationManager::RegisterDailyRewardNotification(NotificationType type, DateTime fireTime,
                                                          const char* titleKey, const char* bodyKey) {
    auto userData = CurrentUserData("daily-reward");
    if (!userData) return;
    auto rewards = PlayerHost::Current()->AppData()->DailyRewards;
    if (!rewards || rewards->StreakDayReward.empty()) {
        platform::log::warning(
            "Notifications: no daily-reward table; the daily-reward reminder was not registered");
        return;
    }
    // A missing tracking record counts as a streak of 0, and the max below keeps a negative length
    // out of the reward lookup.
    const int32_t streak = userData->DailyRewardTracking ? userData->DailyRewardTracking->StreakLength() : 0;
    const int32_t quantity = rewards->GetVuzezEdirRewardForStreakLength(std::max(streak, 0));
    NotificationData data;
    data.Title = GetCopy(titleKey);
    // The text names the day to be collected next: a streak of 4 reads "5th", while the quantity
    // is looked up with 4. The ordinal is passed first and the quantity second, which the
    // localised text has to match.
    data.Message = platform::base::format(GetCopy(bodyKey), FormatDayStreak(streak + 1), quantity);
    data.FireTime = fireTime;
    RegisterNotification(type, std::move(data));
}

void NotificationManager::ScheduleDailyRewardReminderNotification() {
    auto userData = CurrentUserData("daily-reward");
    if (!userData || !userData->DailyRewardTracking) return;
    const DateTime lastLocal =
        platform::clock().toLocal(userData->DailyRewardTracking->LastCollectedDayUTC());
    // The hour is drawn anew on each call, so registering again can move the reminder within the
    // range.
    const int32_t hour = DAILY_REWARD_REMINDER_HOUR_RANGE.GetRandomValue();
    RegisterDailyRewardNotification(NotificationType::DailyRewardReminder,
                                    DailyRewardReminderFireTime(lastLocal, hour),
                                    "CP_LOCAL_NOTIFICATION_INITIAL_REWARD_REMINDER_TITLE",
                                    "CP_LOCAL_NOTIFICATION_INITIAL_REWARD_REMINDER_BODY");
}

// Files under the same type as the daily reminder, so it does not add a separate entry of its own.
void NotificationManager::ScheduleStoreRewardNotification() {
    ScheduleDailyRewardReminderNotification();
}

void NotificationManager::ScheduleStreakExpiringNotification() {
    auto userData = CurrentUserData("streak-expiry");
    if (!userData || !userData->DailyRewardTracking) return;
    const DateTime expiryLocal =
        platform::clock().toLocal(userData->DailyRewardTracking->StreakExpirationDayUTC());
    RegisterDailyRewardNotification(NotificationType::StreakExpiring, StreakExpiringFireTime(expiryLocal),
                                    "CP_LOCAL_NOTIFICATION_EXPIRY_REWARD_REMINDER_TITLE",
                                    "CP_LOCAL_NOTIFICATION_EXPIRY_REWARD_REMINDER_BODY");
}

void NotificationManager::ScheduleFreeGiftReminderNotification() {
    auto userData = CurrentUserData("free-gift");
    if (!userData || !userData->FreeGiftRewardTracking) return;
    const DateTime lastLocal =
        platform::clock().toLocal(userData->FreeGiftRewardTracking->LastCollectedUTC());
    NotificationData data;
    data.Title = GetCopy("CP_LOCAL_NOTIFICATION_FREE_GIFT_REMINDER_TITLE");
    data.Message = GetCopy("CP_LOCAL_NOTIFICATION_FREE_GIFT_REMINDER_BODY");
    // If the last gift is longer ago than this delay, the fire time is already past and
    // HandleAppPaused skips the entry.
    data.FireTime = lastLocal.addHours(double(FREE_GIFT_REMINDER_HOURS));
    RegisterNotification(NotificationType::FreeGift, std::move(data));
}

void NotificationManager::ScheduleInkAdReminderNotification() {
    auto userData = CurrentUserData("Ink ad");
    if (!userData) return;
    auto store = PlayerHost::Current()->AppData()->Store;
    auto item = store ? store->GetAdStoreItemByID(INK_AD_ID) : nullptr;
    // Without a store or a matching item there is no waiting time to add, so nothing is
    // registered.
    if (!item) return;
    const DateTime lastLocal = platform::clock().toLocal(userData->GetLastWatchedAdTime(INK_AD_ID));
    NotificationData data;
    data.Title = GetCopy("CP_LOCAL_NOTIFICATION_INK_AD_REMINDER_TITLE");
    data.Message = GetCopy("CP_LOCAL_NOTIFICATION_INK_AD_REMINDER_BODY");
    // The threshold counts in seconds: an ad watched at 12:00:00 with a threshold of 600 gives
    // 12:10:00.
    data.FireTime = lastLocal.addSeconds(item->ThresholdUntilNextWatch);
    RegisterNotification(NotificationType::InkAd, std::move(data));
}

void NotificationManager::ScheduleTestNotification() {
    NotificationData data;
    data.Title = "Test Notification";
    data.Message = "You have received the test notification!";
    // The app has to be paused within this minute, or the test reminder is past due and is not
    // sent.
    data.FireTime = platform::clock().localNow().addMinutes(1);
    RegisterNotification(NotificationType::Test, std::move(data));
}

void NotificationManager::RegisterNotification(NotificationType type, NotificationData data) {
    m_NotificationsToSchedule.set(type, std::move(data));
    // Runs after the entry is stored, so the hook already finds the new reminder in the map.
    HandleNotificationRegistered();
}

void NotificationManager::HandleAppPaused(void* sender, const velmo::EventArgs& args) {
    (void)sender;
    (void)args;
    // Local time is needed here because the fire times are local too. One reading serves the whole
    // loop, and a reminder due exactly now is left out.
    const DateTime now = platform::clock().localNow();
    for (const auto& [type, data] : m_NotificationsToSchedule) {
        (void)type;
        if (data.FireTime > now) ScheduleNotification(data);
    }
}

void NotificationManager::HandleAppResumed(void* sender, const velmo::EventArgs& args) {
    (void)sender;
    (void)args;
    if (WasAppLaunchedFromNotification()) {
        PlayerHost* app = PlayerHost::Current();
        if (app && app->m_TrackingManager) app->m_TrackingManager->TrackNotificationOpened(false);
    }
    // Runs whether or not a notification opened the app, which withdraws what the last pause
    // scheduled.
    CancelAllNotifications();
}

}  // namespace kvo::zeph
