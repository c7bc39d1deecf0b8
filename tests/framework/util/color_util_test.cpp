#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "framework/util/color_util.hpp"
#include "framework/util/graphic_extensions.hpp"
#include "framework/util/material_extensions.hpp"
#include "framework/util/sprite_renderer_extensions.hpp"

using platform::Color;
using velmo::util::ColorUtil;

namespace {

TEST(VelmoColorUtil, WritesChannelsRoundedHalfToEvenWithoutClamping) {
    struct Case {
        Color color;
        std::string hex24, hex32;
    };
    const Case cases[] = {
        {Color::red, "0xFF0000", "0xFF0000FF"},
        {Color(0.5f, 0.5f, 0.5f, 0.5f), "0x808080", "0x80808080"},  // 127.5 goes to 128
        {Color(0, 0, 1, 0), "0x0000FF", "0x0000FF00"},
        {Color(2.0f, 0.02f, 0, 1), "0x1FE0500", "0x1FE0500FF"},         // 510 and 5.1 are not clamped
        {Color(-0.2f, 0, 0, 1), "0xFFFFFFCD0000", "0xFFFFFFCD0000FF"},  // −51 in 32-bit hex
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorUtil::ColorToHex24(c.color), c.hex24);
        EXPECT_EQ(ColorUtil::ColorToHex32(c.color), c.hex32);
    }
}

TEST(VelmoColorUtil, ReadsPairsAfterTheFirstTwoCharacters) {
    EXPECT_EQ(ColorUtil::HexToColor24("0xFF8000"), Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(ColorUtil::HexToColor24("##ff8000"), Color(1, 128 / 255.0f, 0, 1));  // any two characters
    EXPECT_EQ(ColorUtil::HexToColor32("0x11223344"),
              Color(17 / 255.0f, 34 / 255.0f, 51 / 255.0f, 68 / 255.0f));
    EXPECT_EQ(ColorUtil::HexToColor24("FF800000"), Color(128 / 255.0f, 0, 0, 1));  // no prefix: misread
    for (const Color& c : {Color(0.2f, 0.4f, 0.6f, 1.0f), Color::white, Color::black})
        EXPECT_EQ(ColorUtil::ColorToHex24(ColorUtil::HexToColor24(ColorUtil::ColorToHex24(c))),
                  ColorUtil::ColorToHex24(c));

    EXPECT_THROW(ColorUtil::HexToColor24("#FF8000"), std::out_of_range);
    EXPECT_THROW(ColorUtil::HexToColor24(""), std::out_of_range);
    EXPECT_THROW(ColorUtil::HexToColor32("0xFF8000"), std::out_of_range);
    EXPECT_THROW(ColorUtil::HexToColor24("0xGG0000"), std::invalid_argument);
    EXPECT_THROW(ColorUtil::HexToColor24("0x-10000"), std::invalid_argument);
}

// Anything with a colour property, as a UI graphic, a material or a sprite renderer has.
struct Tinted {
    Color value{0.1f, 0.2f, 0.3f, 0.4f};
    Color color() const { return value; }
    void setColor(const Color& c) { value = c; }
};

TEST(VelmoColourChannels, SettersReplaceOnlyTheirChannels) {
    using velmo::util::GraphicExtensions;
    Tinted t;
    GraphicExtensions::SetAlpha(t, 0);
    EXPECT_EQ(t.value, Color(0.1f, 0.2f, 0.3f, 0));
    GraphicExtensions::SetRed(t, 1);
    GraphicExtensions::SetGreen(t, 0.5f);
    GraphicExtensions::SetBlue(t, 0.25f);
    EXPECT_EQ(t.value, Color(1, 0.5f, 0.25f, 0));
    GraphicExtensions::SetColor(t, std::nullopt, 0.9f, std::nullopt);
    EXPECT_EQ(t.value, Color(1, 0.9f, 0.25f, 0));
    GraphicExtensions::SetColor(t, 0.0f, std::nullopt, std::nullopt, 1.0f);
    EXPECT_EQ(t.value, Color(0, 0.9f, 0.25f, 1));

    Tinted material, sprite;
    velmo::util::MaterialExtensions::SetColor(material, std::nullopt, std::nullopt, 1.0f, std::nullopt);
    EXPECT_EQ(material.value, Color(0.1f, 0.2f, 1, 0.4f));
    velmo::util::SpriteRendererExtensions::SetAlpha(sprite, 1);
    EXPECT_EQ(sprite.value, Color(0.1f, 0.2f, 0.3f, 1));
}

}  // namespace
