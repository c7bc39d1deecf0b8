#include "platform/base/date_time.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace platform::base {
namespace {

constexpr int64_t S = TimeSpan::TicksPerSecond;

TEST(DateTimeCalendar, KnownDatesMatchTheirTicks) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        int64_t ticks;
        int dayOfYear, dayOfWeek;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0, 1, 1},
        {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000LL, 1, 4},  // a Thursday
        {2026, 1, 1, 0, 0, 0, 0, 639'028'224'000'000'000LL, 1, 4},
        {2000, 2, 29, 12, 0, 0, 0, 630'874'224'000'000'000LL, 60, 2},
        {2024, 12, 31, 0, 0, 0, 0, 638'712'000'000'000'000LL, 366, 2},
        {9999, 12, 31, 23, 59, 59, 999, DateTime::MaxTicks - 9999, 365, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(t.ticks(), c.ticks);
        EXPECT_EQ(t.year(), c.y);
        EXPECT_EQ(t.month(), c.mo);
        EXPECT_EQ(t.day(), c.d);
        EXPECT_EQ(t.hour(), c.h);
        EXPECT_EQ(t.millisecond(), c.ms);
        EXPECT_EQ(t.dayOfYear(), c.dayOfYear);
        EXPECT_EQ(t.dayOfWeek(), c.dayOfWeek);
    }
    EXPECT_EQ(DateTime(1970, 1, 1).ticks(), DateTime::UnixEpochTicks);
}

TEST(DateTimeCalendar, ConsecutiveDaysRoundTripAcrossCenturyRules) {
    // 1896..2104 holds the non-leap 1900 and 2100 and the leap 2000.
    int64_t first = DateTime(1896, 1, 1).ticks() / TimeSpan::TicksPerDay;
    int64_t last = DateTime(2104, 12, 31).ticks() / TimeSpan::TicksPerDay;
    int y = 1896, m = 1, d = 1;
    for (int64_t day = first; day <= last; ++day) {
        DateTime t(day * TimeSpan::TicksPerDay);
        ASSERT_EQ(t.year(), y);
        ASSERT_EQ(t.month(), m);
        ASSERT_EQ(t.day(), d);
        ASSERT_EQ(DateTime(y, m, d).ticks(), t.ticks());
        if (++d > DateTime::daysInMonth(y, m)) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }
}

TEST(DateTimeCalendar, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(DateTime::isLeapYear(2000));
    EXPECT_TRUE(DateTime::isLeapYear(2024));
    EXPECT_TRUE(DateTime::isLeapYear(4));
    EXPECT_FALSE(DateTime::isLeapYear(1900));
    EXPECT_FALSE(DateTime::isLeapYear(2100));
    EXPECT_FALSE(DateTime::isLeapYear(2023));
    EXPECT_FALSE(DateTime::isLeapYear(1));
    EXPECT_EQ(DateTime::daysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::daysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::daysInMonth(2023, 4), 30);
    EXPECT_THROW(DateTime::daysInMonth(2023, 13), std::out_of_range);
    EXPECT_THROW(DateTime::isLeapYear(0), std::out_of_range);
}

TEST(DateTimeCalendar, ConstructorRejectsInvalidParts) {
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 4, 31), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 60), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 60), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, -1), std::out_of_range);
    EXPECT_THROW(DateTime(-5).year(), std::out_of_range);
}

