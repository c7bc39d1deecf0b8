#pragma once
// The shared body of the colour-channel setters: read the colour, replace channels, write it back.
#include <concepts>
#include <optional>

#include "platform/math/color.hpp"

namespace velmo::util::detail {

// An engine object with a readable and writable colour property.
template <typename T>
concept ColouredTarget = requires(T& target, const platform::Color& colour) {
    { target.color() } -> std::convertible_to<platform::Color>;
    target.setColor(colour);
};

template <ColouredTarget T>
void setChannels(T& target, std::optional<float> red, std::optional<float> green, std::optional<float> blue,
                 std::optional<float> alpha) {
    platform::Color colour = target.color();
    if (red) colour.r = *red;
    if (green) colour.g = *green;
    if (blue) colour.b = *blue;
    if (alpha) colour.a = *alpha;
    target.setColor(colour);
}

}  // namespace velmo::util::detail
