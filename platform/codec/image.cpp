#include "platform/codec/image.hpp"

#include <jpeglib.h>
#include <png.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <algorithm>
#include <array>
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

// libpng's errors jump back to runPngWrite; its messages are not printed.
[[noreturn]] void pngFail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void pngQuiet(png_structp, png_const_charp) {}

void pngAppend(png_structp png, png_bytep data, size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void pngFlush(png_structp) {}

// Everything that lives across setjmp is set up before it and freed after it.
struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_bytep> rows;
    Bytes out;
};

// One filter for every row (Sub, which suits drawn pictures) and zlib's fastest level: trying
// every filter per row and compressing harder makes files about a fifth smaller in several times
// the time.
bool runPngWrite(PngWriter& w, const Image& image) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_set_write_fn(w.png, &w.out, pngAppend, pngFlush);
    png_set_IHDR(w.png, w.info, png_uint_32(image.w), png_uint_32(image.h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(w.png, Z_BEST_SPEED);
    png_write_info(w.png, w.info);
    png_write_image(w.png, w.rows.data());
    png_write_end(w.png, nullptr);
    return true;
}

// The deflate stream of a one-colour image, written directly: the first row's filter byte and
// pixel as literals, the rest of the row and every later row as copies of what came before, all in
// one block with the fixed Huffman codes.
class FixedDeflate {
public:
    explicit FixedDeflate(Bytes& out) : out_(out) { put(0b011, 3); }  // last block, fixed codes

    void literal(uint8_t value) {
        if (value < 144)
            code(0x30 + value, 8);
        else
            code(0x190 + (value - 144), 9);
    }

    // total bytes repeated from distance back, as copies of 3 to 258 bytes.
    void copy(uint32_t distance, uint64_t total) {
        while (total > 0) {
            uint32_t length = uint32_t(std::min<uint64_t>(total, 258));
            if (total - length == 1 || total - length == 2) length = uint32_t(total - 3);
            match(length, distance);
            total -= length;
        }
    }

    void finish() {
        code(0, 7);  // end of block
        if (count_ > 0) out_.push_back(uint8_t(bits_));
        bits_ = 0;
        count_ = 0;
    }

private:
    static constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                 15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static constexpr uint16_t kDistanceBase[30] = {
        1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};

    void match(uint32_t length, uint32_t distance) {
        int l = 28;
        while (kLengthBase[l] > length) --l;
        const uint32_t symbol = 257 + uint32_t(l);
        if (symbol < 280)
            code(symbol - 256, 7);
        else
            code(0xC0 + (symbol - 280), 8);
        put(length - kLengthBase[l], kLengthExtra[l]);
        int d = 29;
        while (kDistanceBase[d] > distance) --d;
        code(uint32_t(d), 5);
        put(distance - kDistanceBase[d], d < 4 ? 0 : d / 2 - 1);
    }

    // Huffman codes go most significant bit first.
    void code(uint32_t value, int length) {
        uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) reversed |= ((value >> i) & 1u) << (length - 1 - i);
        put(reversed, length);
    }

    void put(uint32_t value, int length) {
        bits_ |= uint64_t(value) << count_;
        count_ += length;
        while (count_ >= 8) {
            out_.push_back(uint8_t(bits_));
            bits_ >>= 8;
            count_ -= 8;
        }
    }

    Bytes& out_;
    uint64_t bits_ = 0;
    int count_ = 0;
};

void putBigEndian(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

void putChunk(Bytes& out, const char (&type)[5], const Bytes& data) {
    putBigEndian(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// The Adler-32 of the row repeated count times, by doubling.
uint32_t repeatedAdler(const Bytes& row, uint64_t count) {
    uLong total = adler32(0, nullptr, 0);
    uLong block = adler32(total, row.data(), uInt(row.size()));
    z_off_t blockLength = z_off_t(row.size());
    for (; count > 0; count >>= 1) {
        if (count & 1) total = adler32_combine(total, block, blockLength);
        block = adler32_combine(block, block, blockLength);
        blockLength *= 2;
    }
    return uint32_t(total);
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
    PngWriter w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngQuiet);
    if (w.png) w.info = png_create_info_struct(w.png);
    bool ok = w.info != nullptr;
    if (ok) {
        w.rows.resize(size_t(image.h));
        for (int y = 0; y < image.h; ++y)
            w.rows[size_t(y)] = const_cast<png_bytep>(image.rgba.data()) + size_t(y) * size_t(image.w) * 4;
        ok = runPngWrite(w, image);
    }
    png_destroy_write_struct(&w.png, &w.info);
    if (!ok) throw std::invalid_argument("image: PNG encoding failed");
    return std::move(w.out);
}

Bytes encodeUniformPng(int w, int h, std::array<uint8_t, 4> rgba) {
    if (w <= 0 || h <= 0 || int64_t(w) * h > kMaxPixels)
        throw std::invalid_argument("image: sizes out of range");
    const uint32_t rowBytes = 1 + 4 * uint32_t(w);
    // A copy reaches at most 32 KiB back; wider rows go through the general encoder.
    if (rowBytes > 32768) {
        Image image{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4)};
        for (size_t i = 0; i < image.rgba.size(); i += 4) std::copy(rgba.begin(), rgba.end(), &image.rgba[i]);
        return encodePng(image);
    }
    Bytes header;
    putBigEndian(header, uint32_t(w));
    putBigEndian(header, uint32_t(h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, filtered rows, no interlace

    // Each row: filter byte 0 (none) and the pixel w times.
    Bytes stream = {0x78, 0x01};
    FixedDeflate deflate(stream);
    deflate.literal(0);
    for (uint8_t channel : rgba) deflate.literal(channel);
    deflate.copy(4, 4 * uint64_t(w - 1));
    deflate.copy(rowBytes, uint64_t(rowBytes) * uint64_t(h - 1));
    deflate.finish();
    Bytes row(rowBytes, 0);
    for (uint32_t i = 1; i < rowBytes; i += 4) std::copy(rgba.begin(), rgba.end(), &row[i]);
    putBigEndian(stream, repeatedAdler(row, uint64_t(h)));

    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes out(std::begin(kSignature), std::end(kSignature));
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", stream);
    putChunk(out, "IEND", {});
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
