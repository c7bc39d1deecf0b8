#pragma once
// PNG and JPEG images as 8-bit RGBA pixels.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/codec/bytes.hpp"

namespace platform::codec::image {

// Rows top to bottom, 4 bytes per pixel (R, G, B, A); rgba.size() == w * h * 4.
struct Image {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> rgba;

    bool operator==(const Image&) const = default;
};

inline constexpr int64_t kMaxPixels = int64_t(1) << 26;  // 64 Mpx, 256 MiB of RGBA

// A PNG (libpng) or JPEG (libjpeg-turbo) file; empty for other formats, corrupt data and images
// above maxPixels (never above kMaxPixels). The size is read from the header before any pixel.
std::optional<Image> decode(ByteView bytes, int64_t maxPixels = kMaxPixels);

struct Size {
    int w = 0;
    int h = 0;
};
// The size a PNG or JPEG header declares, read without decoding a pixel; empty for other data.
std::optional<Size> readSize(ByteView bytes);

// Throw std::invalid_argument for an image whose sizes and pixel buffer disagree.
Bytes encodePng(const Image& image);
// The PNG of a w × h image whose every pixel is rgba, made without the pixel buffer; decodes to
// the same pixels as encodePng of that image. Throws std::invalid_argument for sizes that are not
// positive or exceed kMaxPixels.
Bytes encodeUniformPng(int w, int h, std::array<uint8_t, 4> rgba);
// Quality 1..100 (clamped); the alpha channel is dropped.
Bytes encodeJpeg(const Image& image, int quality);

// The image scaled down, keeping its aspect, so that neither side exceeds maxSide (each side at
// least 1 pixel); a smaller image comes back unchanged. Box filter weighted by alpha.
// Throws std::invalid_argument when maxSide < 1 or the image is malformed.
Image fitWithin(const Image& image, int maxSide);

}  // namespace platform::codec::image
