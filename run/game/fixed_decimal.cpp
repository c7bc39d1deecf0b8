#include "run/game/fixed_decimal.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace kvo::zeph {

int FixedDecimal::WriteThreeDecimals(char* out, size_t size, float value) {
    if (!std::isfinite(value)) return std::snprintf(out, size, "%.3f", double(value));
    // Both round the exact value to nearest, ties to even; a float's fixed text fits 48 characters.
    char text[64];
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, double(value), std::chars_format::fixed, 3);
    const auto length = size_t(result.ptr - text);
    if (size != 0) {
        const size_t kept = length < size ? length : size - 1;
        std::memcpy(out, text, kept);
        out[kept] = '\0';
    }
    return int(length);
}

}  // namespace kvo::zeph
