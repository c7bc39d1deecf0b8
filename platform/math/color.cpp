#include "platform/math/color.hpp"

#include <cmath>

namespace platform {
namespace {

std::uint8_t toByte(float channel) {
    if (!(channel > 0.0f)) return 0;  // also NaN
    if (channel >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::nearbyint(channel * 255.0f));
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::uint8_t> hexByte(std::string_view text, std::size_t at) {
    const int hi = hexDigit(text[at]);
    const int lo = hexDigit(text[at + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    return static_cast<std::uint8_t>(hi * 16 + lo);
}

void appendHexByte(std::string& out, std::uint8_t v) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out.push_back(kDigits[v >> 4]);
    out.push_back(kDigits[v & 0xF]);
}

}  // namespace

Color32 Color::toColor32() const {
    return Color32(toByte(r), toByte(g), toByte(b), toByte(a));
}

std::optional<Color32> parseHexColor32(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    const auto r = hexByte(text, 1);
    const auto g = hexByte(text, 3);
    const auto b = hexByte(text, 5);
    if (!r || !g || !b) return std::nullopt;
    std::uint8_t a = 255;
    if (text.size() == 9) {
        const auto parsed = hexByte(text, 7);
        if (!parsed) return std::nullopt;
        a = *parsed;
    }
    return Color32(*r, *g, *b, a);
}

std::optional<Color> parseHexColor(std::string_view text) {
    const auto c = parseHexColor32(text);
    if (!c) return std::nullopt;
    return Color(*c);
}

std::string toHexRgb(Color32 c) {
    std::string out = "#";
    appendHexByte(out, c.r);
    appendHexByte(out, c.g);
    appendHexByte(out, c.b);
    return out;
}

std::string toHexRgba(Color32 c) {
    std::string out = toHexRgb(c);
    appendHexByte(out, c.a);
    return out;
}

namespace {

float toLinear(float c) {
    if (!(c > 0.0f)) return c;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float toGamma(float c) {
    if (!(c > 0.0f)) return c;
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

}  // namespace

Color Color::linear() const {
    return Color(toLinear(r), toLinear(g), toLinear(b), a);
}

Color Color::gamma() const {
    return Color(toGamma(r), toGamma(g), toGamma(b), a);
}

}  // namespace platform
