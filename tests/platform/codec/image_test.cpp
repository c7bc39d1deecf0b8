#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>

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

TEST(Image, PngRoundTripOfALargeDrawnImageIsExact) {
    Image img = gradient(300, 257);
    uint32_t noise = 7;
    for (uint8_t& channel : img.rgba) {
        noise = noise * 1664525u + 1013904223u;
        if (noise >> 30 == 0) channel = uint8_t(noise >> 22);
    }
    const auto back = decode(encodePng(img));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, img);
}

struct UniformImage {
    std::string name;
    int w = 0;
    int h = 0;
    std::array<uint8_t, 4> rgba{};
};

void PrintTo(const UniformImage& image, std::ostream* out) {
    *out << image.name;
}

class UniformPngTest : public ::testing::TestWithParam<UniformImage> {};

TEST_P(UniformPngTest, DecodesToTheFilledImage) {
    const UniformImage& c = GetParam();
    Image filled{c.w, c.h, std::vector<uint8_t>(size_t(c.w) * size_t(c.h) * 4)};
    for (size_t i = 0; i < filled.rgba.size(); i += 4)
        std::copy(c.rgba.begin(), c.rgba.end(), &filled.rgba[i]);
    const Bytes png = encodeUniformPng(c.w, c.h, c.rgba);
    const auto back = decode(png);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, filled);
    ASSERT_TRUE(readSize(png).has_value());
    EXPECT_EQ(readSize(png)->w, c.w);
}

// Rows of 66 pixels and 9-pixel rows seven times over leave a copy of 2 and 1 bytes past the
// longest copies; 8192 pixels make a row longer than a copy reaches back.
INSTANTIATE_TEST_SUITE_P(Image, UniformPngTest,
                         ::testing::Values(UniformImage{"OnePixel", 1, 1, {1, 2, 3, 4}},
                                           UniformImage{"TransparentPortrait", 512, 512, {0, 0, 0, 0}},
                                           UniformImage{"HighChannelValues", 256, 256, {255, 144, 143, 200}},
                                           UniformImage{"OneColumn", 1, 600, {9, 200, 0, 255}},
                                           UniformImage{"RowEndsTwoPastACopy", 66, 3, {10, 20, 30, 40}},
                                           UniformImage{"ImageEndsOnePastACopy", 9, 8, {250, 1, 160, 7}},
                                           UniformImage{"RowWiderThanTheWindow", 8192, 2, {5, 6, 7, 8}}),
                         [](const auto& info) { return info.param.name; });

TEST(Image, UniformPngRefusesSizesOutOfRange) {
    EXPECT_THROW(encodeUniformPng(0, 4, {}), std::invalid_argument);
    EXPECT_THROW(encodeUniformPng(4, -1, {}), std::invalid_argument);
    EXPECT_THROW(encodeUniformPng(1 << 14, 1 << 13, {}), std::invalid_argument);
}

// A small real JPEG whose frame header claims another size.
Bytes jpegClaiming(int w, int h) {
    Bytes jpeg = encodeJpeg(gradient(8, 8), 50);
    for (size_t i = 2; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = uint8_t(h >> 8), jpeg[i + 6] = uint8_t(h);
            jpeg[i + 7] = uint8_t(w >> 8), jpeg[i + 8] = uint8_t(w);
            return jpeg;
        }
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

struct HostileImage {
    std::string name;
    Bytes bytes;
};

class HostileImageTest : public ::testing::TestWithParam<HostileImage> {};

TEST_P(HostileImageTest, IsRefusedWithoutDecodingPixels) {
    EXPECT_FALSE(decode(GetParam().bytes, int64_t(2048) * 2048).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Image, HostileImageTest,
    ::testing::Values(
        // Nine bytes: a Huffman table segment cut short right after the start of image.
        HostileImage{"NineByteHuffmanTable", {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x13, 0x00, 0x01, 0xFF}},
        HostileImage{"NineByteFrameHeader", {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x20, 0x00}},
        HostileImage{"JpegBomb8192Square", jpegClaiming(8192, 8192)},
        HostileImage{"JpegZeroWidth", jpegClaiming(0, 16)},
        HostileImage{"PngSignatureOnly", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}}),
    [](const auto& info) { return info.param.name; });

TEST(Image, TheSizeLimitIsReadFromTheHeader) {
    const Bytes png = encodePng(gradient(40, 30));
    EXPECT_TRUE(decode(png, 40 * 30).has_value());
    EXPECT_FALSE(decode(png, 40 * 30 - 1).has_value());
    EXPECT_FALSE(decode(png, 0).has_value());
    const Bytes jpeg = encodeJpeg(gradient(40, 30), 80);
    EXPECT_TRUE(decode(jpeg, 40 * 30).has_value());
    EXPECT_FALSE(decode(jpeg, 40 * 30 - 1).has_value());

    const auto bomb = readSize(jpegClaiming(8192, 8192));
    ASSERT_TRUE(bomb.has_value());
    EXPECT_EQ(bomb->w, 8192);
    EXPECT_EQ(bomb->h, 8192);
    ASSERT_TRUE(readSize(png).has_value());
    EXPECT_EQ(readSize(png)->w, 40);
    EXPECT_FALSE(readSize(Bytes{'G', 'I', 'F', '8'}).has_value());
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