TEST(DateTimeArithmetic, AddMonthsClampsTheDayAndKeepsTimeAndKind) {
    struct Case {
        DateTime from;
        int months;
        DateTime expected;
    };
    const Case cases[] = {
        {DateTime(2024, 1, 31, 10, 30, 0), 1, DateTime(2024, 2, 29, 10, 30, 0)},
        {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
        {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
        {DateTime(2023, 12, 31), 2, DateTime(2024, 2, 29)},
        {DateTime(2024, 5, 15), -17, DateTime(2022, 12, 15)},
        {DateTime(2024, 8, 31), 1, DateTime(2024, 9, 30)},
        {DateTime(2024, 1, 1), 0, DateTime(2024, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toRoundTrip() + " + " + std::to_string(c.months));
        EXPECT_EQ(c.from.addMonths(c.months).ticks(), c.expected.ticks());
    }
    DateTime utc(2024, 1, 31, 0, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc.addMonths(1).kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(2024, 2, 29).addYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).addYears(4), DateTime(2028, 2, 29));
    EXPECT_THROW(DateTime::minValue().addMonths(-1), std::out_of_range);
    EXPECT_THROW(DateTime(9999, 12, 1).addMonths(1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1).addMonths(120001), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1).addYears(8000), std::out_of_range);
}

TEST(DateTimeArithmetic, AddUnitsAreTickExactAndRangeChecked) {
    DateTime t(2024, 1, 1);
    EXPECT_EQ((t.addSeconds(1.5) - t).ticks(), 15 * S / 10);
    EXPECT_EQ((t.addMinutes(-0.5) - t).ticks(), -30 * S);
    EXPECT_EQ((t.addHours(2) - t).ticks(), 2 * TimeSpan::TicksPerHour);
    EXPECT_EQ((t.addDays(1.25) - t).ticks(), TimeSpan::TicksPerDay + 6 * TimeSpan::TicksPerHour);
    EXPECT_EQ((t.addSeconds(0.00000005) - t).ticks(), 0);  // fractions of a tick are dropped
    EXPECT_EQ((t + TimeSpan::fromMilliseconds(1)).ticks(), t.ticks() + 10'000);

    EXPECT_THROW(DateTime::maxValue().addSeconds(1), std::out_of_range);
    EXPECT_THROW(DateTime::minValue() - TimeSpan(1), std::out_of_range);
    EXPECT_THROW(DateTime::maxValue() + TimeSpan(1), std::out_of_range);
    EXPECT_THROW(t + TimeSpan(std::numeric_limits<int64_t>::max()), std::out_of_range);
    EXPECT_THROW(t - TimeSpan(std::numeric_limits<int64_t>::min()), std::out_of_range);
    EXPECT_THROW(t.addDays(1e300), std::out_of_range);
    EXPECT_THROW(t.addDays(std::nan("")), std::invalid_argument);
    EXPECT_THROW(t.addDays(std::numeric_limits<double>::infinity()), std::out_of_range);
}

TEST(TimeSpanTest, FromUnitsAndComponents) {
    EXPECT_EQ(TimeSpan::fromSeconds(1.5).ticks(), 15'000'000);
    EXPECT_EQ(TimeSpan::fromMilliseconds(0.5).ticks(), 5'000);
    EXPECT_EQ(TimeSpan::fromMinutes(20).ticks(), 20 * TimeSpan::TicksPerMinute);
    EXPECT_EQ(TimeSpan::fromHours(-1).ticks(), -TimeSpan::TicksPerHour);
    EXPECT_EQ(TimeSpan::fromDays(1).ticks(), TimeSpan::TicksPerDay);
    EXPECT_THROW(TimeSpan::fromDays(1e300), std::overflow_error);
    EXPECT_THROW(TimeSpan::fromSeconds(std::nan("")), std::invalid_argument);

    TimeSpan span = TimeSpan::fromSeconds(2 * 86400 + 5 * 3600 + 7 * 60 + 9.25);
    EXPECT_EQ(span.days(), 2);
    EXPECT_EQ(span.hours(), 5);
    EXPECT_EQ(span.minutes(), 7);
    EXPECT_EQ(span.seconds(), 9);
    EXPECT_EQ(span.milliseconds(), 250);
    EXPECT_EQ((-span).hours(), -5);
}

TEST(DateTimeUnix, ToUnixSecondsRoundsHalfToEven) {
    struct Case {
        int64_t ticksFromEpoch;
        int64_t seconds;
    };
    const Case cases[] = {
        {0, 0},           {S / 2, 0},           {3 * S / 2, 2}, {5 * S / 2, 2},     {-S / 2, 0},
        {-3 * S / 2, -2}, {15 * S / 10 - 1, 1}, {S / 2 + 1, 1}, {-(S / 2) - 1, -1}, {7 * S / 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticksFromEpoch);
        EXPECT_EQ(DateTime(DateTime::UnixEpochTicks + c.ticksFromEpoch).toUnixSeconds(), c.seconds);
    }
    // Late dates, where a double would no longer hold every tick.
    DateTime late(2026, 6, 1, 0, 0, 0, 500, DateTimeKind::Utc);
    EXPECT_EQ(late.toUnixSeconds(), DateTime(2026, 6, 1).toUnixSeconds());
    EXPECT_EQ(late.addSeconds(1).toUnixSeconds(), DateTime(2026, 6, 1).toUnixSeconds() + 2);
}

TEST(DateTimeUnix, FromUnixSeconds) {
    DateTime epoch = DateTime::fromUnixSeconds(0);
    EXPECT_EQ(epoch.ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(epoch.kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::fromUnixSeconds(1'767'225'600).ticks(), DateTime(2026, 1, 1).ticks());
    EXPECT_EQ(DateTime::fromUnixSeconds(-62'135'596'800).ticks(), 0);
    EXPECT_EQ(DateTime::fromUnixSeconds(253'402'300'799).ticks(), DateTime::MaxTicks - (S - 1));
    EXPECT_THROW(DateTime::fromUnixSeconds(253'402'300'800), std::out_of_range);
    EXPECT_THROW(DateTime::fromUnixSeconds(-62'135'596'801), std::out_of_range);
    EXPECT_THROW(DateTime::fromUnixSeconds(std::numeric_limits<int64_t>::max()), std::out_of_range);
    for (int64_t s : {int64_t(0), int64_t(1), int64_t(-1), int64_t(1'700'000'000)}) {
        EXPECT_EQ(DateTime::fromUnixSeconds(s).toUnixSeconds(), s);
    }
}

TEST(DateTimeText, RoundTripForm) {
    EXPECT_EQ(DateTime::fromUnixSeconds(0).toRoundTrip(), "1970-01-01T00:00:00.0000000Z");
    DateTime t(DateTime(2025, 1, 31, 17, 4, 5).ticks() + 1'234'567);
    EXPECT_EQ(t.toRoundTrip(), "2025-01-31T17:04:05.1234567");
    EXPECT_EQ(t.withKind(DateTimeKind::Utc).toRoundTrip(), "2025-01-31T17:04:05.1234567Z");
    EXPECT_EQ(t.withKind(DateTimeKind::Local).toRoundTrip(), "2025-01-31T17:04:05.1234567");
    EXPECT_EQ(DateTime::minValue().toRoundTrip(), "0001-01-01T00:00:00.0000000");
    EXPECT_EQ(DateTime::maxValue().toRoundTrip(), "9999-12-31T23:59:59.9999999");

    for (DateTime v : {t, t.withKind(DateTimeKind::Utc), DateTime::minValue(), DateTime::maxValue()}) {
        auto back = DateTime::parse(v.toRoundTrip());
        ASSERT_TRUE(back.has_value()) << v.toRoundTrip();
        EXPECT_EQ(back->ticks(), v.ticks());
        EXPECT_EQ(back->kind(),
                  v.kind() == DateTimeKind::Utc ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    }
}

TEST(DateTimeText, ParseAcceptsIsoFormsGenerously) {
    const int64_t base = DateTime(2026, 1, 1, 10, 0, 0).ticks();
    struct Case {
        const char* text;
        int64_t ticks;
        DateTimeKind kind;
    };
    const Case cases[] = {
        {"2026-01-01", DateTime(2026, 1, 1).ticks(), DateTimeKind::Unspecified},
        {"2026-1-5", DateTime(2026, 1, 5).ticks(), DateTimeKind::Unspecified},
        {"2026-01-01T10:00:00", base, DateTimeKind::Unspecified},
        {"2026-01-01T10:00", base, DateTimeKind::Unspecified},
        {"2026-01-01 10:00:00", base, DateTimeKind::Unspecified},
        {"  2026-01-01t10:00:00z \n", base, DateTimeKind::Utc},
        {"2026-01-01T10:00:00Z", base, DateTimeKind::Utc},
        {"2026-01-01T10:00:00.5Z", base + S / 2, DateTimeKind::Utc},
        {"2026-01-01T10:00:00,25", base + S / 4, DateTimeKind::Unspecified},
        {"2026-01-01T10:00:00.1234567Z", base + 1'234'567, DateTimeKind::Utc},
        {"2026-01-01T10:00:00+02:00", base - 2 * TimeSpan::TicksPerHour, DateTimeKind::Utc},
        {"2026-01-01T10:00:00-05:30", base + 330 * TimeSpan::TicksPerMinute, DateTimeKind::Utc},
        {"2026-01-01T10:00:00+0200", base - 2 * TimeSpan::TicksPerHour, DateTimeKind::Utc},
        {"2026-01-01T10:00:00 +02", base - 2 * TimeSpan::TicksPerHour, DateTimeKind::Utc},
        {"2026-01-01T01:00:00+02:00", DateTime(2025, 12, 31, 23, 0, 0).ticks(), DateTimeKind::Utc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto t = DateTime::parse(c.text);
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->ticks(), c.ticks);
        EXPECT_EQ(t->kind(), c.kind);
    }
}

TEST(DateTimeText, ParseRejectsBadText) {
    for (const char* text : {"",
                             "   ",
                             "2026",
                             "2026-01",
                             "26-01-01",
                             "2026/01/01",
                             "2026-13-01",
                             "2026-02-30",
                             "2026-00-10",
                             "0000-01-01",
                             "2026-01-01T",
                             "2026-01-01T25:00",
                             "2026-01-01T10:60",
                             "2026-01-01T10:00:61",
                             "2026-01-01T10",
                             "2026-01-01T10:00:00.",
                             "2026-01-01T10:00:00.12345678",
                             "2026-01-01T10:00:00Zjunk",
                             "2026-01-01T10:00:00+15:00",
                             "2026-01-01T10:00:00+2",
                             "2026-01-01X10:00",
                             "9999-12-31T23:00:00-02:00",
                             "0001-01-01T00:00:00+01:00",
                             "abc"}) {
        EXPECT_FALSE(DateTime::parse(text).has_value()) << text;
    }
}

TEST(DateTimeText, CustomPatterns) {
    DateTime t(DateTime(2026, 3, 5, 13, 5, 9).ticks() + 1'230'000, DateTimeKind::Utc);  // a Thursday
    struct Case {
        DateTime value;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {t, "hh:mm:ss", "01:05:09"},
        {DateTime(2026, 3, 5, 0, 30, 0), "hh:mm:ss", "12:30:00"},
        {DateTime(2026, 3, 5, 12, 0, 0), "h tt", "12 PM"},
        {t, "HH:mm", "13:05"},
        {t, "H:m:s", "13:5:9"},
        {t, "dd/MM/yyyy", "05/03/2026"},
        {t, "d/M/yy", "5/3/26"},
        {t, "yyyy-MM-dd HH:mm", "2026-03-05 13:05"},
        {t, "ddd, dd MMM yyyy", "Thu, 05 Mar 2026"},
        {t, "dddd d MMMM", "Thursday 5 March"},
        {t, "fff", "123"},
        {t, "fffffff", "1230000"},
        {t, "ss.FFFFFFF", "09.123"},
        {DateTime(2026, 3, 5, 13, 5, 9), "ss.FFF", "09"},
        {t, "%t", "P"},
        {t, "'at' HH\\h", "at 13h"},
        {t, "\"y\"yyy", "y2026"},
        {t, "%h", "1"},
        {t, "yyyyy", "02026"},
        {t, "HH:mm K", "13:05 Z"},
        {t, "o", "2026-03-05T13:05:09.1230000Z"},
        {t, "s", "2026-03-05T13:05:09"},
        {t, "u", "2026-03-05 13:05:09Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format(c.value, c.pattern), c.expected) << c.pattern;
    }
    for (const char* bad : {"", "q", "d", "ffffffff", "%", "%%", "ab\\", "'open", "HH:mm z"}) {
        EXPECT_THROW(format(t, bad), std::invalid_argument) << bad;
    }
}

}  // namespace
}  // namespace platform::base
