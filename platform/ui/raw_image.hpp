#pragma once
// A graphic that shows a whole texture, typically a camera's render texture.
#include <memory>

#include "platform/render/texture.hpp"
#include "platform/ui/graphic.hpp"

namespace platform::ui {

class RawImage : public Graphic {
public:
    const std::shared_ptr<render::Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<render::Texture> texture) {
        if (texture == texture_) return;
        texture_ = std::move(texture);
        markMaterialDirty();
    }

private:
    std::shared_ptr<render::Texture> texture_;
};

}  // namespace platform::ui
