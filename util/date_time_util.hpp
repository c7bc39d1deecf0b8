#pragma once
// Unix-second conversions of UTC times.
#include <cstdint>

#include "platform/base/date_time.hpp"

namespace kvo::zeph {

class DateTimeUtil {
public:
    DateTimeUtil() = delete;

    // 1970-01-01T00:00:00 UTC.
    static constexpr platform::base::DateTime Epoch =
        platform::base::DateTime(platform::base::DateTime::UnixEpochTicks, platform::base::DateTimeKind::Utc);

    // Seconds since the epoch, to the nearest whole second (halves to even).
    static int64_t ToUnixTimestamp(platform::base::DateTime utcDateTime);
    // The epoch plus the seconds, as UTC; seconds beyond the representable dates give the nearest
    // representable one.
    static platform::base::DateTime ToDateTime(int64_t utcTimestamp);
    // The day of the week, Sunday 0 to Saturday 6.
    static int32_t DayOfWeekToIndex(platform::base::DateTime dateTime);
    // The time equals the epoch.
    static bool IsDateTimeDefaultValue(platform::base::DateTime utcDateTime) { return utcDateTime == Epoch; }
};

}  // namespace kvo::zeph
