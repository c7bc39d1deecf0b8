/*
 * Compares FixedDecimal::WriteThreeDecimals with printf's "%.3f" on the same float. Both sides go
 * through a helper that joins the text and the returned length, so one string comparison covers
 * the characters, the terminator and the count. Chosen edge values, a sweep over bit patterns and
 * cut-off buffers feed the two helpers.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "run/game/fixed_decimal.hpp"

namespace kvo::zeph::test {
namespace {

// The largest float, negated, takes 44 characters (sign, 39 digits, point, three decimals), so 48
// leaves room for the terminator.
std::string Expected(float value, size_t size = 48) {
    char text[48];
    const int length = std::snprintf(text, size, "%.3f", double(value));
    return std::string(text) + "/" + std::to_string(length);
}

std::string Written(float value, size_t size = 48) {
    char text[48];
    const int length = FixedDecimal::WriteThreeDecimals(text, size, value);
    return std::string(text) + "/" + std::to_string(length);
}

class FixedDecimalTest : public ::testing::TestWithParam<float> {};

// Halfway cases round to even, tiny and negative values keep their sign, and the values past the
// exact path (2^31 and up, inf, NaN) read the same.
TEST_P(FixedDecimalTest, WritesWhatPrintfWrites) {
    EXPECT_EQ(Written(GetParam()), Expected(GetParam()));
    EXPECT_EQ(Written(-GetParam()), Expected(-GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Values, FixedDecimalTest,
    ::testing::Values(0.0f, 0.0625f, 0.1875f, 2.0625f, 1023.9375f, 0.0005f, 0.0004999f, 0.00049996f, 0.9995f,
                      0.1f, 113.0f, 1324.0625f, 999.9995f, 16777216.0f, 2147483520.0f, 2147483648.0f, 1e20f,
                      std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                      std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()));

// Every exponent in the exact range, many mantissas each.
TEST(FixedDecimalSweepTest, WritesWhatPrintfWritesAcrossTheRange) {
    int mismatches = 0;
    // The bound is the bit pattern of 2^32. A step of 4093 meets each exponent's 2^23 patterns
    // about 2049 times, and five mismatches end the loop.
    for (uint32_t bits = 0; bits < 0x4F800000u && mismatches < 5; bits += 4093u) {
        const float value = std::bit_cast<float>(bits);
        if (Written(value) != Expected(value)) {
            ADD_FAILURE() << std::hexfloat << value << ": " << Written(value) << " vs " << Expected(value);
            ++mismatches;
        }
    }
}

TEST(FixedDecimalSweepTest, ShortBufferIsCutAsPrintfCutsIt) {
    // The full text is "-1324.062", nine characters. Size 6 keeps "-1324" and size 9 loses the
    // last digit, yet the length stays 9.
    for (size_t size : {1u, 3u, 6u, 9u})
        EXPECT_EQ(Written(-1324.0625f, size), Expected(-1324.0625f, size)) << size;
}

}  // namespace
}  // namespace kvo::zeph::test
