/*
 * Tracks a daily-reward streak as Unix seconds and converts to DateTime at its edges. The setters
 * skip unchanged values and otherwise queue a local save and server sync, and the compound
 * operations go through them, so they need no save call of their own. A caller is expected to test
 * IsStreakStillValid and HasReceivedTodaysReward before recording a collection, because
 * SetDailyRewardCollected checks neither.
 */
#include "player/data/user_daily_reward_vo.hpp"

#include "platform/core/clock.hpp"
#include "player/data/detail/queue_user_save.hpp"
#include "util/date_time_util.hpp"

namespace kvo::zeph {

using platform::base::DateTime;

DateTime UserDailyRewardVO::StreakStartDateUTC() const {
    return DateTimeUtil::ToDateTime(m_StreakStartDataUTC);
}

void UserDailyRewardVO::SetStreakStartDateUTC(DateTime value) {
    const int64_t seconds = DateTimeUtil::ToUnixTimestamp(value);
    // Compared in whole seconds, so a value that converts to the same second queues no save.
    if (seconds == m_StreakStartDataUTC) return;
    m_StreakStartDataUTC = seconds;
    detail::QueueUserLocalSaveAndServerSync();
}

DateTime UserDailyRewardVO::LastCollectedDayUTC() const {
    return DateTimeUtil::ToDateTime(m_LastCollectedDayUTC);
}

void UserDailyRewardVO::SetLastCollectedDayUTC(DateTime value) {
    const int64_t seconds = DateTimeUtil::ToUnixTimestamp(value);
    if (seconds == m_LastCollectedDayUTC) return;
    m_LastCollectedDayUTC = seconds;
    detail::QueueUserLocalSaveAndServerSync();
}

void UserDailyRewardVO::SetStreakLength(int32_t value) {
    if (value == m_StreakLength) return;
    m_StreakLength = value;
    detail::QueueUserLocalSaveAndServerSync();
}

DateTime UserDailyRewardVO::StreakExpirationDayUTC() const {
    // The saturating add keeps a stored value near the int64 limit from overflowing when the
    // 172800 seconds are added.
    return DateTimeUtil::ToDateTime(detail::SaturatingAdd(m_LastCollectedDayUTC, THRESHOLD_SECONDS));
}

void UserDailyRewardVO::SetMissedStreak() {
    SetStreakStartDateUTC(DateTimeUtil::Epoch);
    SetLastCollectedDayUTC(DateTimeUtil::Epoch);
    SetStreakLength(0);
}

// A lapsed streak simply continues here unless SetMissedStreak ran first. After that reset, a
// collection sets the start to the given time and the length to 1; the next one keeps the start
// and makes it 2.
void UserDailyRewardVO::SetDailyRewardCollected(DateTime serverTimeUTC) {
    if (DateTimeUtil::IsDateTimeDefaultValue(StreakStartDateUTC())) SetStreakStartDateUTC(serverTimeUTC);
    SetLastCollectedDayUTC(serverTimeUTC);
    SetStreakLength(m_StreakLength + 1);
}

// In whole seconds the limit is inclusive: a gap of 172800 is still valid, 172801 is not.
bool UserDailyRewardVO::IsStreakStillValid(DateTime serverTimeUTC) const {
    const DateTime lastCollected = LastCollectedDayUTC();
    if (DateTimeUtil::IsDateTimeDefaultValue(serverTimeUTC) ||
        DateTimeUtil::IsDateTimeDefaultValue(lastCollected)) {
        return false;
    }
    // Both from dates, so a corrupt stored value cannot overflow the difference.
    return DateTimeUtil::ToUnixTimestamp(serverTimeUTC) - DateTimeUtil::ToUnixTimestamp(lastCollected) <
           THRESHOLD_SECONDS + 1;
}

bool UserDailyRewardVO::HasReceivedTodaysReward(DateTime serverTimeUTC) const {
    const DateTime lastCollected = LastCollectedDayUTC();
    if (DateTimeUtil::IsDateTimeDefaultValue(lastCollected)) return false;
    // Both times are converted before comparing, since one UTC day can span two local days: at
    // UTC+2, 21:00 and 23:00 UTC fall on different dates.
    const DateTime now = platform::clock().toLocal(serverTimeUTC);
    const DateTime last = platform::clock().toLocal(lastCollected);
    // The year is compared as well, because the day number repeats every year.
    return now.year() == last.year() && now.dayOfYear() == last.dayOfYear();
}

void UserDailyRewardVO::describe(platform::codec::json::Schema<UserDailyRewardVO>& s) {
    s.field("m_StreakStartDataUTC", &UserDailyRewardVO::m_StreakStartDataUTC).key("StreakStartDataUTC");
    s.field("m_LastCollectedDayUTC", &UserDailyRewardVO::m_LastCollectedDayUTC).key("LastCollectedDayUTC");
    s.field("m_StreakLength", &UserDailyRewardVO::m_StreakLength).key("StreakLength");
}

}  // namespace kvo::zeph
