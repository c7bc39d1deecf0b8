#include "platform/codec/image.hpp"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace platform::codec::image {
namespace {

bool isPng(ByteView b) {
    static constexpr uint8_t kSig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return b.size() >= 8 && std::memcmp(b.data(), kSig, 8) == 0;
}

bool isJpeg(ByteView b) {
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

void checkImage(const Image& image) {
    if (image.w <= 0 || image.h <= 0 || int64_t(image.w) * image.h > kMaxPixels ||
        image.rgba.size() != size_t(image.w) * size_t(image.h) * 4) {
        throw std::invalid_argument("image: sizes and pixel buffer disagree");
    }
}

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

}  // namespace

std::optional<Image> decode(ByteView bytes) {
    if (!isPng(bytes) && !isJpeg(bytes)) return std::nullopt;
    if (bytes.size() > size_t(std::numeric_limits<int>::max())) return std::nullopt;
    const auto* data = bytes.data();
    const int length = int(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) return std::nullopt;
    if (w <= 0 || h <= 0 || int64_t(w) * h > kMaxPixels) return std::nullopt;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) return std::nullopt;
    Image image;
    image.w = w;
    image.h = h;
    image.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return image;
}

Bytes encodePng(const Image& image) {
    checkImage(image);
    Bytes out;
    if (!stbi_write_png_to_func(appendBytes, &out, image.w, image.h, 4, image.rgba.data(), image.w * 4)) {
        throw std::invalid_argument("image: PNG encoding failed");
    }
    return out;
}

Bytes encodeJpeg(const Image& image, int quality) {
    checkImage(image);
    Bytes out;
    if (!stbi_write_jpg_to_func(appendBytes, &out, image.w, image.h, 4, image.rgba.data(),
                                std::clamp(quality, 1, 100))) {
        throw std::invalid_argument("image: JPEG encoding failed");
    }
    return out;
}

Image fitWithin(const Image& image, int maxSide) {
    if (maxSide < 1) throw std::invalid_argument("image: maxSide must be at least 1");
    checkImage(image);
    const int longest = std::max(image.w, image.h);
    if (longest <= maxSide) return image;
    const double scale = double(maxSide) / double(longest);
    Image out;
    out.w = std::clamp(int(std::lround(image.w * scale)), 1, maxSide);
    out.h = std::clamp(int(std::lround(image.h * scale)), 1, maxSide);
    out.rgba.resize(size_t(out.w) * size_t(out.h) * 4);
    const double sx = double(image.w) / out.w;
    const double sy = double(image.h) / out.h;
    for (int y = 0; y < out.h; ++y) {
        const double y0 = y * sy, y1 = (y + 1) * sy;
        for (int x = 0; x < out.w; ++x) {
            const double x0 = x * sx, x1 = (x + 1) * sx;
            double sum[4] = {0, 0, 0, 0};
            double area = 0;
            for (int py = int(y0); py < image.h && py < y1; ++py) {
                const double wy = std::min<double>(py + 1, y1) - std::max<double>(py, y0);
                for (int px = int(x0); px < image.w && px < x1; ++px) {
                    const double wx = std::min<double>(px + 1, x1) - std::max<double>(px, x0);
                    const double weight = wx * wy;
                    const uint8_t* p = &image.rgba[(size_t(py) * size_t(image.w) + size_t(px)) * 4];
                    const double alphaWeight = weight * p[3];
                    sum[0] += p[0] * alphaWeight;
                    sum[1] += p[1] * alphaWeight;
                    sum[2] += p[2] * alphaWeight;
                    sum[3] += alphaWeight;
                    area += weight;
                }
            }
            uint8_t* q = &out.rgba[(size_t(y) * size_t(out.w) + size_t(x)) * 4];
            // Colours are averaged by alpha so that transparent pixels leave no dark fringe.
            for (int c = 0; c < 3; ++c) {
                q[c] = sum[3] > 0 ? uint8_t(std::lround(std::clamp(sum[c] / sum[3], 0.0, 255.0))) : 0;
            }
            q[3] = uint8_t(std::lround(std::clamp(sum[3] / area, 0.0, 255.0)));
        }
    }
    return out;
}

}  // namespace platform::codec::image
