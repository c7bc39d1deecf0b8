#include "platform/ui/image.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.hpp"

namespace platform::ui {

void Image::setSprite(std::shared_ptr<render::Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    markVerticesDirty();
    markMaterialDirty();
}

void Image::setType(ImageType t) {
    if (t == type_) return;
    type_ = t;
    markVerticesDirty();
}

void Image::setFillAmount(float f) {
    f = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
    if (f == fillAmount_) return;
    fillAmount_ = f;
    markVerticesDirty();
}

void Image::setPreserveAspect(bool on) {
    if (on == preserveAspect_) return;
    preserveAspect_ = on;
    markVerticesDirty();
}

Vec2 Image::preferredSize() const {
    if (!sprite_) return Vec2(0.0f);
    Canvas* c = canvas();
    float ref = c ? c->referencePixelsPerUnit() : 100.0f;
    return sprite_->rect().size() * (ref / sprite_->pixelsPerUnit());
}

}  // namespace platform::ui
