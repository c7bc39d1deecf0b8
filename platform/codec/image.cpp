#include "platform/codec/image.hpp"

#include <jpeglib.h>
#include <png.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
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

bool fits(int64_t w, int64_t h, int64_t maxPixels) {
    return w > 0 && h > 0 && w <= std::numeric_limits<int>::max() && h <= std::numeric_limits<int>::max() &&
           w * h <= maxPixels;
}

// The header is read first; the pixels are decoded only when the image fits the limit.
std::optional<Size> pngSize(ByteView bytes) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
    png_image_free(&png);
    if (!fits(png.width, png.height, kMaxPixels)) return std::nullopt;
    return Size{int(png.width), int(png.height)};
}

std::optional<Image> decodePng(ByteView bytes, int64_t maxPixels) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
    if (!fits(png.width, png.height, maxPixels)) {
        png_image_free(&png);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    Image image;
    image.w = int(png.width);
    image.h = int(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    png_image_free(&png);
    if (image.rgba.size() != size_t(image.w) * size_t(image.h) * 4) return std::nullopt;
    return image;
}

// A progressive file may repeat scans without end; beyond this many it is refused.
constexpr int kMaxJpegScans = 256;

struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void jpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}

void jpegProgress(j_common_ptr info) {
    auto* d = reinterpret_cast<j_decompress_ptr>(info);
    if (d->input_scan_number > kMaxJpegScans) jpegFail(info);
}

// Everything that lives across setjmp is set up before it and freed after it.
struct JpegDecoder {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    jpeg_progress_mgr progress{};
    Image image;
};

// Header only: the declared size goes to the image, no pixel is decoded.
bool runJpeg(JpegDecoder& d, ByteView bytes, int64_t maxPixels, bool headerOnly) {
    if (setjmp(d.errors.jump)) return false;
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, bytes.data(), (unsigned long)bytes.size());
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK) return false;
    if (!fits(d.info.image_width, d.info.image_height, maxPixels)) return false;
    if (headerOnly) {
        d.image.w = int(d.info.image_width);
        d.image.h = int(d.info.image_height);
        return true;
    }
    d.info.out_color_space = JCS_EXT_RGBA;
    d.info.mem->max_memory_to_use = long(std::min<int64_t>(maxPixels * 8, std::numeric_limits<long>::max()));
    jpeg_start_decompress(&d.info);
    if (d.info.output_components != 4 || !fits(d.info.output_width, d.info.output_height, maxPixels))
        return false;
    d.image.w = int(d.info.output_width);
    d.image.h = int(d.info.output_height);
    d.image.rgba.resize(size_t(d.image.w) * size_t(d.image.h) * 4);
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW rowPointer = d.image.rgba.data() + size_t(d.info.output_scanline) * size_t(d.image.w) * 4;
        if (jpeg_read_scanlines(&d.info, &rowPointer, 1) != 1) return false;
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

std::optional<Image> decodeJpeg(ByteView bytes, int64_t maxPixels, bool headerOnly = false) {
    if (bytes.size() > size_t(std::numeric_limits<unsigned long>::max())) return std::nullopt;
    JpegDecoder d;
    d.info.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = jpegFail;
    d.errors.base.emit_message = jpegQuiet;
    d.progress.progress_monitor = jpegProgress;
    d.info.progress = &d.progress;
    const bool ok = runJpeg(d, bytes, maxPixels, headerOnly);
    jpeg_destroy_decompress(&d.info);
    if (!ok) return std::nullopt;
    return std::move(d.image);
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

std::optional<Image> decode(ByteView bytes, int64_t maxPixels) {
    if (isPng(bytes)) return decodePng(bytes, std::min(maxPixels, kMaxPixels));
    if (isJpeg(bytes)) return decodeJpeg(bytes, std::min(maxPixels, kMaxPixels));
    return std::nullopt;
}

std::optional<Size> readSize(ByteView bytes) {
    if (isPng(bytes)) return pngSize(bytes);
    if (isJpeg(bytes)) {
        if (auto header = decodeJpeg(bytes, kMaxPixels, true)) return Size{header->w, header->h};
    }
    return std::nullopt;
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
