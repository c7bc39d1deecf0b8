#include "run/game/fixed_decimal.hpp"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kvo::zeph {

int FixedDecimal::WriteThreeDecimals(char* out, size_t size, float value) {
    const auto bits = std::bit_cast<uint32_t>(value);
    const uint32_t biased = (bits >> 23) & 0xFFu;
    // |value| < 2^31 in thousandths fits 64 bits; anything else (and NaN, inf) goes to printf.
    if (biased == 0xFFu || biased > 157u) return std::snprintf(out, size, "%.3f", double(value));
    // |value| = mantissa * 2^exponent exactly.
    uint64_t mantissa = bits & 0x7FFFFFu;
    int exponent = -149;
    if (biased != 0) {
        mantissa |= 0x800000u;
        exponent = int(biased) - 150;
    }
    // The thousandths, rounded to nearest with ties to even as printf does: exact, since
    // mantissa * 1000 < 2^34.
    const uint64_t scaled = mantissa * 1000u;
    uint64_t thousandths = 0;
    if (exponent >= 0) {
        thousandths = scaled << exponent;
    } else if (-exponent < 40) {  // from 2^-40 on, the value is below half a thousandth
        const int shift = -exponent;
        thousandths = scaled >> shift;
        const uint64_t rest = scaled & ((uint64_t(1) << shift) - 1);
        const uint64_t half = uint64_t(1) << (shift - 1);
        if (rest > half || (rest == half && (thousandths & 1u))) ++thousandths;
    }

    char text[24];
    size_t length = 0;
    if (bits >> 31) text[length++] = '-';  // printf keeps the sign of a negative zero
    char whole[12];
    size_t digits = 0;
    uint64_t units = thousandths / 1000u;
    do {
        whole[digits++] = char('0' + units % 10u);
        units /= 10u;
    } while (units != 0);
    while (digits != 0) text[length++] = whole[--digits];
    const auto fraction = unsigned(thousandths % 1000u);
    text[length++] = '.';
    text[length++] = char('0' + fraction / 100u);
    text[length++] = char('0' + fraction / 10u % 10u);
    text[length++] = char('0' + fraction % 10u);
    if (size != 0) {
        const size_t kept = length < size ? length : size - 1;
        std::memcpy(out, text, kept);
        out[kept] = '\0';
    }
    return int(length);
}

}  // namespace kvo::zeph
