#pragma once
// Colour-channel setters for a UI graphic (image, text): its colour. They act on platform::ui::Graphic
// or on any other type with color() and setColor(Color).
#include <optional>

#include "framework/util/detail/colour_channels.hpp"

namespace velmo::util {

class GraphicExtensions {
public:
    GraphicExtensions() = delete;

    template <detail::ColouredTarget T>
    static void SetRed(T& graphic, float red) {
        detail::setChannels(graphic, red, std::nullopt, std::nullopt, std::nullopt);
    }
    template <detail::ColouredTarget T>
    static void SetGreen(T& graphic, float green) {
        detail::setChannels(graphic, std::nullopt, green, std::nullopt, std::nullopt);
    }
    template <detail::ColouredTarget T>
    static void SetBlue(T& graphic, float blue) {
        detail::setChannels(graphic, std::nullopt, std::nullopt, blue, std::nullopt);
    }
    template <detail::ColouredTarget T>
    static void SetAlpha(T& graphic, float alpha) {
        detail::setChannels(graphic, std::nullopt, std::nullopt, std::nullopt, alpha);
    }
    // Each given channel replaces its channel; each absent one keeps its value.
    // The alpha argument may be left out.
    template <detail::ColouredTarget T>
    static void SetColor(T& graphic, std::optional<float> red, std::optional<float> green,
                         std::optional<float> blue, std::optional<float> alpha = std::nullopt) {
        detail::setChannels(graphic, red, green, blue, alpha);
    }
};

}  // namespace velmo::util
