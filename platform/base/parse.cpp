#include "platform/base/parse.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace platform::base {

namespace detail {

bool equalsAsciiIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view trimAsciiSpace(std::string_view text) {
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t b = 0, e = text.size();
    while (b < e && space(text[b])) ++b;
    while (e > b && space(text[e - 1])) --e;
    return text.substr(b, e - b);
}

}  // namespace detail

namespace {

template <typename T>
std::optional<T> fail(ParseError* error, ParseError why) {
    if (error) *error = why;
    return std::nullopt;
}

template <typename T>
std::optional<T> succeed(ParseError* error, T value) {
    if (error) *error = ParseError::None;
    return value;
}

// Magnitude and sign of [+|-]digits; Overflow once the magnitude passes `limit`.
ParseError readInteger(std::string_view t, uint64_t limit, bool& negative, uint64_t& magnitude) {
    negative = false;
    magnitude = 0;
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i >= t.size()) return ParseError::Format;
    bool overflow = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c < '0' || c > '9') return ParseError::Format;
        unsigned digit = unsigned(c - '0');
        if (magnitude > (limit - digit) / 10)
            overflow = true;
        else
            magnitude = magnitude * 10 + digit;
    }
    return overflow ? ParseError::Overflow : ParseError::None;
}

template <typename T>
std::optional<T> parseSigned(std::string_view text, ParseError* error) {
    constexpr uint64_t maxPositive = uint64_t(std::numeric_limits<T>::max());
    bool negative = false;
    uint64_t magnitude = 0;
    ParseError e = readInteger(detail::trimAsciiSpace(text), maxPositive + 1, negative, magnitude);
    if (e != ParseError::None) return fail<T>(error, e);
    if (!negative && magnitude > maxPositive) return fail<T>(error, ParseError::Overflow);
    if (negative)
        return succeed<T>(error,
                          magnitude == maxPositive + 1 ? std::numeric_limits<T>::min() : T(-T(magnitude)));
    return succeed<T>(error, T(magnitude));
}

template <typename T>
std::optional<T> parseUnsigned(std::string_view text, ParseError* error) {
    bool negative = false;
    uint64_t magnitude = 0;
    ParseError e = readInteger(detail::trimAsciiSpace(text), uint64_t(std::numeric_limits<T>::max()),
                               negative, magnitude);
    if (e != ParseError::None) return fail<T>(error, e);
    if (negative && magnitude != 0) return fail<T>(error, ParseError::Overflow);
    return succeed<T>(error, T(magnitude));
}

template <typename F>
std::optional<F> parseBinary(std::string_view text, ParseError* error) {
    std::string_view t = detail::trimAsciiSpace(text);
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    std::string_view body = t.substr(i);
    if (detail::equalsAsciiIgnoreCase(body, "infinity")) {
        return succeed<F>(
            error, negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity());
    }
    if (i == 0 && detail::equalsAsciiIgnoreCase(body, "nan"))
        return succeed<F>(error, std::numeric_limits<F>::quiet_NaN());

    // Validate the syntax and estimate the decimal magnitude of the first significant digit.
    long significantIntegerDigits = 0, leadingFractionZeros = 0;
    bool seenDigit = false, seenNonZero = false;
    size_t j = 0;
    for (; j < body.size() && body[j] >= '0' && body[j] <= '9'; ++j) {
        seenDigit = true;
        if (body[j] != '0') seenNonZero = true;
        if (seenNonZero) ++significantIntegerDigits;
    }
    if (j < body.size() && body[j] == '.') {
        for (++j; j < body.size() && body[j] >= '0' && body[j] <= '9'; ++j) {
            seenDigit = true;
            if (body[j] != '0') seenNonZero = true;
            if (!seenNonZero) ++leadingFractionZeros;
        }
    }
    if (!seenDigit) return fail<F>(error, ParseError::Format);
    long exponent = 0;
    if (j < body.size() && (body[j] == 'e' || body[j] == 'E')) {
        ++j;
        bool expNegative = false;
        if (j < body.size() && (body[j] == '+' || body[j] == '-')) expNegative = body[j++] == '-';
        size_t start = j;
        for (; j < body.size() && body[j] >= '0' && body[j] <= '9'; ++j) {
            if (exponent < 1'000'000) exponent = exponent * 10 + (body[j] - '0');
        }
        if (j == start) return fail<F>(error, ParseError::Format);
        if (expNegative) exponent = -exponent;
    }
    if (j != body.size()) return fail<F>(error, ParseError::Format);

    F value = 0;
    auto r = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        long magnitude =
            (significantIntegerDigits > 0 ? significantIntegerDigits : -leadingFractionZeros) + exponent;
        if (magnitude > 0) return fail<F>(error, ParseError::Overflow);
        value = 0;
    } else if (r.ec != std::errc() || r.ptr != body.data() + body.size()) {
        return fail<F>(error, ParseError::Format);
    }
    return succeed<F>(error, negative ? -value : value);
}

}  // namespace

std::optional<int32_t> parseInt32(std::string_view text, ParseError* error) {
    return parseSigned<int32_t>(text, error);
}
std::optional<int64_t> parseInt64(std::string_view text, ParseError* error) {
    return parseSigned<int64_t>(text, error);
}
std::optional<uint32_t> parseUInt32(std::string_view text, ParseError* error) {
    return parseUnsigned<uint32_t>(text, error);
}
std::optional<uint64_t> parseUInt64(std::string_view text, ParseError* error) {
    return parseUnsigned<uint64_t>(text, error);
}

std::optional<uint64_t> parseHexUInt64(std::string_view text, ParseError* error) {
    std::string_view t = detail::trimAsciiSpace(text);
    if (t.empty()) return fail<uint64_t>(error, ParseError::Format);
    uint64_t value = 0;
    bool overflow = false;
    for (char c : t) {
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0) return fail<uint64_t>(error, ParseError::Format);
        if (value >> 60) overflow = true;
        value = (value << 4) | uint64_t(digit);
    }
    if (overflow) return fail<uint64_t>(error, ParseError::Overflow);
    return succeed<uint64_t>(error, value);
}

std::optional<double> parseDouble(std::string_view text, ParseError* error) {
    return parseBinary<double>(text, error);
}
std::optional<float> parseFloat(std::string_view text, ParseError* error) {
    return parseBinary<float>(text, error);
}

std::optional<bool> parseBool(std::string_view text) {
    std::string_view t = detail::trimAsciiSpace(text);
    if (detail::equalsAsciiIgnoreCase(t, "true")) return true;
    if (detail::equalsAsciiIgnoreCase(t, "false")) return false;
    return std::nullopt;
}

}  // namespace platform::base
