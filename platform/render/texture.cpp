#include "platform/render/texture.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/codec/image.hpp"
#include "platform/render/render_system.hpp"

namespace platform::render {

namespace {
codec::image::Image toImage(const Texture& t, const std::vector<Color32>& px) {
    codec::image::Image img;
    img.w = t.width();
    img.h = t.height();
    img.rgba.resize(size_t(img.w) * size_t(img.h) * 4);
    static_assert(sizeof(Color32) == 4);
    const size_t rowBytes = size_t(img.w) * 4;
    // Images run top to bottom.
    for (int y = 0; y < img.h; ++y)
        std::memcpy(img.rgba.data() + size_t(y) * rowBytes, px.data() + size_t(img.h - 1 - y) * size_t(img.w),
                    rowBytes);
    return img;
}
}  // namespace

Texture::Texture(int width, int height) {
    resize(width, height);
}

void Texture::resize(int width, int height) {
    if (width < 0 || height < 0)
        throw std::invalid_argument("[Platform Render] - Texture size cannot be negative");
    width_ = width;
    height_ = height;
    fill(Color32(0, 0, 0, 0));
}

void Texture::materialize() const {
    if (!uniform_) return;
    pixels_.assign(size_t(width_) * size_t(height_), fill_);
    uniform_ = false;
}

Color32 Texture::getPixel(int x, int y) const {
    if (width_ == 0 || height_ == 0) return Color32(0, 0, 0, 0);
    if (uniform_) return fill_;
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void Texture::setPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (uniform_ && c == fill_) return;
    materialize();
    pixels_[size_t(y) * size_t(width_) + size_t(x)] = c;
}

std::vector<Color32> Texture::getPixels() const {
    if (uniform_) return std::vector<Color32>(size_t(width_) * size_t(height_), fill_);
    return pixels_;
}

void Texture::setPixels(const std::vector<Color32>& pixels) {
    if (pixels.size() != size_t(width_) * size_t(height_))
        throw std::invalid_argument("[Platform Render] - setPixels needs width x height pixels");
    pixels_ = pixels;
    uniform_ = false;
}

void Texture::fill(Color32 c) {
    fill_ = c;
    uniform_ = true;
    pixels_.clear();
    pixels_.shrink_to_fit();
}

void Texture::copyFrom(const Texture& source, Rect sourceRect, Vec2i dest) {
    int sx = int(sourceRect.x), sy = int(sourceRect.y);
    int w = int(sourceRect.width), h = int(sourceRect.height);
    // A uniform source covering all of this texture keeps it uniform.
    if (source.uniform_ && dest.x <= 0 && dest.y <= 0 && sx >= 0 && sy >= 0 && sx + w <= source.width_ &&
        sy + h <= source.height_ && dest.x + w >= width_ && dest.y + h >= height_) {
        fill(source.fill_);
        return;
    }
    for (int y = 0; y < h; ++y) {
        int ty = dest.y + y, fy = sy + y;
        if (ty < 0 || ty >= height_ || fy < 0 || fy >= source.height_) continue;
        for (int x = 0; x < w; ++x) {
            int tx = dest.x + x, fx = sx + x;
            if (tx < 0 || tx >= width_ || fx < 0 || fx >= source.width_) continue;
            setPixel(tx, ty, source.getPixel(fx, fy));
        }
    }
}

bool Texture::decodeInto(codec::ByteView bytes) {
    auto img = codec::image::decode(bytes);
    if (!img) return false;
    width_ = img->w;
    height_ = img->h;
    const uint8_t* data = img->rgba.data();
    const size_t count = size_t(img->w) * size_t(img->h);
    // A one-colour image keeps no pixel buffer.
    if (std::memcmp(data, data + 4, (count - 1) * 4) == 0) {
        fill(Color32(data[0], data[1], data[2], data[3]));
        return true;
    }
    pixels_.resize(count);
    const size_t rowBytes = size_t(img->w) * 4;
    for (int y = 0; y < img->h; ++y)
        std::memcpy(pixels_.data() + size_t(img->h - 1 - y) * size_t(img->w), data + size_t(y) * rowBytes,
                    rowBytes);
    uniform_ = false;
    return true;
}

codec::Bytes Texture::encodePng() const {
    // One colour (a cleared render target, for one) needs no pixel buffer.
    if (uniform_ && width_ > 0 && height_ > 0)
        return codec::image::encodeUniformPng(width_, height_, {fill_.r, fill_.g, fill_.b, fill_.a});
    materialize();
    return codec::image::encodePng(toImage(*this, pixels_));
}
codec::Bytes Texture::encodeJpeg(int quality) const {
    materialize();
    return codec::image::encodeJpeg(toImage(*this, pixels_), quality);
}

std::shared_ptr<Texture> Texture::white() {
    RenderSystem& s = system();
    if (!s.white_) {
        s.white_ = std::make_shared<Texture>(4, 4);
        s.white_->setName("white");
        s.white_->fill(Color32(255, 255, 255, 255));
    }
    return s.white_;
}

}  // namespace platform::render
