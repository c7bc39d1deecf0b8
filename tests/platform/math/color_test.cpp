#include "platform/math/color.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace platform {
namespace {

TEST(Color, ConstructionArithmeticAndConstants) {
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color(), Color::clear);
    EXPECT_EQ(Color::white, Color(1, 1, 1, 1));
    EXPECT_EQ(Color::black, Color(0, 0, 0, 1));
    EXPECT_EQ(Color(1, 2, 3, 4) + Color(1, 1, 1, 1), Color(2, 3, 4, 5));
    EXPECT_EQ(Color(1, 2, 3, 4) - Color(1, 1, 1, 1), Color(0, 1, 2, 3));
    EXPECT_EQ(Color(1, 2, 3, 4) * Color(2, 0, 1, 0.5f), Color(2, 0, 3, 2));
    EXPECT_EQ(Color(1, 2, 3, 4) * 0.5f, Color(0.5f, 1, 1.5f, 2));
    EXPECT_EQ(2.0f * Color(1, 2, 3, 4), Color(2, 4, 6, 8));
    EXPECT_EQ(Color(1, 2, 3, 4) / 2.0f, Color(0.5f, 1, 1.5f, 2));
    EXPECT_EQ(Color::white.withAlpha(0.0f), Color(1, 1, 1, 0));
    EXPECT_EQ(lerp(Color::clear, Color::white, 3.0f), Color::white);
}

TEST(Color, ToColor32RoundsHalfToEvenAndClamps) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Color(1, 0, 0, 1).toColor32(), Color32(255, 0, 0, 255));
    EXPECT_EQ(Color(0.5f, 1.5f, -1.0f, nan).toColor32(), Color32(128, 255, 0, 0));  // 127.5 → 128
    EXPECT_EQ(Color(1.5f / 255.0f, 2.5f / 255.0f, 0, 1).toColor32(), Color32(2, 2, 0, 255));
    // Every byte survives the trip through float.
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        ASSERT_EQ(Color(Color32(b, b, b, b)).toColor32(), Color32(b, b, b, b)) << v;
    }
    EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1));
}

TEST(Color, GammaAndLinearConvertTheColourChannelsOnly) {
    struct Case {
        float gamma, linear;
    };
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.04045f, 0.0031308f}, Case{0.5f, 0.2140411f},
                          Case{1.0f, 1.0f}, Case{2.0f, 4.9538f}}) {
        const Color lin = Color(c.gamma, c.gamma, c.gamma, 0.25f).linear();
        EXPECT_NEAR(lin.r, c.linear, 1e-4f) << c.gamma;
        EXPECT_EQ(lin.r, lin.b);
        EXPECT_EQ(lin.a, 0.25f) << "alpha is linear already";
        EXPECT_NEAR(lin.gamma().g, c.gamma, 1e-4f) << "round trip of " << c.gamma;
    }
    EXPECT_EQ(Color(-0.5f, 0, 0).linear().r, -0.5f);
}

TEST(Color, HexParseAndFormat) {
    EXPECT_EQ(parseHexColor32("#229999"), Color32(0x22, 0x99, 0x99, 255));
    EXPECT_EQ(parseHexColor32("#FF4400"), Color32(0xFF, 0x44, 0x00, 255));
    EXPECT_EQ(parseHexColor32("#00ff00"), Color32(0, 255, 0, 255));
    EXPECT_EQ(parseHexColor32("#B4b4B480"), Color32(0xB4, 0xB4, 0xB4, 0x80));
    EXPECT_EQ(parseHexColor("#FF000000"), Color(1, 0, 0, 0));

    const char* bad[] = {"",        "#",        "229999",      "#22999",  "#2299999", "#22999G",
                         "#2299 9", "0x229999", "#229999FF00", "#-12345", "##22999"};
    for (const char* text : bad) {
        EXPECT_FALSE(parseHexColor32(text).has_value()) << text;
        EXPECT_FALSE(parseHexColor(text).has_value()) << text;
    }

    EXPECT_EQ(toHexRgb(Color32(0x22, 0x99, 0xAB, 0x10)), "#2299AB");
    EXPECT_EQ(toHexRgba(Color32(0x22, 0x99, 0xAB, 0x0F)), "#2299AB0F");
    EXPECT_EQ(toHexRgb(Color(1, 0.5f, 0)), "#FF8000");
    EXPECT_EQ(toHexRgba(Color::clear), "#00000000");
    EXPECT_EQ(parseHexColor32(toHexRgba(Color32(1, 2, 254, 255))), Color32(1, 2, 254, 255));
}

}  // namespace
}  // namespace platform
