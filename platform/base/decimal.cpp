#include "platform/base/decimal.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "platform/base/detail/wide_uint.hpp"

namespace platform::base {

using detail::u128;
using detail::WideUInt;

namespace {

constexpr u128 Max96 = (u128(1) << 96) - 1;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

// Access to the representation for the helpers of this file.
struct DecimalAccess {
    static u128 mantissa(const Decimal& d) { return (u128(d.hi_) << 64) | d.lo_; }

    static Decimal make(u128 mantissa, int scale, bool negative) {
        Decimal d;
        d.lo_ = uint64_t(mantissa);
        d.hi_ = uint32_t(mantissa >> 64);
        d.scale_ = uint8_t(scale);
        d.negative_ = negative && mantissa != 0;
        return d;
    }

    // Brings an exact value m × 10^-scale into range: drops digits (rounding half to even, with
    // `sticky` telling whether nonzero digits were already dropped) until the magnitude fits in
    // 96 bits and the scale is at most 28.
    static Decimal normalize(WideUInt m, int scale, bool negative, bool sticky = false) {
        for (;;) {
            int dropped = -1;
            while (scale > Decimal::MaxScale || !m.fits96()) {
                if (scale <= 0) throw std::overflow_error("Decimal: value out of range");
                if (dropped > 0) sticky = true;
                dropped = int(m.divSmall(10));
                --scale;
            }
            if (dropped < 0) {
                if (scale < 0) {  // whole numbers written with a positive exponent
                    while (scale < 0) {
                        if (!m.mulSmall(10) || !m.fits96())
                            throw std::overflow_error("Decimal: value out of range");
                        ++scale;
                    }
                }
                return make(m.low128(), scale, negative);
            }
            if (dropped > 5 || (dropped == 5 && (sticky || m.isOdd()))) m.addSmall(1);
            if (m.fits96()) return make(m.low128(), scale, negative);
            sticky = false;  // m is now exactly 2^96: one more digit goes, exactly
        }
    }

    static WideUInt aligned(const Decimal& d, int toScale) {
        WideUInt w = WideUInt::from(mantissa(d));
        for (int s = d.scale_; s < toScale; ++s) w.mulSmall(10);
        return w;
    }

    static Decimal addSigned(const Decimal& a, const Decimal& b, bool negateB) {
        bool bNegative = negateB ? !b.negative_ : b.negative_;
        if (b.isZero()) bNegative = false;
        int scale = std::max<int>(a.scale_, b.scale_);
        WideUInt x = aligned(a, scale), y = aligned(b, scale);
        if (a.negative_ == bNegative) {
            x.add(y);
            return normalize(x, scale, a.negative_);
        }
        if (x.compare(y) >= 0) {
            x.sub(y);
            return normalize(x, scale, a.negative_);
        }
        y.sub(x);
        return normalize(y, scale, bNegative);
    }
};

Decimal::Decimal(int64_t unscaled, int scale) {
    if (scale < 0 || scale > MaxScale) throw std::out_of_range("Decimal: scale must be 0..28");
    negative_ = unscaled < 0;
    lo_ = negative_ ? uint64_t(0) - uint64_t(unscaled) : uint64_t(unscaled);
    scale_ = uint8_t(scale);
}

Decimal Decimal::maxValue() {
    return DecimalAccess::make(Max96, 0, false);
}
Decimal Decimal::minValue() {
    return DecimalAccess::make(Max96, 0, true);
}

namespace {

// Digits d (as written by to_chars in scientific form with `precision` digits after the point)
// turned into a decimal, with trailing zeros dropped.
Decimal fromScientific(const char* begin, const char* end, bool negative) {
    u128 m = 0;
    int fractionDigits = 0;
    const char* p = begin;
    bool afterPoint = false;
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        m = m * 10 + u128(*p - '0');
        if (afterPoint) ++fractionDigits;
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    int scale = fractionDigits - exponent;
    if (scale > Decimal::MaxScale + 20) return Decimal();  // far below the smallest step
    Decimal d = DecimalAccess::normalize(WideUInt::from(m), scale, negative);
    // Drop trailing zeros.
    u128 mant = DecimalAccess::mantissa(d);
    int s = d.scale();
    while (s > 0 && mant % 10 == 0) {
        mant /= 10;
        --s;
    }
    return DecimalAccess::make(mant, s, negative);
}

template <typename F>
Decimal fromBinary(F value, int significantDigits) {
    if (!std::isfinite(value)) throw std::overflow_error("Decimal: value is not finite");
    if (value == 0) return Decimal();
    char buf[64];
    F magnitude = std::fabs(value);
    auto r =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, significantDigits - 1);
    return fromScientific(buf, r.ptr, value < 0);
}

}  // namespace

Decimal Decimal::fromDouble(double value) {
    return fromBinary(value, 15);
}
Decimal Decimal::fromFloat(float value) {
    return fromBinary(value, 7);
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    size_t i = 0, n = text.size();
    while (i < n && isSpace(text[i])) ++i;
    while (n > i && isSpace(text[n - 1])) --n;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    // Keep up to 40 significant digits exactly; later ones only matter as a sticky bit.
    WideUInt m;
    int kept = 0, fractionDigits = 0, droppedIntegerDigits = 0, digitCount = 0;
    bool sticky = false, afterPoint = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        ++digitCount;
        if (kept == 0 && c == '0') {
            if (afterPoint) ++fractionDigits;
            continue;
        }
        if (kept < 40) {
            m.mulSmall(10);
            m.addSmall(uint32_t(c - '0'));
            ++kept;
            if (afterPoint) ++fractionDigits;
        } else {
            if (c != '0') sticky = true;
            if (!afterPoint) ++droppedIntegerDigits;
        }
    }
    if (digitCount == 0) return std::nullopt;
    long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
        size_t start = i;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (i == start) return std::nullopt;
        if (expNegative) exponent = -exponent;
    }
    if (i != n) return std::nullopt;

    long scale = long(fractionDigits) - long(droppedIntegerDigits) - exponent;
    if (m.isZero()) return DecimalAccess::make(0, int(std::clamp<long>(scale, 0, MaxScale)), false);
    if (scale > 200) return DecimalAccess::make(0, MaxScale, false);
    if (scale < -60) return std::nullopt;
    try {
        return DecimalAccess::normalize(m, int(scale), negative, sticky);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

std::string Decimal::toString() const {
    u128 m = DecimalAccess::mantissa(*this);
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(m % 10)));
        m /= 10;
    } while (m != 0);
    if (int(digits.size()) <= scale_) digits.insert(0, size_t(scale_) + 1 - digits.size(), '0');
    if (scale_ > 0) digits.insert(digits.size() - scale_, 1, '.');
    if (negative_) digits.insert(digits.begin(), '-');
    return digits;
}

