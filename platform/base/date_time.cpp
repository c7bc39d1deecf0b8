#include "platform/base/date_time.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/base/detail/calendar.hpp"

namespace platform::base {

namespace {

// Converts a count of units given as a double into ticks: the whole part exactly, the fraction
// truncated to whole ticks. NaN and magnitudes beyond `maxUnits` are rejected.
int64_t unitsToTicks(double value, int64_t ticksPerUnit, int64_t maxUnits, const char* what) {
    if (std::isnan(value)) throw std::invalid_argument(std::string(what) + ": value is NaN");
    if (std::fabs(value) > double(maxUnits))
        throw std::out_of_range(std::string(what) + ": value out of range");
    double whole = std::trunc(value);
    double fraction = value - whole;
    return int64_t(whole) * ticksPerUnit + int64_t(fraction * double(ticksPerUnit));
}

TimeSpan spanFromDouble(double value, int64_t ticksPerUnit) {
    if (std::isnan(value)) throw std::invalid_argument("TimeSpan: value is NaN");
    double ticks = value * double(ticksPerUnit);
    // 2^63 is the first double above the int64 range.
    if (!(ticks < 9223372036854775808.0) || !(ticks >= -9223372036854775808.0)) {
        throw std::overflow_error("TimeSpan: value too large");
    }
    return TimeSpan(int64_t(ticks));
}

DateTime addTicksChecked(DateTime t, int64_t delta) {
    int64_t result = 0;
    if (__builtin_add_overflow(t.ticks(), delta, &result) || result < DateTime::MinTicks ||
        result > DateTime::MaxTicks) {
        throw std::out_of_range("DateTime: result out of range");
    }
    return DateTime(result, t.kind());
}

}  // namespace

// ---- TimeSpan --------------------------------------------------------------------------------

TimeSpan TimeSpan::fromSeconds(double s) {
    return spanFromDouble(s, TicksPerSecond);
}
TimeSpan TimeSpan::fromMilliseconds(double ms) {
    return spanFromDouble(ms, TicksPerMillisecond);
}
TimeSpan TimeSpan::fromMinutes(double m) {
    return spanFromDouble(m, TicksPerMinute);
}
TimeSpan TimeSpan::fromHours(double h) {
    return spanFromDouble(h, TicksPerHour);
}
TimeSpan TimeSpan::fromDays(double d) {
    return spanFromDouble(d, TicksPerDay);
}

// ---- DateTime --------------------------------------------------------------------------------

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    if (hour < 0 || hour > 23) throw std::out_of_range("DateTime: hour out of range");
    if (minute < 0 || minute > 59) throw std::out_of_range("DateTime: minute out of range");
    if (second < 0 || second > 59) throw std::out_of_range("DateTime: second out of range");
    if (millisecond < 0 || millisecond > 999) throw std::out_of_range("DateTime: millisecond out of range");
    ticks_ = detail::dateToDays(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::fromUnixSeconds(int64_t s, DateTimeKind kind) {
    constexpr int64_t minSeconds = (MinTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    constexpr int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    if (s < minSeconds || s > maxSeconds) throw std::out_of_range("DateTime: Unix time out of range");
    return DateTime(UnixEpochTicks + s * TimeSpan::TicksPerSecond, kind);
}

int64_t DateTime::toUnixSeconds() const {
    int64_t delta = ticks_ - UnixEpochTicks;
    int64_t whole = delta / TimeSpan::TicksPerSecond;
    int64_t rest = delta % TimeSpan::TicksPerSecond;  // same sign as delta
    if (rest < 0) {
        rest += TimeSpan::TicksPerSecond;
        --whole;
    }
    constexpr int64_t half = TimeSpan::TicksPerSecond / 2;
    if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
    return whole;
}

int DateTime::year() const {
    return detail::civilFromDays(detail::daysOf(ticks_)).year;
}
int DateTime::month() const {
    return detail::civilFromDays(detail::daysOf(ticks_)).month;
}
int DateTime::day() const {
    return detail::civilFromDays(detail::daysOf(ticks_)).day;
}
int DateTime::dayOfYear() const {
    return detail::civilFromDays(detail::daysOf(ticks_)).dayOfYear;
}

DateTime DateTime::operator+(TimeSpan s) const {
    return addTicksChecked(*this, s.ticks());
}

DateTime DateTime::operator-(TimeSpan s) const {
    if (s.ticks() == std::numeric_limits<int64_t>::min())
        throw std::out_of_range("DateTime: result out of range");
    return addTicksChecked(*this, -s.ticks());
}

DateTime DateTime::addDays(double d) const {
    return addTicksChecked(
        *this, unitsToTicks(d, TimeSpan::TicksPerDay, MaxTicks / TimeSpan::TicksPerDay, "DateTime::addDays"));
}
DateTime DateTime::addHours(double h) const {
    return addTicksChecked(*this, unitsToTicks(h, TimeSpan::TicksPerHour, MaxTicks / TimeSpan::TicksPerHour,
                                               "DateTime::addHours"));
}
DateTime DateTime::addMinutes(double m) const {
    return addTicksChecked(*this, unitsToTicks(m, TimeSpan::TicksPerMinute,
                                               MaxTicks / TimeSpan::TicksPerMinute, "DateTime::addMinutes"));
}
DateTime DateTime::addSeconds(double s) const {
    return addTicksChecked(*this, unitsToTicks(s, TimeSpan::TicksPerSecond,
                                               MaxTicks / TimeSpan::TicksPerSecond, "DateTime::addSeconds"));
}

DateTime DateTime::addMonths(int months) const {
    if (months < -120000 || months > 120000)
        throw std::out_of_range("DateTime::addMonths: months out of range");
    detail::CivilDate c = detail::civilFromDays(detail::daysOf(ticks_));
    int index = c.year * 12 + (c.month - 1) + months;
    int year = index / 12;
    int month = index % 12 + 1;
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime::addMonths: result out of range");
    int day = std::min(c.day, detail::daysInMonth(year, month));
    return DateTime(
        detail::dateToDays(year, month, day) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::addYears(int years) const {
    if (years < -10000 || years > 10000) throw std::out_of_range("DateTime::addYears: years out of range");
    return addMonths(years * 12);
}

bool DateTime::isLeapYear(int year) {
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime::isLeapYear: year out of range");
    return detail::isLeap(year);
}

int DateTime::daysInMonth(int year, int month) {
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime::daysInMonth: year out of range");
    if (month < 1 || month > 12) throw std::out_of_range("DateTime::daysInMonth: month out of range");
    return detail::daysInMonth(year, month);
}

std::string DateTime::toRoundTrip() const {
    return format(*this, "o");
}

}  // namespace platform::base
