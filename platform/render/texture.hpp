#pragma once
// RGBA8 textures that hold their pixels. Row 0 is the bottom row (screen convention).
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/bytes.hpp"
#include "platform/core/resources.hpp"
#include "platform/math/color.hpp"
#include "platform/math/rect.hpp"
#include "platform/math/vector.hpp"

namespace platform::render {

// How a sampler reads between texels and past the edge; recorded, not simulated.
enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp, Mirror };

// Always owned by a shared_ptr: APIs taking a raw pointer recover the owner with shared_from_this.
class Texture : public Asset, public std::enable_shared_from_this<Texture> {
public:
    // Starts transparent black.
    explicit Texture(int width = 0, int height = 0);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode() const { return filterMode_; }
    void setFilterMode(FilterMode mode) { filterMode_ = mode; }
    WrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(WrapMode mode) { wrapMode_ = mode; }

    // New size; the contents become transparent black. Negative sizes throw std::invalid_argument.
    void resize(int width, int height);
    // Coordinates are clamped to the texture, like a clamped sampler; an empty texture reads clear.
    Color32 getPixel(int x, int y) const;
    // Out-of-range writes are ignored.
    void setPixel(int x, int y, Color32 c);
    // Row by row from the bottom; width × height entries.
    std::vector<Color32> getPixels() const;
    // Throws std::invalid_argument when the count is not width × height.
    void setPixels(const std::vector<Color32>& pixels);
    void fill(Color32 c);
    // Uploads are not simulated; the count shows that code asked for one.
    void apply() { ++applyCount_; }
    int applyCount() const { return applyCount_; }

    // Copies sourceRect of the source (pixels, origin bottom-left) to dest in this texture; the part
    // outside either texture is skipped.
    void copyFrom(const Texture& source, Rect sourceRect, Vec2i dest = Vec2i(0));
    // A PNG or JPEG image; the texture takes the image's size. False, and no change, for other data.
    bool decodeInto(codec::ByteView bytes);
    codec::Bytes encodePng() const;
    codec::Bytes encodeJpeg(int quality = 75) const;

    // The engine's plain white 4 × 4 texture.
    static std::shared_ptr<Texture> white();

    // True while every pixel has one colour (the buffer is then not allocated).
    bool isUniform() const { return uniform_; }
    Color32 uniformColor() const { return fill_; }

protected:
    void materialize() const;

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    int applyCount_ = 0;
    FilterMode filterMode_ = FilterMode::Bilinear;
    WrapMode wrapMode_ = WrapMode::Repeat;
    mutable std::vector<Color32> pixels_;
    mutable bool uniform_ = true;
    Color32 fill_{0, 0, 0, 0};
};

}  // namespace platform::render
