#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/codec/image.hpp"

namespace platform::codec::image {
namespace {

Image gradient(int w, int h) {
    Image img{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4)};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(x * 255 / std::max(1, w - 1));
            p[1] = uint8_t(y * 255 / std::max(1, h - 1));
            p[2] = 128;
            p[3] = uint8_t((x + y) % 2 ? 255 : 100);
        }
    }
    return img;
}

TEST(Image, PngRoundTripIsExact) {
    const Image img = gradient(7, 3);
    const Bytes png = encodePng(img);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    const auto back = decode(png);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, img);
}

TEST(Image, JpegRoundTripKeepsSizeAndRoughColours) {
    Image img{16, 8, std::vector<uint8_t>(16 * 8 * 4)};
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = 200, img.rgba[i + 1] = 40, img.rgba[i + 2] = 90, img.rgba[i + 3] = 255;
    }
    const auto back = decode(encodeJpeg(img, 90));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->w, 16);
    EXPECT_EQ(back->h, 8);
    EXPECT_LE(std::abs(int(back->rgba[0]) - 200), 6);
    EXPECT_LE(std::abs(int(back->rgba[1]) - 40), 6);
    EXPECT_EQ(back->rgba[3], 255);
}

TEST(Image, BadInputGivesNoImage) {
    const Bytes png = encodePng(gradient(20, 20));
    const Bytes cut(png.begin(), png.begin() + 40);
    const Bytes text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    EXPECT_FALSE(decode(cut).has_value());
    EXPECT_FALSE(decode(text).has_value());
    EXPECT_FALSE(decode({}).has_value());
    EXPECT_THROW(encodePng(Image{2, 2, std::vector<uint8_t>(3)}), std::invalid_argument);
}

TEST(Image, FitWithinKeepsAspectAndAveragesByAlpha) {
    const Image wide = gradient(400, 200);
    const Image fitted = fitWithin(wide, 100);
    EXPECT_EQ(fitted.w, 100);
    EXPECT_EQ(fitted.h, 50);
    EXPECT_EQ(fitted.rgba.size(), 100u * 50u * 4u);
    EXPECT_EQ(fitWithin(wide, 400), wide);
    EXPECT_EQ(fitWithin(gradient(1, 300), 10).w, 1);

    // An opaque red pixel and a transparent blue one: the colour stays red, alpha halves.
    const Image pair{2, 1, {255, 0, 0, 255, 0, 0, 255, 0}};
    EXPECT_EQ(fitWithin(pair, 1), (Image{1, 1, {255, 0, 0, 128}}));
    EXPECT_THROW(fitWithin(pair, 0), std::invalid_argument);
}

}  // namespace
}  // namespace platform::codec::image
