#include "platform/render/sprite_renderer.hpp"

#include <stdexcept>

namespace platform::render {

Vec2 SpriteRenderer::size() const {
    if (size_) return *size_;
    if (!sprite_) return Vec2(0.0f);
    const Bounds b = sprite_->bounds();
    return Vec2(b.extents.x * 2.0f, b.extents.y * 2.0f);
}

void SpriteRenderer::setSize(Vec2 size) {
    if (size.x < 0.0f || size.y < 0.0f) throw std::invalid_argument("SpriteRenderer::setSize: negative size");
    size_ = size;
}

Bounds SpriteRenderer::localBounds() const {
    const Vec2 pivot = sprite_ ? sprite_->pivot() : Vec2(0.5f);
    const Vec2 s = size();
    const Vec2 centre = (Vec2(0.5f) - pivot) * s;
    return Bounds(Vec3(centre, 0.0f), Vec3(s, 0.0f));
}

}  // namespace platform::render
