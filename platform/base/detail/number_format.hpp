#pragma once
// Number formatting on decimal digit buffers: the standard and custom numeric formats.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/culture.hpp"

namespace platform::base::detail {

enum class NumberSource { Integer, Float, Double, Decimal };

// value = 0.d1d2d3… × 10^scale; no leading zeros; empty digits mean zero.
struct DigitBuffer {
    std::string digits;
    int scale = 0;
    bool negative = false;
};

struct NumberInput {
    NumberSource source = NumberSource::Integer;
    DigitBuffer number;
    // Integers only: the two's-complement bits and the width, for hexadecimal output.
    uint64_t rawBits = 0;
    int bits = 64;
    // Float and double only.
    bool isNaN = false;
    bool isInfinite = false;
};

NumberInput integerInput(int64_t value, int bits);
NumberInput unsignedInput(uint64_t value, int bits);
NumberInput doubleInput(double value);
NumberInput floatInput(float value);
// From invariant decimal text such as "-4.990".
NumberInput decimalInput(std::string_view text);

// Throws std::invalid_argument for a bad or unsupported format.
std::string formatNumber(const NumberInput& in, std::string_view format, const Culture& culture);

}  // namespace platform::base::detail
