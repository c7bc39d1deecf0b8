#pragma once
// The hit flash of bosses and minions and the fading of projected shadows.
#include <cstdint>

#include "platform/math/color.hpp"

namespace kvo::zeph {

class VFXConstants {
public:
    VFXConstants() = delete;

    static constexpr platform::Color HIT_FLASH_COLOR = platform::Color(1.0f, 1.0f, 1.0f, 0.7f);
    static constexpr float HIT_FLASH_DURATION = 0.3f;  // seconds
    static constexpr int32_t HIT_FLASH_COUNT = 2;
    static constexpr float HIT_FLASH_FADE = 0.15f;  // seconds

    static constexpr float SHADOW_MAX_OPACITY = 0.75f;
    static constexpr float SHADOW_FADE_DISTANCE_START = 20.0f;
    static constexpr float SHADOW_FADE_DISTANCE_END = 30.0f;
    static constexpr float SHADOW_FADE_HEIGHT_START = 1.5f;
    static constexpr float SHADOW_FADE_HEIGHT_END = 5.0f;
};

}  // namespace kvo::zeph
