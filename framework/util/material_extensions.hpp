#pragma once
// Colour-channel setters for a material: its main colour. They act on platform::render::Material
// or on any other type with color() and setColor(Color).
#include <optional>

#include "framework/util/detail/colour_channels.hpp"

namespace velmo::util {

class MaterialExtensions {
public:
    MaterialExtensions() = delete;

    template <detail::ColouredTarget T>
    static void SetRed(T& material, float red) {
        detail::setChannels(material, red, std::nullopt, std::nullopt, std::nullopt);
    }
    template <detail::ColouredTarget T>
    static void SetGreen(T& material, float green) {
        detail::setChannels(material, std::nullopt, green, std::nullopt, std::nullopt);
    }
    template <detail::ColouredTarget T>
    static void SetBlue(T& material, float blue) {
        detail::setChannels(material, std::nullopt, std::nullopt, blue, std::nullopt);
    }
    template <detail::ColouredTarget T>
    static void SetAlpha(T& material, float alpha) {
        detail::setChannels(material, std::nullopt, std::nullopt, std::nullopt, alpha);
    }
    // Each given channel replaces its channel; each absent one keeps its value.
    template <detail::ColouredTarget T>
    static void SetColor(T& material, std::optional<float> red, std::optional<float> green,
                         std::optional<float> blue, std::optional<float> alpha) {
        detail::setChannels(material, red, green, blue, alpha);
    }
};

}  // namespace velmo::util
