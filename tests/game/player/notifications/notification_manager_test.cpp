/*
 * Checks when reminders are due, what they say and when they reach the platform's notification
 * service. The schedule methods turn the user's last collection times into local fire times and
 * keep at most one pending reminder per type in the manager. Nothing is sent at that point: a
 * pause passes on the reminders that still lie ahead, and a resume cancels them there while the
 * manager keeps its own list. The clock, its local offset and the pause and resume events are
 * driven by the tests.
 */
#include "player/notifications/android_notification_manager.hpp"

#include <memory>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "framework/core/v_application.hpp"
#include "platform/core/app.hpp"
#include "platform/core/clock.hpp"
#include "platform/services/device_controls.hpp"
#include "platform/services/services_system.hpp"
#include "player/data/user_daily_reward_vo.hpp"
#include "player/data/user_data.hpp"
#include "player/data/user_free_gift_reward_vo.hpp"
#include "tests/game/app/zeph_app_test.hpp"
#include "ui/store/store_data.hpp"

namespace kvo::zeph::test {
namespace {

using platform::base::DateTime;
using platform::base::DateTimeKind;
using platform::base::TimeSpan;
using Type = NotificationManager::NotificationType;

DateTime Utc(int y, int mo, int d, int h, int mi, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Utc);
}
// The kind matters: fire times are local, while the collection times stored for the user are UTC.
DateTime Local(int y, int mo, int d, int h, int mi, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Local);
}

TEST(NotificationRulesTest, FormatDayStreak) {
    // The last two digits decide before the last one: 111 ends in 11 and gets "th", while 101 ends
    // in 01 and gets "st".
    const std::pair<int, const char*> cases[] = {{1, "1st"},     {2, "2nd"},   {3, "3rd"},     {4, "4th"},
                                                 {11, "11th"},   {12, "12th"}, {13, "13th"},   {21, "21st"},
                                                 {22, "22nd"},   {23, "23rd"}, {111, "111th"}, {112, "112th"},
                                                 {101, "101st"}, {0, "0th"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(NotificationManager::FormatDayStreak(n), text) << n;
}

TEST(NotificationRulesTest, StreakExpiringMovesIntoTheDaytimeHours) {
    struct Case {
        DateTime expiry;
        DateTime expected;
    };
    // The rule goes back one hour, drops the minutes and then moves anything outside 6:00 to 21:00
    // to 21:00. For 23:30 that is 22:30 and so 21:00 the same day; for 3:30 it is 2:30, which is
    // before 6 and goes to the evening before.
    const Case cases[] = {
        {Local(2026, 3, 12, 3, 30), Local(2026, 3, 11, 21, 0)},   // early morning: the evening before
        {Local(2026, 3, 12, 23, 30), Local(2026, 3, 12, 21, 0)},  // late evening: 21:00 that day
        {Local(2026, 3, 12, 15, 45), Local(2026, 3, 12, 14, 0)},  // one hour before, minutes dropped
        {Local(2026, 3, 12, 6, 59), Local(2026, 3, 11, 21, 0)},   // 05:59 is before 6
        {Local(2026, 3, 12, 7, 0), Local(2026, 3, 12, 6, 0)},
        {Local(2026, 3, 12, 22, 59), Local(2026, 3, 12, 21, 0)},
        {Local(2026, 3, 13, 0, 30), Local(2026, 3, 12, 21, 0)},  // one hour back crosses midnight
        {Local(2026, 3, 1, 2, 0), Local(2026, 2, 28, 21, 0)},    // and a month end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expiry.toRoundTrip());
        const DateTime fire = NotificationManager::StreakExpiringFireTime(c.expiry);
        EXPECT_EQ(fire.toRoundTrip(), c.expected.toRoundTrip());
        // The result must stay a local time, not merely show the same digits.
        EXPECT_EQ(fire.kind(), DateTimeKind::Local);
    }
}

class NotificationManagerTest : public ZephAppTest {
protected:
    // Provides the user data and a seven-day reward table, day n paying n x 100, before the
    // manager is created.
    void SetUp() override {
        ZephAppTest::SetUp();
        app().SetUserData(std::make_shared<UserData>());
        auto rewards = std::make_shared<DailyRewardsDefinition>();
        for (int day = 1; day <= 7; ++day) {
            auto entry = std::make_shared<DailyRewardDayBaconVO>();
            entry->Day = day;
            entry->SetQuantity(day * 100);
            rewards->StreakDayReward.push_back(entry);
        }
        app().AppData()->DailyRewards = rewards;
        manager = std::make_shared<AndroidNotificationManager>();
    }

    void TearDown() override {
        // Runs before the application goes down. One test has disposed the manager already, so
        // Dispose has to accept a second call.
        manager->Dispose();
        ZephAppTest::TearDown();
    }

    std::shared_ptr<UserData> User() { return app().UserData(); }
    // Gives null when no reminder of the type is pending. Ask again after each registration
    // instead of keeping the pointer, since the entry may have been replaced.
    const NotificationManager::NotificationData* Pending(Type type) {
        return manager->NotificationsToSchedule().find(type);
    }
    const std::vector<platform::services::Notification>& Scheduled() {
        return platform::services::NotificationControl().scheduled();
    }

    std::shared_ptr<AndroidNotificationManager> manager;
};

TEST_F(NotificationManagerTest, RegistersTheChannel) {
    const auto& channels = platform::services::notifications().channels();
    // No reminder has been registered yet, so the channel comes from creating the manager alone.
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].id, "GameNotifications");
    EXPECT_EQ(channels[0].name, "Game Notifications");
    EXPECT_EQ(channels[0].description, "Game Notifications");
    EXPECT_EQ(channels[0].importance, 3);
}

