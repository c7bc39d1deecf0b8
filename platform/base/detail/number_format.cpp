#include "platform/base/detail/number_format.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace platform::base::detail {

namespace {

constexpr std::string_view PerMille = "\u2030";

[[noreturn]] void badFormat(std::string_view format, const char* why) {
    throw std::invalid_argument("number format \"" + std::string(format) + "\": " + why);
}

// Digits of to_chars scientific output ("1.25e+02") as a buffer.
DigitBuffer fromScientific(const char* begin, const char* end, bool negative) {
    DigitBuffer n;
    n.negative = negative;
    const char* p = begin;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.') n.digits += *p;
    }
    int exponent = 0;
    if (p < end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    size_t lead = n.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        n.digits.clear();
        n.scale = 0;
        return n;
    }
    n.digits.erase(0, lead);
    n.scale = exponent + 1 - int(lead);
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    return n;
}

// Keeps `pos` digits, rounding the rest half away from zero. A zero result loses its sign.
void roundAt(DigitBuffer& n, int pos) {
    std::string& d = n.digits;
    int size = int(d.size());
    int i = std::clamp(pos, 0, size);
    if (pos >= 0 && i == pos && i < size && d[size_t(i)] >= '5') {
        while (i > 0 && d[size_t(i) - 1] == '9') --i;
        if (i > 0) {
            ++d[size_t(i) - 1];
        } else {
            ++n.scale;
            d[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && d[size_t(i) - 1] == '0') --i;
    }
    d.resize(size_t(i));
    if (d.empty()) {
        n.scale = 0;
        n.negative = false;
    }
}

std::string exponentText(int value, char expChar, int minDigits, bool positiveSign, const Culture& c) {
    std::string s(1, expChar);
    if (value < 0) {
        s += c.negativeSign;
        value = -value;
    } else if (positiveSign) {
        s += c.positiveSign;
    }
    std::string digits = std::to_string(value);
    if (int(digits.size()) < minDigits) s.append(size_t(minDigits) - digits.size(), '0');
    return s + digits;
}

std::string fixedText(const DigitBuffer& n, int decimals, bool grouping, const Culture& c) {
    const std::string& d = n.digits;
    std::string s;
    if (n.scale > 0) {
        for (int k = 0; k < n.scale; ++k) {
            s += k < int(d.size()) ? d[size_t(k)] : '0';
            int rest = n.scale - 1 - k;
            if (grouping && rest > 0 && rest % 3 == 0) s += c.groupSeparator;
        }
    } else {
        s += '0';
    }
    if (decimals > 0) {
        s += c.decimalSeparator;
        for (int f = 0; f < decimals; ++f) {
            int idx = n.scale + f;
            s += idx >= 0 && idx < int(d.size()) ? d[size_t(idx)] : '0';
        }
    }
    return s;
}

std::string generalText(const DigitBuffer& n, int maxDigits, char expChar, bool suppressScientific,
                        const Culture& c) {
    const std::string& d = n.digits;
    int digPos = n.scale;
    bool scientific = false;
    if (!suppressScientific && (digPos > maxDigits || digPos < -3)) {
        digPos = 1;
        scientific = true;
    }
    std::string s;
    size_t cur = 0;
    if (digPos > 0) {
        for (int k = 0; k < digPos; ++k) s += cur < d.size() ? d[cur++] : '0';
    } else {
        s += '0';
    }
    if (cur < d.size() || digPos < 0) {
        s += c.decimalSeparator;
        for (; digPos < 0; ++digPos) s += '0';
        while (cur < d.size()) s += d[cur++];
    }
    if (scientific) s += exponentText(n.scale - 1, expChar, 2, true, c);
    return s;
}

std::string layout(std::string_view pattern, const std::string& number, const Culture& c) {
    std::string s;
    for (char ch : pattern) {
        switch (ch) {
            case '#':
                s += number;
                break;
            case '$':
                s += c.currencySymbol;
                break;
            case '%':
                s += c.percentSymbol;
                break;
            case '-':
                s += c.negativeSign;
                break;
            default:
                s += ch;
        }
    }
    return s;
}

struct Standard {
    char letter = 'G';
    int precision = -1;
};

bool parseStandard(std::string_view format, Standard& st) {
    if (format.empty()) return true;
    char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    std::string_view rest = format.substr(1);
    if (!std::all_of(rest.begin(), rest.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) return false;
    st.letter = c;
    if (!rest.empty()) {
        long p = 0;
        for (char ch : rest) {
            p = p * 10 + (ch - '0');
            if (p > 999) badFormat(format, "precision above 999");
        }
        st.precision = int(p);
    }
    return true;
}

std::string formatStandard(const NumberInput& in, std::string_view format, Standard st, const Culture& c) {
    DigitBuffer n = in.number;
    const bool isInteger = in.source == NumberSource::Integer;
    const bool isBinary = in.source == NumberSource::Float || in.source == NumberSource::Double;
    const bool lower = st.letter >= 'a';
    int p = st.precision;
    switch (lower ? char(st.letter - 'a' + 'A') : st.letter) {
        case 'D': {
            if (!isInteger) badFormat(format, "'D' needs an integer");
            std::string s = n.digits.empty() ? "0" : n.digits;
            if (int(s.size()) < p) s.insert(0, size_t(p) - s.size(), '0');
            return n.negative ? std::string(c.negativeSign) + s : s;
        }
        case 'X': {
            if (!isInteger) badFormat(format, "'X' needs an integer");
            uint64_t v = in.bits >= 64 ? in.rawBits : in.rawBits & ((uint64_t(1) << in.bits) - 1);
            const char* hex = lower ? "0123456789abcdef" : "0123456789ABCDEF";
            std::string s;
            do {
                s.insert(s.begin(), hex[v & 15]);
                v >>= 4;
            } while (v != 0);
            if (int(s.size()) < p) s.insert(0, size_t(p) - s.size(), '0');
            return s;
        }
        case 'R':
            if (!isBinary) badFormat(format, "'R' needs a float or double");
            p = -1;
            [[fallthrough]];
        case 'G': {
            char expChar = lower ? 'e' : 'E';
            bool suppressScientific = false;
            int maxDigits = 0;
            if (isBinary && p <= 0) {
                maxDigits = std::max(int(n.digits.size()), in.source == NumberSource::Double ? 17 : 9);
            } else if (in.source == NumberSource::Decimal && p == -1) {
                suppressScientific = true;
                if (n.digits.empty()) n.negative = false;
            } else if (p <= 0) {
                maxDigits = int(n.digits.size());
            } else {
                bool negative = n.negative;
                roundAt(n, p);
                if (isBinary && n.digits.empty()) n.negative = negative;  // -0.0 stays "-0"
                maxDigits = p;
            }
            std::string s = generalText(n, maxDigits, expChar, suppressScientific, c);
            return n.negative ? std::string(c.negativeSign) + s : s;
        }
        case 'F': {
            if (p < 0) p = c.numberDecimalDigits;
            roundAt(n, n.scale + p);
            std::string s = fixedText(n, p, false, c);
            return n.negative ? std::string(c.negativeSign) + s : s;
        }
        case 'N': {
            if (p < 0) p = c.numberDecimalDigits;
            roundAt(n, n.scale + p);
            std::string s = fixedText(n, p, true, c);
            return n.negative ? std::string(c.negativeSign) + s : s;
        }
        case 'C': {
            if (p < 0) p = c.currencyDecimalDigits;
            roundAt(n, n.scale + p);
            return layout(n.negative ? c.currencyNegative : c.currencyPositive, fixedText(n, p, true, c), c);
        }
        case 'P': {
            if (p < 0) p = c.percentDecimalDigits;
            if (!n.digits.empty()) n.scale += 2;
            roundAt(n, n.scale + p);
            return layout(n.negative ? c.percentNegative : c.percentPositive, fixedText(n, p, true, c), c);
        }
        case 'E': {
            if (p < 0) p = 6;
            int count = p + 1;
            roundAt(n, count);
            std::string s;
            size_t cur = 0;
            s += cur < n.digits.size() ? n.digits[cur++] : '0';
            if (count != 1) s += c.decimalSeparator;
            for (int k = 1; k < count; ++k) s += cur < n.digits.size() ? n.digits[cur++] : '0';
            s += exponentText(n.digits.empty() ? 0 : n.scale - 1, lower ? 'e' : 'E', 3, true, c);
            return n.negative ? std::string(c.negativeSign) + s : s;
        }
        default:
            badFormat(format, "unknown standard format");
    }
}

// Start of section `section` (0, 1 or 2), or 0 when that section is missing or empty.
size_t findSection(std::string_view f, int section) {
    if (section == 0) return 0;
    size_t i = 0;
    while (i < f.size()) {
        char ch = f[i++];
        if (ch == '\'' || ch == '"') {
            while (i < f.size() && f[i++] != ch) {
            }
        } else if (ch == '\\') {
            if (i < f.size()) ++i;
        } else if (ch == ';') {
            if (--section != 0) continue;
            return i < f.size() && f[i] != ';' ? i : 0;
        }
    }
    return 0;
}

bool isPerMille(std::string_view f, size_t at) {
    return f.substr(at, PerMille.size()) == PerMille;
}

std::string formatCustom(const NumberInput& in, std::string_view f, const Culture& c) {
    DigitBuffer n = in.number;
    size_t section = findSection(f, n.digits.empty() ? 2 : n.negative ? 1 : 0);

    int digitCount = 0, decimalPos = -1, firstDigit = INT_MAX, lastDigit = 0;
    bool scientific = false, thousandSeps = false;
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = INT_MAX;
        lastDigit = 0;
        scientific = false;
        thousandSeps = false;
        int thousandPos = -1, thousandCount = 0, scaleAdjust = 0;
        size_t i = section;
        while (i < f.size() && f[i] != ';') {
            char ch = f[i++];
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    if (firstDigit == INT_MAX) firstDigit = digitCount;
                    lastDigit = ++digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (i < f.size() && f[i++] != ch) {
                    }
                    break;
                case '\\':
                    if (i < f.size()) ++i;
                    break;
                case 'E':
                case 'e':
                    if ((i < f.size() && f[i] == '0') ||
                        (i + 1 < f.size() && (f[i] == '+' || f[i] == '-') && f[i + 1] == '0')) {
                        while (++i < f.size() && f[i] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    if (isPerMille(f, i - 1)) {
                        scaleAdjust += 3;
                        i += PerMille.size() - 1;
                    }
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }
        if (!n.digits.empty()) {
            n.scale += scaleAdjust;
            roundAt(n, scientific ? digitCount : n.scale + digitCount - decimalPos);
            if (n.digits.empty()) {
                size_t zero = findSection(f, 2);
                if (zero != section) {
                    section = zero;
                    continue;
                }
            }
        } else {
            n.scale = 0;
            n.negative = false;
        }
        break;
    }

    const std::string& d = n.digits;
    const int firstDigitOffset = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    const int lastDigitOffset = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = scientific ? decimalPos : std::max(n.scale, decimalPos);
    int adjust = scientific ? 0 : n.scale - decimalPos;

    std::string out;
    size_t cur = 0;
    bool decimalWritten = false;
    auto emitDigit = [&](char digit) {
        out += digit;
        if (thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0) out += c.groupSeparator;
    };
    size_t i = section;
    while (i < f.size() && f[i] != ';') {
        char ch = f[i++];
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // Integer digits beyond the placeholders all go before the first one.
            for (; adjust > 0; --adjust, --digPos) emitDigit(cur < d.size() ? d[cur++] : '0');
        }
        switch (ch) {
            case '#':
            case '0': {
                char digit = 0;
                if (adjust < 0) {
                    ++adjust;
                    digit = digPos <= firstDigitOffset ? '0' : 0;
                } else {
                    digit = cur < d.size() ? d[cur++] : digPos > lastDigitOffset ? '0' : 0;
                }
                if (digit) emitDigit(digit);
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                if (lastDigitOffset < 0 || (decimalPos < digitCount && cur < d.size())) {
                    out += c.decimalSeparator;
                    decimalWritten = true;
                }
                break;
            case '%':
                out += c.percentSymbol;
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (i < f.size() && f[i] != ch) out += f[i++];
                if (i < f.size()) ++i;
                break;
            case '\\':
                if (i < f.size()) out += f[i++];
                break;
            case 'E':
            case 'e': {
                if (!scientific) {
                    out += ch;
                    if (i < f.size() && (f[i] == '+' || f[i] == '-')) out += f[i++];
                    while (i < f.size() && f[i] == '0') out += f[i++];
                    break;
                }
                bool positiveSign = false;
                int minDigits = 0;
                if (i < f.size() && f[i] == '0') {
                    ++minDigits;
                } else if (i + 1 < f.size() && f[i] == '+' && f[i + 1] == '0') {
                    positiveSign = true;
                } else if (!(i + 1 < f.size() && f[i] == '-' && f[i + 1] == '0')) {
                    out += ch;
                    break;
                }
                while (++i < f.size() && f[i] == '0') ++minDigits;
                minDigits = std::min(minDigits, 10);
                out += exponentText(d.empty() ? 0 : n.scale - decimalPos, ch, minDigits, positiveSign, c);
                scientific = false;
                break;
            }
            default:
                out += ch;
        }
    }
    if (n.negative && section == 0 && (n.scale != 0 || !out.empty())) out.insert(0, c.negativeSign);
    return out;
}

}  // namespace

NumberInput integerInput(int64_t value, int bits) {
    NumberInput in;
    in.source = NumberSource::Integer;
    in.rawBits = uint64_t(value);
    in.bits = bits;
    uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    in.number.negative = value < 0;
    if (magnitude != 0) in.number.digits = std::to_string(magnitude);
    in.number.scale = int(in.number.digits.size());
    return in;
}

NumberInput unsignedInput(uint64_t value, int bits) {
    NumberInput in;
    in.source = NumberSource::Integer;
    in.rawBits = value;
    in.bits = bits;
    if (value != 0) in.number.digits = std::to_string(value);
    in.number.scale = int(in.number.digits.size());
    return in;
}

template <typename F>
NumberInput binaryInput(F value, NumberSource source) {
    NumberInput in;
    in.source = source;
    in.number.negative = std::signbit(value);
    if (std::isnan(value)) {
        in.isNaN = true;
        in.number.negative = false;
        return in;
    }
    if (std::isinf(value)) {
        in.isInfinite = true;
        return in;
    }
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    in.number = fromScientific(buf, r.ptr, std::signbit(value));
    return in;
}

NumberInput doubleInput(double value) {
    return binaryInput(value, NumberSource::Double);
}
NumberInput floatInput(float value) {
    return binaryInput(value, NumberSource::Float);
}

NumberInput decimalInput(std::string_view text) {
    NumberInput in;
    in.source = NumberSource::Decimal;
    if (!text.empty() && text[0] == '-') {
        in.number.negative = true;
        text.remove_prefix(1);
    }
    std::string all;
    int fractionLength = 0;
    bool afterPoint = false;
    for (char ch : text) {
        if (ch == '.') {
            afterPoint = true;
            continue;
        }
        all += ch;
        if (afterPoint) ++fractionLength;
    }
    size_t lead = all.find_first_not_of('0');
    if (lead == std::string::npos) lead = all.size();
    in.number.digits = all.substr(lead);
    in.number.scale = int(all.size()) - fractionLength - int(lead);
    if (in.number.digits.empty()) in.number.negative = false;
    return in;
}

std::string formatNumber(const NumberInput& in, std::string_view format, const Culture& culture) {
    if (in.isNaN) return std::string(culture.nanSymbol);
    if (in.isInfinite) {
        return std::string(in.number.negative ? culture.negativeInfinity : culture.positiveInfinity);
    }
    Standard st;
    if (parseStandard(format, st)) return formatStandard(in, format, st, culture);
    return formatCustom(in, format, culture);
}

}  // namespace platform::base::detail
