#pragma once
// UI rectangles in world space.
#include "platform/math/rect.hpp"
#include "platform/math/vector.hpp"

namespace platform::ui {
class RectTransform;
}

namespace kvo::zeph {

class RectTransformExtensions {
public:
    // The local rect's lower-left and upper-right corners in world space (z 0): x and y of the
    // first, width and height their differences.
    static platform::Rect GetWorldRect(const platform::ui::RectTransform& rectTransform);
    // The same with the parent's world matrix already known (for many siblings at once).
    static platform::Rect GetWorldRect(const platform::ui::RectTransform& rectTransform,
                                       const platform::Mat4& parentToWorld);
};

}  // namespace kvo::zeph
