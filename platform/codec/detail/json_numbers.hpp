#pragma once
// Number tokens of JSON text and their exact conversions.
#include <cstdint>
#include <string_view>

namespace platform::codec::json::detail {

// A number token as written, already checked against the JSON grammar.
struct NumberText {
    std::string_view text;
    bool integral = true;  // no fraction and no exponent
};

enum class IntegerParse { Ok, NotIntegral, OutOfRange };

// Exact conversion of a number token to sign and magnitude; a fraction or exponent is accepted
// when the value is a whole number (5.0, 1e3).
IntegerParse parseInteger(const NumberText& number, bool& negative, uint64_t& magnitude);
// Correctly rounded; false when the value is too large for the type (tiny values become zero).
bool parseFloat(const NumberText& number, float& out);
bool parseDouble(const NumberText& number, double& out);

}  // namespace platform::codec::json::detail