TEST_F(NotificationManagerTest, FireTimesFollowTheLocalClock) {
    struct Case {
        const char* name;
        TimeSpan offset;
        DateTime lastDailyCollection;
        DateTime lastGift;
        DateTime lastInkWatch;
        DateTime dailyDay;  // date of the daily reminder (its hour is drawn)
        DateTime streak;
        DateTime gift;
        DateTime ink;
    };
    // In the first row 22:00 UTC is 01:00 on 11 March local time, so the daily reminder falls on
    // the 12th. The streak runs out 48 hours after the collection, on the 13th at 01:00, and an
    // hour earlier is midnight, which moves to 21:00 on the 12th. The gift follows after 8 hours,
    // 13:15:30 to 21:15:30, and the Ink ad after 12, 23:00 to 11:00.
    const Case cases[] = {
        {"east of UTC, across midnight", TimeSpan::fromHours(3), Utc(2026, 3, 10, 22, 0),
         Utc(2026, 3, 10, 10, 15, 30), Utc(2026, 3, 10, 20, 0), Local(2026, 3, 12, 0, 0),
         Local(2026, 3, 12, 21, 0), Local(2026, 3, 10, 21, 15, 30), Local(2026, 3, 11, 11, 0)},
        {"west of UTC, day before", -TimeSpan::fromHours(8), Utc(2026, 3, 10, 5, 0), Utc(2026, 3, 10, 20, 40),
         Utc(2026, 3, 10, 5, 0), Local(2026, 3, 10, 0, 0), Local(2026, 3, 11, 20, 0),
         Local(2026, 3, 10, 20, 40), Local(2026, 3, 10, 9, 0)},
        {"UTC", TimeSpan(), Utc(2026, 3, 10, 12, 0), Utc(2026, 3, 10, 23, 0), Utc(2026, 12, 31, 18, 0),
         Local(2026, 3, 11, 0, 0), Local(2026, 3, 12, 11, 0), Local(2026, 3, 11, 7, 0),
         Local(2027, 1, 1, 6, 0)},
    };
    // The built-in "store_watch_ink" item can be watched again after 43200 s.

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before scheduling, because the offset decides which local day a UTC time
        // belongs to.
        clock().setLocalOffset(c.offset);
        User()->DailyRewardTracking->SetLastCollectedDayUTC(c.lastDailyCollection);
        User()->FreeGiftRewardTracking->SetLastCollectedUTC(c.lastGift);
        User()->SetLastWatchedAdTime("store_watch_ink", c.lastInkWatch);

        manager->ScheduleDailyRewardReminderNotification();
        manager->ScheduleStreakExpiringNotification();
        manager->ScheduleFreeGiftReminderNotification();
        manager->ScheduleInkAdReminderNotification();

        const DateTime daily = Pending(Type::DailyRewardReminder)->FireTime;
        // Only the date is fixed. The hour is drawn anew, so it is checked as a range and as a
        // full hour without minutes.
        EXPECT_EQ(daily.date().toRoundTrip(), c.dailyDay.toRoundTrip());
        EXPECT_GE(daily.hour(), 6);
        EXPECT_LE(daily.hour(), 18);
        EXPECT_EQ(daily.timeOfDay().ticks() % TimeSpan::TicksPerHour, 0);
        EXPECT_EQ(Pending(Type::StreakExpiring)->FireTime.toRoundTrip(), c.streak.toRoundTrip());
        EXPECT_EQ(Pending(Type::FreeGift)->FireTime.toRoundTrip(), c.gift.toRoundTrip());
        EXPECT_EQ(Pending(Type::InkAd)->FireTime.toRoundTrip(), c.ink.toRoundTrip());
    }
}

