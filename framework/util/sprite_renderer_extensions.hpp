#pragma once
// Colour-channel setters for a 2D sprite renderer: its colour. They act on platform::render::SpriteRenderer
// or on any other type with color() and setColor(Color).
#include <optional>

#include "framework/util/detail/colour_channels.hpp"

namespace velmo::util {

class SpriteRendererExtensions {
public:
    SpriteRendererExtensions() = delete;

    template <detail::ColouredTarget T>
    static void SetRed(T& spriteRenderer, float red) {
        detail::setChannels(spriteRenderer, red, std::nullopt, std::nullopt, std::nullopt);
    }
    template <detail::ColouredTarget T>
    static void SetGreen(T& spriteRenderer, float green) {
        detail::setChannels(spriteRenderer, std::nullopt, green, std::nullopt, std::nullopt);
    }
    template <detail::ColouredTarget T>
    static void SetBlue(T& spriteRenderer, float blue) {
        detail::setChannels(spriteRenderer, std::nullopt, std::nullopt, blue, std::nullopt);
    }
    template <detail::ColouredTarget T>
    static void SetAlpha(T& spriteRenderer, float alpha) {
        detail::setChannels(spriteRenderer, std::nullopt, std::nullopt, std::nullopt, alpha);
    }
    // Each given channel replaces its channel; each absent one keeps its value.
    template <detail::ColouredTarget T>
    static void SetColor(T& spriteRenderer, std::optional<float> red, std::optional<float> green,
                         std::optional<float> blue, std::optional<float> alpha) {
        detail::setChannels(spriteRenderer, red, green, blue, alpha);
    }
};

}  // namespace velmo::util
