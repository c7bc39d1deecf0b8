#pragma once
// Images: a sprite (Image) or any texture (TextureImage) on a canvas.
#include <memory>

#include "platform/render/sprite.hpp"
#include "platform/render/texture.hpp"
#include "platform/ui/graphic.hpp"

namespace platform::ui {

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
public:
    const std::shared_ptr<render::Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<render::Sprite> sprite);
    ImageType type() const { return type_; }
    void setType(ImageType t);
    // Clamped to 0..1; only a Filled image draws part of itself.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on);
    // The sprite's size in canvas units (0 without a sprite), for layouts.
    Vec2 preferredSize() const;

private:
    std::shared_ptr<render::Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

// Shows a whole texture, render textures included.
class TextureImage : public Graphic {
public:
    const std::shared_ptr<render::Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<render::Texture> texture) {
        texture_ = std::move(texture);
        markMaterialDirty();
    }

private:
    std::shared_ptr<render::Texture> texture_;
};

}  // namespace platform::ui