TEST_F(NotificationManagerTest, DailyRewardHoursCoverTheWholeRange) {
    User()->DailyRewardTracking->SetLastCollectedDayUTC(Utc(2026, 3, 10, 12, 0));
    std::vector<bool> seen(24, false);
    // With 13 possible hours, 400 even draws practically never leave one out, so the test does not
    // depend on luck.
    for (int i = 0; i < 400; ++i) {
        // The store reward call also fills the daily reminder, and each round replaces the one
        // before.
        manager->ScheduleStoreRewardNotification();
        seen[Pending(Type::DailyRewardReminder)->FireTime.hour()] = true;
    }
    // Works in both directions: hours 6 to 18 must all have appeared and the others must not.
    for (int hour = 0; hour < 24; ++hour) EXPECT_EQ(seen[hour], hour >= 6 && hour <= 18) << hour;
}

TEST_F(NotificationManagerTest, TextsNameTheNextDayAndItsReward) {
    struct Case {
        int32_t streak;
        std::string day;
        std::string amount;
    };
    // The text names the day after the current streak. A streak of 10 leads to the 11th day, past
    // the end of the seven-day table, and keeps the last reward of 700 instead of starting over.
    const Case cases[] = {{0, "1st", "100"}, {6, "7th", "700"}, {10, "11th", "700"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.streak);
        User()->DailyRewardTracking->SetStreakLength(c.streak);
        manager->ScheduleDailyRewardReminderNotification();
        manager->ScheduleStreakExpiringNotification();
        EXPECT_EQ(Pending(Type::DailyRewardReminder)->Title, "Daily Reward Available!");
        EXPECT_EQ(Pending(Type::DailyRewardReminder)->Message, "Come back for your " + c.day +
                                                                   " consecutive day! " + c.amount +
                                                                   " Vuzez Edir hangs in the balance!");
        EXPECT_EQ(Pending(Type::StreakExpiring)->Title, "Daily Reward Expiring!");
        EXPECT_EQ(Pending(Type::StreakExpiring)->Message, "Last chance to come back for your " + c.day +
                                                              " consecutive day! " + c.amount +
                                                              " Vuzez Edir hangs in the balance!");
    }
}

