#include "platform/render/sprite.hpp"

#include <stdexcept>

#include "platform/render/texture.hpp"

namespace platform::render {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), ppu_(pixelsPerUnit) {
    if (!(pixelsPerUnit > 0.0f))
        throw std::invalid_argument("[Platform Render] - Sprite pixels per unit must be > 0");
    if (texture_) name_ = texture_->name();
}

Bounds Sprite::bounds() const {
    Vec2 size = rect_.size() / ppu_;
    Vec2 centre = (Vec2(0.5f) - pivot_) * size;
    return Bounds(Vec3(centre, 0.0f), Vec3(size, 0.0f));
}

}  // namespace platform::render
