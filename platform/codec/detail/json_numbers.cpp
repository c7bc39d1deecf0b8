#include "platform/codec/detail/json_numbers.hpp"

#include <charconv>
#include <string>
#include <system_error>

namespace platform::codec::json::detail {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The parts of a grammar-checked number token.
struct Decomposed {
    bool negative = false;
    std::string_view intDigits;
    std::string_view fracDigits;
    int64_t exponent = 0;  // saturated far beyond any meaningful range
};

Decomposed decompose(std::string_view t) {
    Decomposed d;
    size_t i = 0;
    if (t[i] == '-') {
        d.negative = true;
        ++i;
    }
    size_t start = i;
    while (i < t.size() && isDigit(t[i])) ++i;
    d.intDigits = t.substr(start, i - start);
    if (i < t.size() && t[i] == '.') {
        start = ++i;
        while (i < t.size() && isDigit(t[i])) ++i;
        d.fracDigits = t.substr(start, i - start);
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool negExp = false;
        if (t[i] == '+' || t[i] == '-') negExp = t[i++] == '-';
        int64_t e = 0;
        for (; i < t.size(); ++i) {
            if (e < 1'000'000'000) e = e * 10 + (t[i] - '0');
        }
        d.exponent = negExp ? -e : e;
    }
    return d;
}

// Decimal position of the point relative to the first significant digit: > 0 means the value
// is at least 1; <= 0 means it is below 1. `allZero` when the value is zero.
int64_t pointPosition(const Decomposed& d, bool& allZero) {
    int64_t pos = int64_t(d.intDigits.size()) + d.exponent;
    allZero = true;
    for (size_t i = 0; i < d.intDigits.size() + d.fracDigits.size(); ++i) {
        const char c = i < d.intDigits.size() ? d.intDigits[i] : d.fracDigits[i - d.intDigits.size()];
        if (c != '0') {
            allZero = false;
            break;
        }
        --pos;
    }
    return pos;
}

template <typename F>
bool parseFloating(const NumberText& number, F& out) {
    const char* first = number.text.data();
    const char* last = first + number.text.size();
    F value{};
    const auto res = std::from_chars(first, last, value);
    if (res.ec == std::errc()) {
        out = value;
        return true;
    }
    // Out of range: either too large (a failure) or too small (rounds to zero).
    const Decomposed d = decompose(number.text);
    bool allZero = false;
    const int64_t pos = pointPosition(d, allZero);
    if (!allZero && pos > 0) return false;
    out = d.negative ? -F(0) : F(0);
    return true;
}

}  // namespace

IntegerParse parseInteger(const NumberText& number, bool& negative, uint64_t& magnitude) {
    std::string_view t = number.text;
    negative = !t.empty() && t[0] == '-';
    if (number.integral) {
        const char* first = t.data() + (negative ? 1 : 0);
        const auto res = std::from_chars(first, t.data() + t.size(), magnitude);
        return res.ec == std::errc() ? IntegerParse::Ok : IntegerParse::OutOfRange;
    }
    const Decomposed d = decompose(t);
    bool allZero = false;
    const int64_t pos = pointPosition(d, allZero);
    if (allZero) {
        magnitude = 0;
        return IntegerParse::Ok;
    }
    if (pos <= 0) return IntegerParse::NotIntegral;
    // Significant digits without leading zeros.
    std::string digits;
    digits.reserve(d.intDigits.size() + d.fracDigits.size());
    digits.append(d.intDigits).append(d.fracDigits);
    digits.erase(0, digits.find_first_not_of('0'));
    if (size_t(pos) < digits.size()) {
        if (digits.find_first_not_of('0', size_t(pos)) != std::string::npos) return IntegerParse::NotIntegral;
        digits.resize(size_t(pos));
    }
    if (pos > 20) return IntegerParse::OutOfRange;
    digits.append(size_t(pos) - digits.size(), '0');
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    return res.ec == std::errc() ? IntegerParse::Ok : IntegerParse::OutOfRange;
}

bool parseFloat(const NumberText& number, float& out) {
    return parseFloating(number, out);
}
bool parseDouble(const NumberText& number, double& out) {
    return parseFloating(number, out);
}

}  // namespace platform::codec::json::detail
