#pragma once
// A world-space sprite with a tint and a draw size (the sprite's own size until one is set).
#include <memory>
#include <optional>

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
    // The size the sprite is drawn at, in local units.
    Vec2 size() const;
    // Negative components throw std::invalid_argument.
    void setSize(Vec2 size);
    Bounds localBounds() const override;

private:
    std::optional<Vec2> size_;
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white;
};

}  // namespace platform::render