TEST_F(NotificationManagerTest, OnePendingReminderPerType) {
    manager->RegisterNotification(Type::DailyRewardReminder, {"first", "a", Local(2026, 5, 1, 10, 0)});
    manager->RegisterNotification(Type::FreeGift, {"gift", "b", Local(2026, 5, 1, 11, 0)});
    manager->RegisterNotification(Type::DailyRewardReminder, {"second", "c", Local(2026, 5, 2, 10, 0)});
    // The second daily reminder took the place of the first, so three registrations leave two
    // entries.
    ASSERT_EQ(manager->NotificationsToSchedule().size(), 2u);
    EXPECT_EQ(Pending(Type::DailyRewardReminder)->Title, "second");
    EXPECT_EQ(Pending(Type::DailyRewardReminder)->FireTime.toRoundTrip(),
              Local(2026, 5, 2, 10, 0).toRoundTrip());

    // Without the catalogue's Ink ad item nothing is registered.
    app().AppData()->Store = std::make_shared<StoreData>();
    // The replaced catalogue is empty, so there is no waiting time to work from. The call has to
    // return without registering instead of failing.
    manager->ScheduleInkAdReminderNotification();
    EXPECT_EQ(Pending(Type::InkAd), nullptr);
}

TEST_F(NotificationManagerTest, SentOnPauseAndCancelledOnResume) {
    // Read once and reused. The exact comparison with the test reminder's time needs a clock that
    // stands still in between.
    const DateTime now = platform::clock().localNow();
    manager->RegisterNotification(Type::FreeGift, {"gift", "later", now + TimeSpan::fromHours(2)});
    // Already a minute past, so it stays in the manager's list but must not be sent.
    manager->RegisterNotification(Type::InkAd, {"ink", "passed", now - TimeSpan::fromMinutes(1)});
    manager->ScheduleTestNotification();
    EXPECT_EQ(Pending(Type::Test)->FireTime.toRoundTrip(), (now + TimeSpan::fromMinutes(1)).toRoundTrip());
    EXPECT_TRUE(Scheduled().empty());

    platform::AppControl::pause();
    // Lets the application handle the pause before the result is checked; the resume below needs
    // the same.
    step();
    // Gift and test reminder, without the Ink one that has passed. The entries are indexed next,
    // so a wrong count has to end the test.
    ASSERT_EQ(Scheduled().size(), 2u);
    EXPECT_EQ(Scheduled()[0].title, "gift");
    EXPECT_EQ(Scheduled()[0].text, "later");
    EXPECT_EQ(Scheduled()[0].channelId, "GameNotifications");
    EXPECT_EQ(Scheduled()[0].fireLocal.toRoundTrip(), (now + TimeSpan::fromHours(2)).toRoundTrip());
    EXPECT_EQ(Scheduled()[1].title, "Test Notification");

    // A second pause without a resume sends them again.
    velmo::EventHandlerExtensions::Dispatch(velmo::VApplication::OnAppPaused, nullptr);
    // The pause handler does not clear earlier sends, so the same two reminders are added again, 2
    // + 2 = 4.
    EXPECT_EQ(Scheduled().size(), 4u);

    platform::AppControl::resume();
    step();
    EXPECT_TRUE(Scheduled().empty());
    // Cancelling concerns only the service. All three reminders, even the passed one, remain with
    // the manager.
    EXPECT_EQ(manager->NotificationsToSchedule().size(), 3u);

    // The reminders still ahead go out again at the next pause.
    platform::AppControl::pause();
    step();
    // Still two, which requires that the steps in between took less than the minute left on the
    // test reminder.
    EXPECT_EQ(Scheduled().size(), 2u);
}

TEST_F(NotificationManagerTest, LaunchFromANotification) {
    EXPECT_FALSE(manager->WasAppLaunchedFromNotification());
    platform::services::Notification opened;
    opened.id = 4;
    opened.title = "Daily Reward Available!";
    platform::services::NotificationControl().setLaunchedFromNotification(opened);
    // The same manager now gives the other answer, so it asks the service at each call rather than
    // remembering the first result.
    EXPECT_TRUE(manager->WasAppLaunchedFromNotification());
}

TEST_F(NotificationManagerTest, DisposedManagerIgnoresPauses) {
    manager->RegisterNotification(Type::FreeGift,
                                  {"gift", "later", platform::clock().localNow() + TimeSpan::fromHours(2)});
    // The pending gift reminder would go out at the next pause if the manager were still listening
    // for it.
    manager->Dispose();
    platform::AppControl::pause();
    step();
    EXPECT_TRUE(Scheduled().empty());
}

}  // namespace
}  // namespace kvo::zeph::test
