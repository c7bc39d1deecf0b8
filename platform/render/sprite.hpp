#pragma once
// Sprites: a rectangle of a texture with a pivot and a pixels-per-unit scale.
#include <memory>
#include <string>

#include "platform/core/resources.hpp"
#include "platform/math/bounds.hpp"
#include "platform/math/rect.hpp"
#include "platform/math/vector.hpp"

namespace platform::render {

class Texture;

class Sprite : public Asset {
public:
    // rect in texture pixels (origin bottom-left), pivot normalised to the rect. Throws
    // std::invalid_argument for a pixels-per-unit of 0 or less.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vec2 pivot = Vec2(0.5f), float pixelsPerUnit = 100.0f);

    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return ppu_; }
    // In units: size = rect size / pixels per unit, the pivot at the origin.
    Bounds bounds() const;

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_;
    float ppu_;
};

}  // namespace platform::render
