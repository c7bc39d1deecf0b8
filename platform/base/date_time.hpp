#pragma once
// Calendar time as 100 ns ticks since 0001-01-01T00:00:00, and its span companion.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::base {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    static constexpr TimeSpan fromTicks(int64_t t) { return TimeSpan(t); }
    static TimeSpan fromSeconds(double s);
    static TimeSpan fromMilliseconds(double ms);
    static TimeSpan fromMinutes(double m);
    static TimeSpan fromHours(double h);
    static TimeSpan fromDays(double d);

    constexpr int64_t ticks() const { return ticks_; }
    double totalSeconds() const { return double(ticks_) / TicksPerSecond; }
    double totalMilliseconds() const { return double(ticks_) / TicksPerMillisecond; }
    double totalMinutes() const { return double(ticks_) / TicksPerMinute; }
    double totalHours() const { return double(ticks_) / TicksPerHour; }
    double totalDays() const { return double(ticks_) / TicksPerDay; }
    // Components of the span (negative spans give negative components).
    int days() const { return int(ticks_ / TicksPerDay); }
    int hours() const { return int((ticks_ / TicksPerHour) % 24); }
    int minutes() const { return int((ticks_ / TicksPerMinute) % 60); }
    int seconds() const { return int((ticks_ / TicksPerSecond) % 60); }
    int milliseconds() const { return int((ticks_ / TicksPerMillisecond) % 1000); }

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999LL;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000LL;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks), kind_(kind) {}
    // Throws std::out_of_range for an invalid calendar date or time.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime minValue() { return DateTime(MinTicks); }
    static constexpr DateTime maxValue() { return DateTime(MaxTicks); }
    static DateTime fromUnixSeconds(int64_t s, DateTimeKind kind = DateTimeKind::Utc);

    constexpr int64_t ticks() const { return ticks_; }
    constexpr DateTimeKind kind() const { return kind_; }
    constexpr DateTime withKind(DateTimeKind k) const { return DateTime(ticks_, k); }
    // Rounded to the nearest second, halves to even.
    int64_t toUnixSeconds() const;

    int year() const;
    int month() const;
    int day() const;
    int hour() const { return int((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int minute() const { return int((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int second() const { return int((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int millisecond() const { return int((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    int dayOfWeek() const { return int((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }  // 0 = Sunday
    int dayOfYear() const;
    DateTime date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan timeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Throw std::out_of_range when the result leaves [MinValue, MaxValue].
    DateTime operator+(TimeSpan s) const;
    DateTime operator-(TimeSpan s) const;
    DateTime addDays(double d) const;
    DateTime addHours(double h) const;
    DateTime addMinutes(double m) const;
    DateTime addSeconds(double s) const;
    DateTime addMonths(int months) const;
    DateTime addYears(int years) const;
    constexpr TimeSpan operator-(DateTime o) const { return TimeSpan(ticks_ - o.ticks_); }

    // Ordering and equality compare ticks only, whatever the kind.
    constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    constexpr auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);

    // Round-trip form "yyyy-MM-ddTHH:mm:ss.fffffff", with a trailing "Z" for UTC values.
    std::string toRoundTrip() const;
    // Accepts ISO 8601 forms generously (date only, no fraction, "Z" or an offset).
    static std::optional<DateTime> parse(std::string_view text);

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// Formats with a custom pattern in the invariant culture ("hh:mm:ss", "dd/MM/yyyy", "yyyy-MM-dd HH:mm").
// Specifiers: d dd ddd dddd, M MM MMM MMMM, y yy yyy yyyy, h hh, H HH, m mm, s ss, f…fffffff,
// F…FFFFFFF, t tt, g, and K ("Z" for UTC values, nothing otherwise); ':' and '/' print as
// themselves; 'quoted' or "quoted" text is literal, '\\' escapes one character and '%' marks a
// lone specifier ("%h").
// The one-letter patterns "o"/"O" (round trip), "s" (sortable) and "u" (universal sortable) are
// also accepted. Throws std::invalid_argument for any other one-letter pattern or a bad pattern.
std::string format(DateTime value, std::string_view pattern);

}  // namespace platform::base
