#pragma once
// Material colour tween. The tween holds the material; it has no target, so kill it with its owner.
#include <memory>
#include <string_view>

#include "platform/math/color.hpp"
#include "platform/tween/tween.hpp"

namespace platform::render {

class Material;

// Tweens a colour property ("_Color" unless told) of the material. A null material makes no tween
// (an empty handle) and logs a warning.
tween::Tween tweenColor(std::shared_ptr<Material> material, Color end, float duration,
                        std::string_view property = "_Color");

}  // namespace platform::render