namespace {

template <typename F>
F toBinary(const Decimal& d) {
    u128 m = DecimalAccess::mantissa(d);
    std::string text;
    do {
        text.insert(text.begin(), char('0' + int(m % 10)));
        m /= 10;
    } while (m != 0);
    text += "e-" + std::to_string(d.scale());
    F value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return d.isNegative() ? -value : value;
}

}  // namespace

double Decimal::toDouble() const {
    return toBinary<double>(*this);
}
float Decimal::toFloat() const {
    return toBinary<float>(*this);
}

Decimal Decimal::operator-() const {
    Decimal d = *this;
    d.negative_ = !negative_ && !isZero();
    return d;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    return DecimalAccess::addSigned(a, b, false);
}
Decimal operator-(const Decimal& a, const Decimal& b) {
    return DecimalAccess::addSigned(a, b, true);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    WideUInt product = WideUInt::mul(DecimalAccess::mantissa(a), DecimalAccess::mantissa(b));
    return DecimalAccess::normalize(product, a.scale_ + b.scale_, a.negative_ != b.negative_);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    u128 divisor = DecimalAccess::mantissa(b);
    if (divisor == 0) throw std::domain_error("Decimal: division by zero");
    u128 remainder = DecimalAccess::mantissa(a);
    bool negative = a.negative_ != b.negative_;
    if (remainder == 0) return DecimalAccess::make(0, std::max(0, a.scale_ - b.scale_), false);

    // Long division, one decimal digit at a time: q × 10^-scale approaches a ÷ b.
    u128 q = remainder / divisor;
    remainder %= divisor;
    int scale = a.scale_ - b.scale_;
    while (scale < 0) {  // digits the result needs before it can be written at all
        remainder *= 10;
        u128 digit = remainder / divisor;
        remainder %= divisor;
        if (q > (Max96 - digit) / 10) throw std::overflow_error("Decimal: value out of range");
        q = q * 10 + digit;
        ++scale;
    }
    if (q > Max96) throw std::overflow_error("Decimal: value out of range");
    while (remainder != 0 && scale < Decimal::MaxScale) {
        u128 r10 = remainder * 10;
        u128 digit = r10 / divisor;
        if (q > (Max96 - digit) / 10) break;
        q = q * 10 + digit;
        remainder = r10 % divisor;
        ++scale;
    }
    // Round the rest half to even: compare 2 × remainder with the divisor.
    if (remainder != 0) {
        u128 twice = remainder * 2;  // remainder < divisor < 2^96, so no overflow
        if (twice > divisor || (twice == divisor && (q & 1) != 0)) {
            ++q;
            if (q > Max96) {
                // All nines rolled over; drop one digit (at least one fraction digit exists here).
                WideUInt w = WideUInt::from(q);
                return DecimalAccess::normalize(w, scale, negative);
            }
        }
    }
    return DecimalAccess::make(q, scale, negative);
}

int Decimal::compare(const Decimal& a, const Decimal& b) {
    if (a.negative_ != b.negative_) return a.negative_ ? -1 : 1;  // zero is never negative
    int scale = std::max<int>(a.scale_, b.scale_);
    int c = DecimalAccess::aligned(a, scale).compare(DecimalAccess::aligned(b, scale));
    return a.negative_ ? -c : c;
}

}  // namespace platform::base
