#pragma once
// A scaled decimal number: a 96-bit magnitude, a sign and a scale of 0..28 decimal places.
// Arithmetic is exact while the result fits and otherwise rounds half to even; the scale is kept
// as written ("4.990" stays "4.990"), while comparisons look at the value only.
#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform::base {

class Decimal {
public:
    static constexpr int MaxScale = 28;

    constexpr Decimal() = default;
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr Decimal(
        T value) {  // NOLINT: implicit, like the integer conversions of a number type
        if constexpr (std::is_signed_v<T>) {
            negative_ = value < 0;
            lo_ = negative_ ? uint64_t(0) - uint64_t(int64_t(value)) : uint64_t(value);
        } else {
            lo_ = uint64_t(value);
        }
    }
    // unscaled × 10^-scale, e.g. Decimal(499, 2) is 4.99. Throws std::out_of_range for a bad scale.
    Decimal(int64_t unscaled, int scale);

    // Rounded to 15 significant digits (7 for float), trailing zeros dropped; values below
    // 1e-28 in magnitude become 0. Throws std::overflow_error for NaN, infinities and values
    // beyond the decimal range.
    static Decimal fromDouble(double value);
    static Decimal fromFloat(float value);
    // Invariant text: optional white space around, an optional sign, digits with an optional
    // '.' fraction and an optional exponent. Digits beyond the precision round half to even.
    // nullopt for bad text or a value beyond the decimal range.
    static std::optional<Decimal> parse(std::string_view text);

    static Decimal maxValue();
    static Decimal minValue();

    // Invariant text with every digit of the scale: "4.99", "-0.50", "12".
    std::string toString() const;
    double toDouble() const;  // correctly rounded
    float toFloat() const;    // correctly rounded

    int scale() const { return scale_; }
    bool isNegative() const { return negative_; }
    bool isZero() const { return lo_ == 0 && hi_ == 0; }

    Decimal operator-() const;
    // Throw std::overflow_error when the result is beyond the decimal range; division by zero
    // throws std::domain_error.
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }
    Decimal& operator/=(const Decimal& o) { return *this = *this / o; }

    friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return compare(a, b) <=> 0;
    }

private:
    static int compare(const Decimal& a, const Decimal& b);
    friend struct DecimalAccess;

    uint64_t lo_ = 0;  // low 64 bits of the magnitude
    uint32_t hi_ = 0;  // high 32 bits of the magnitude
    uint8_t scale_ = 0;
    bool negative_ = false;  // never set for zero
};

}  // namespace platform::base
