#pragma once
// Hexadecimal colour texts of the form "0xRRGGBB[AA]".
#include <string>
#include <string_view>

#include "platform/math/color.hpp"

namespace velmo::util {

class ColorUtil {
public:
    ColorUtil() = delete;

    // "0x" + red, green and blue, each channel × 255 rounded half to even (not clamped) and written
    // as at least two upper-case hex digits.
    static std::string ColorToHex24(const platform::Color& color);
    // The same with alpha appended.
    static std::string ColorToHex32(const platform::Color& color);
    // The pairs at 2-3, 4-5 and 6-7 (the first two characters are skipped, whatever they are) as
    // bytes / 255; alpha 1. Short text throws std::out_of_range, a pair that is not hex
    // std::invalid_argument.
    static platform::Color HexToColor24(std::string_view hex);
    // The same plus alpha from 8-9.
    static platform::Color HexToColor32(std::string_view hex);
};

}  // namespace velmo::util
