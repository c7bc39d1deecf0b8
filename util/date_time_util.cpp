/*
 * Converts between DateTime and Unix seconds and numbers weekdays.
 */
#include "util/date_time_util.hpp"

namespace kvo::zeph {

using platform::base::DateTime;
using platform::base::DateTimeKind;
using platform::base::TimeSpan;

int64_t DateTimeUtil::ToUnixTimestamp(DateTime utcDateTime) {
    return utcDateTime.toUnixSeconds();
}

DateTime DateTimeUtil::ToDateTime(int64_t utcTimestamp) {
    // Division rounds toward zero, so both limits lie inside the tick range. Checking them first
    // keeps fromUnixSeconds from receiving an unrepresentable time.
    constexpr int64_t minSeconds = (DateTime::MinTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    constexpr int64_t maxSeconds = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    if (utcTimestamp < minSeconds) return DateTime(DateTime::MinTicks, DateTimeKind::Utc);
    if (utcTimestamp > maxSeconds) return DateTime(DateTime::MaxTicks, DateTimeKind::Utc);
    return DateTime::fromUnixSeconds(utcTimestamp, DateTimeKind::Utc);
}

int32_t DateTimeUtil::DayOfWeekToIndex(DateTime dateTime) {
    const int32_t day = dateTime.dayOfWeek();
    // Anything outside 1 to 6 becomes Sunday, so a 7 would also give 0.
    return day >= 1 && day <= 6 ? day : 0;
}

}  // namespace kvo::zeph
