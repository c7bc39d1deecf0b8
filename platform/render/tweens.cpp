#include "platform/render/tweens.hpp"

#include "platform/core/log.hpp"
#include "platform/render/material.hpp"

namespace platform::render {

tween::Tween tweenColor(std::shared_ptr<Material> material, Color end, float duration,
                        std::string_view property) {
    if (!material) {
        log::warning("[Platform Render] - tweenColor: the material is null; no tween made");
        return {};
    }
    int id = Shader::propertyToId(property);
    return tween::to(std::function<Color()>([material, id] { return material->getColor(id); }),
                     std::function<void(Color)>([material, id](Color c) { material->setColor(id, c); }), end,
                     duration);
}

}  // namespace platform::render
