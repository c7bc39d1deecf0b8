#pragma once
// Placing the interface objects that screen templates build in code: the camera canvas on a
// template's root, and children stretched over their parent or anchored to one of its points.
#include <string>

#include "platform/math/vector.hpp"

namespace platform {
class Object;
}
namespace platform::ui {
class Canvas;
}

namespace kvo::zeph {

class UILayout {
public:
    UILayout() = delete;

    // A full-screen canvas on the root, drawn through the interface camera.
    static platform::ui::Canvas* AddCameraCanvas(platform::Object& root);
    // A child filling its parent.
    static platform::Object* Stretched(const std::string& name, platform::Object& parent);
    // A child of the given size, placed relative to the anchor point (x, y in 0..1) of its parent.
    static platform::Object* Anchored(const std::string& name, platform::Object& parent,
                                      platform::Vec2 anchor, platform::Vec2 anchoredPosition,
                                      platform::Vec2 size);
    // Anchored to the parent's centre.
    static platform::Object* Centred(const std::string& name, platform::Object& parent,
                                     platform::Vec2 anchoredPosition, platform::Vec2 size);
    // A child across the parent's top edge, hanging down by its height.
    static platform::Object* TopBand(const std::string& name, platform::Object& parent, float height);
    // Places the children side by side, centred on the row, spacing apart.
    static void CentreInRow(platform::Object& row, float spacing);
};

}  // namespace kvo::zeph
