// Text forms of DateTime: custom patterns and the generous ISO 8601 reader.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/base/date_time.hpp"
#include "platform/base/detail/calendar.hpp"

namespace platform::base {

namespace {

constexpr const char* MonthNames[12] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
constexpr const char* DayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

[[noreturn]] void badPattern(std::string_view pattern, const char* why) {
    throw std::invalid_argument("DateTime format \"" + std::string(pattern) + "\": " + why);
}

void appendPadded(std::string& out, int64_t value, int minDigits) {
    std::string digits = std::to_string(value);
    if (int(digits.size()) < minDigits) out.append(size_t(minDigits) - digits.size(), '0');
    out += digits;
}

size_t repeatCount(std::string_view p, size_t i) {
    size_t n = 1;
    while (i + n < p.size() && p[i + n] == p[i]) ++n;
    return n;
}

std::string formatCustom(DateTime value, std::string_view p) {
    detail::CivilDate c = detail::civilFromDays(detail::daysOf(value.ticks()));
    const int64_t dayTicks = value.ticks() % TimeSpan::TicksPerDay;
    const int hour = int(dayTicks / TimeSpan::TicksPerHour);
    const int minute = int(dayTicks / TimeSpan::TicksPerMinute % 60);
    const int second = int(dayTicks / TimeSpan::TicksPerSecond % 60);
    const int64_t fraction = dayTicks % TimeSpan::TicksPerSecond;

    std::string out;
    size_t i = 0;
    while (i < p.size()) {
        char ch = p[i];
        size_t n = repeatCount(p, i);
        int len = int(std::min<size_t>(n, 64));
        switch (ch) {
            case 'd':
                if (n <= 2)
                    appendPadded(out, c.day, len);
                else
                    out += n == 3 ? std::string(DayNames[value.dayOfWeek()], 3) : DayNames[value.dayOfWeek()];
                break;
            case 'M':
                if (n <= 2)
                    appendPadded(out, c.month, len);
                else
                    out += n == 3 ? std::string(MonthNames[c.month - 1], 3) : MonthNames[c.month - 1];
                break;
            case 'y':
                if (n <= 2)
                    appendPadded(out, c.year % 100, len);
                else
                    appendPadded(out, c.year, len);
                break;
            case 'h':
                appendPadded(out, hour % 12 == 0 ? 12 : hour % 12, std::min(len, 2));
                break;
            case 'H':
                appendPadded(out, hour, std::min(len, 2));
                break;
            case 'm':
                appendPadded(out, minute, std::min(len, 2));
                break;
            case 's':
                appendPadded(out, second, std::min(len, 2));
                break;
            case 'f':
            case 'F': {
                if (n > 7) badPattern(p, "more than 7 fraction digits");
                int64_t divisor = 1;
                for (size_t k = n; k < 7; ++k) divisor *= 10;
                std::string digits;
                appendPadded(digits, fraction / divisor, int(n));
                if (ch == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't':
                out += n == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM");
                break;
            case 'g':
                out += "A.D.";
                break;
            case 'K':
                if (value.kind() == DateTimeKind::Utc) out += 'Z';
                break;
            case 'z':
                badPattern(p, "time-zone offsets are not supported");
            case '\'':
            case '"': {
                size_t j = i + 1;
                while (j < p.size() && p[j] != ch) {
                    if (p[j] == '\\') {
                        if (++j >= p.size()) badPattern(p, "dangling escape");
                    }
                    out += p[j++];
                }
                if (j >= p.size()) badPattern(p, "unterminated quote");
                i = j + 1;
                continue;
            }
            case '%': {
                if (i + 1 >= p.size() || p[i + 1] == '%') badPattern(p, "'%' must precede one specifier");
                // The next character alone, read as a custom specifier.
                out += formatCustom(value, p.substr(i + 1, 1));
                i += 2;
                continue;
            }
            case '\\':
                if (i + 1 >= p.size()) badPattern(p, "dangling escape");
                out += p[i + 1];
                i += 2;
                continue;
            default:
                out += ch;
                i += 1;
                continue;
        }
        i += n;
    }
    return out;
}

// ---- parsing --------------------------------------------------------------------------------

struct Reader {
    std::string_view s;
    size_t i = 0;

    bool done() const { return i >= s.size(); }
    char peek() const { return done() ? '\0' : s[i]; }
    bool take(char c) {
        if (peek() != c) return false;
        ++i;
        return true;
    }
    void skipSpaces() {
        while (!done() && (s[i] == ' ' || s[i] == '\t')) ++i;
    }
    // Reads between minDigits and maxDigits decimal digits.
    bool digits(int minDigits, int maxDigits, int& value, int* count = nullptr) {
        int n = 0;
        value = 0;
        while (n < maxDigits && !done() && s[i] >= '0' && s[i] <= '9') {
            value = value * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        if (count) *count = n;
        return n >= minDigits;
    }
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string format(DateTime value, std::string_view pattern) {
    if (pattern.empty()) badPattern(pattern, "empty pattern");
    if (pattern.size() == 1) {
        switch (pattern[0]) {
            case 'o':
            case 'O':
                return formatCustom(value, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK");
            case 's':
                return formatCustom(value, "yyyy'-'MM'-'dd'T'HH':'mm':'ss");
            case 'u':
                return formatCustom(value, "yyyy'-'MM'-'dd HH':'mm':'ss'Z'");
            default:
                badPattern(pattern, "unsupported standard pattern");
        }
    }
    return formatCustom(value, pattern);
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && isSpace(text[b])) ++b;
    while (e > b && isSpace(text[e - 1])) --e;
    Reader r{text.substr(b, e - b)};

    int year = 0, month = 0, day = 0, digitCount = 0;
    if (!r.digits(4, 4, year) || !r.take('-') || !r.digits(1, 2, month) || !r.take('-') ||
        !r.digits(1, 2, day)) {
        return std::nullopt;
    }
    int hour = 0, minute = 0, second = 0;
    int64_t fractionTicks = 0;
    bool hasZone = false;
    int64_t offsetTicks = 0;
    if (!r.done()) {
        if (!r.take('T') && !r.take('t')) {
            if (r.peek() != ' ' && r.peek() != '\t') return std::nullopt;
            r.skipSpaces();
        }
        if (!r.digits(1, 2, hour) || !r.take(':') || !r.digits(1, 2, minute)) return std::nullopt;
        if (r.take(':')) {
            if (!r.digits(1, 2, second)) return std::nullopt;
            if (r.take('.') || r.take(',')) {
                int fraction = 0;
                if (!r.digits(1, 7, fraction, &digitCount)) return std::nullopt;
                if (r.peek() >= '0' && r.peek() <= '9') return std::nullopt;  // more than 7 digits
                fractionTicks = fraction;
                for (int k = digitCount; k < 7; ++k) fractionTicks *= 10;
            }
        }
        r.skipSpaces();
        if (r.take('Z') || r.take('z')) {
            hasZone = true;
        } else if (r.peek() == '+' || r.peek() == '-') {
            bool negative = r.peek() == '-';
            ++r.i;
            int offHours = 0, offMinutes = 0;
            if (!r.digits(2, 2, offHours)) return std::nullopt;
            if (r.take(':')) {
                if (!r.digits(2, 2, offMinutes)) return std::nullopt;
            } else if (!r.done()) {
                if (!r.digits(2, 2, offMinutes)) return std::nullopt;
            }
            if (offHours > 14 || offMinutes > 59) return std::nullopt;
            hasZone = true;
            offsetTicks = (offHours * TimeSpan::TicksPerHour + offMinutes * TimeSpan::TicksPerMinute) *
                          (negative ? -1 : 1);
        }
        if (!r.done()) return std::nullopt;
    }

    if (year < 1 || month < 1 || month > 12 || day < 1 || day > detail::daysInMonth(year, month))
        return std::nullopt;
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    int64_t ticks = detail::dateToDays(year, month, day) * TimeSpan::TicksPerDay +
                    hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                    second * TimeSpan::TicksPerSecond + fractionTicks;
    if (!hasZone) return DateTime(ticks, DateTimeKind::Unspecified);
    ticks -= offsetTicks;
    if (ticks < MinTicks || ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks, DateTimeKind::Utc);
}

}  // namespace platform::base
