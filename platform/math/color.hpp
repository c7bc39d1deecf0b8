#pragma once
// Colours: float RGBA (`Color`) and 8-bit RGBA (`Color32`), with "#RRGGBB[AA]" text helpers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/vector.hpp"

namespace platform {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

// Channels are nominally 0..1 but are not clamped; only `toColor32` clamps.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    // Each channel divided by 255.
    constexpr explicit Color(Color32 c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

    constexpr Vec4 toVec4() const { return Vec4(r, g, b, a); }
    static constexpr Color fromVec4(Vec4 v) { return Color(v.x, v.y, v.z, v.w); }

    // Each channel clamped to 0..1, times 255, rounded to nearest (halves to even); NaN gives 0.
    Color32 toColor32() const;

    constexpr Color withAlpha(float alpha) const { return Color(r, g, b, alpha); }

    // sRGB (gamma) channels to linear and back; alpha unchanged. Negative channels stay as they are.
    Color linear() const;
    Color gamma() const;

    constexpr Color& operator+=(const Color& o) {
        r += o.r, g += o.g, b += o.b, a += o.a;
        return *this;
    }
    constexpr Color& operator-=(const Color& o) {
        r -= o.r, g -= o.g, b -= o.b, a -= o.a;
        return *this;
    }
    constexpr Color& operator*=(const Color& o) {
        r *= o.r, g *= o.g, b *= o.b, a *= o.a;
        return *this;
    }
    constexpr Color& operator*=(float s) {
        r *= s, g *= s, b *= s, a *= s;
        return *this;
    }
    constexpr Color& operator/=(float s) {
        r /= s, g /= s, b /= s, a /= s;
        return *this;
    }

    friend constexpr Color operator+(Color x, const Color& y) { return x += y; }
    friend constexpr Color operator-(Color x, const Color& y) { return x -= y; }
    friend constexpr Color operator*(Color x, const Color& y) { return x *= y; }  // per channel
    friend constexpr Color operator*(Color x, float s) { return x *= s; }
    friend constexpr Color operator*(float s, Color x) { return x *= s; }
    friend constexpr Color operator/(Color x, float s) { return x /= s; }
    friend constexpr bool operator==(const Color&, const Color&) = default;

    static const Color white;
    static const Color black;
    static const Color clear;  // transparent black
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};

// a + (b − a) × t per channel, t not clamped.
constexpr Color lerpUnclamped(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// As `lerpUnclamped` with t clamped to 0..1.
constexpr Color lerp(const Color& a, const Color& b, float t) {
    return lerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
}

// "#RRGGBB" (alpha 255) or "#RRGGBBAA", hex digits in either case. Anything else gives nullopt.
std::optional<Color32> parseHexColor32(std::string_view text);
std::optional<Color> parseHexColor(std::string_view text);

// "#RRGGBB" and "#RRGGBBAA" with upper-case digits.
std::string toHexRgb(Color32 c);
std::string toHexRgba(Color32 c);
inline std::string toHexRgb(const Color& c) {
    return toHexRgb(c.toColor32());
}
inline std::string toHexRgba(const Color& c) {
    return toHexRgba(c.toColor32());
}

}  // namespace platform
