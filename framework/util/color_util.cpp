#include "framework/util/color_util.hpp"

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "platform/base/parse.hpp"
#include "platform/math/math_util.hpp"

namespace velmo::util {

namespace {

// Two's complement for negative values, as a 32-bit integer's hex form.
void appendChannel(std::string& out, float channel) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    const auto value = static_cast<uint32_t>(platform::roundToInt(channel * 255.0f));
    std::string digits;
    uint32_t rest = value;
    do {
        digits.insert(digits.begin(), DIGITS[rest & 0xFu]);
        rest >>= 4;
    } while (rest != 0);
    if (digits.size() < 2) digits.insert(digits.begin(), '0');
    out += digits;
}

float readChannel(std::string_view hex, size_t start) {
    if (hex.size() < start + 2)
        throw std::out_of_range("Index and length must refer to a location within the string.");
    const std::string_view pair = hex.substr(start, 2);
    const std::optional<uint64_t> value = platform::base::parseHexUInt64(pair);
    if (!value)
        throw std::invalid_argument("The input string '" + std::string(pair) +
                                    "' was not in a correct format.");
    return static_cast<float>(*value) / 255.0f;
}

}  // namespace

std::string ColorUtil::ColorToHex24(const platform::Color& color) {
    std::string out = "0x";
    appendChannel(out, color.r);
    appendChannel(out, color.g);
    appendChannel(out, color.b);
    return out;
}

std::string ColorUtil::ColorToHex32(const platform::Color& color) {
    std::string out = ColorToHex24(color);
    appendChannel(out, color.a);
    return out;
}

platform::Color ColorUtil::HexToColor24(std::string_view hex) {
    // Read in order, so that the first bad pair is the one reported.
    const float r = readChannel(hex, 2);
    const float g = readChannel(hex, 4);
    const float b = readChannel(hex, 6);
    return platform::Color(r, g, b, 1.0f);
}

platform::Color ColorUtil::HexToColor32(std::string_view hex) {
    platform::Color color = HexToColor24(hex);
    color.a = readChannel(hex, 8);
    return color;
}

}  // namespace velmo::util
