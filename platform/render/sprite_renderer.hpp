#pragma once
// A world-space sprite with a tint.
#include <memory>

#include "platform/math/color.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite.hpp"

namespace platform::render {

class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    Bounds localBounds() const override { return sprite_ ? sprite_->bounds() : Bounds(); }

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white;
};

}  // namespace platform::render
