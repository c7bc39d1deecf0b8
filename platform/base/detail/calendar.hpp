#pragma once
// Proleptic Gregorian calendar arithmetic on day numbers (day 0 = 0001-01-01).
#include <cstdint>
#include <stdexcept>

#include "platform/base/date_time.hpp"

namespace platform::base::detail {

struct CivilDate {
    int year = 1;
    int month = 1;
    int day = 1;
    int dayOfYear = 1;
};

inline constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
inline constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

constexpr int64_t DaysPer400Years = 146097;
constexpr int64_t DaysPer100Years = 36524;
constexpr int64_t DaysPer4Years = 1461;

inline bool isLeap(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

inline int daysInMonth(int year, int month) {
    const int* table = isLeap(year) ? DaysToMonth366 : DaysToMonth365;
    return table[month] - table[month - 1];
}

// Day number of a calendar date; throws std::out_of_range for an invalid date.
inline int64_t dateToDays(int year, int month, int day) {
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime: year out of range");
    if (month < 1 || month > 12) throw std::out_of_range("DateTime: month out of range");
    if (day < 1 || day > daysInMonth(year, month)) throw std::out_of_range("DateTime: day out of range");
    const int* table = isLeap(year) ? DaysToMonth366 : DaysToMonth365;
    int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
}

// Day number of a tick count; throws std::out_of_range outside [MinTicks, MaxTicks].
inline int64_t daysOf(int64_t ticks) {
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks) {
        throw std::out_of_range("DateTime: ticks out of range");
    }
    return ticks / TimeSpan::TicksPerDay;
}

inline CivilDate civilFromDays(int64_t n) {
    int64_t y400 = n / DaysPer400Years;
    n -= y400 * DaysPer400Years;
    int64_t y100 = n / DaysPer100Years;
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * DaysPer100Years;
    int64_t y4 = n / DaysPer4Years;
    n -= y4 * DaysPer4Years;
    int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3;  // the last day of a leap 4-year cycle
    n -= y1 * 365;
    CivilDate c;
    c.year = int(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    c.dayOfYear = int(n) + 1;
    const int* table = isLeap(c.year) ? DaysToMonth366 : DaysToMonth365;
    int m = 1;
    while (n >= table[m]) ++m;
    c.month = m;
    c.day = int(n) - table[m - 1] + 1;
    return c;
}

}  // namespace platform::base::detail
