#pragma once
// Pointer hit test over the screen canvases.
#include <optional>
#include <vector>

#include "platform/math/rect.hpp"
#include "platform/math/vector.hpp"

namespace platform {
class Object;
}

namespace platform::ui {

class Canvas;
class Graphic;
class RectTransform;

struct RaycastHit {
    Object* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the root canvas
    int sortingOrder = 0;
};

// The topmost active, enabled raycast-target graphic under the screen point (pixels, origin
// bottom-left) on Overlay and Camera canvases: higher sorting order first, then later in hierarchy
// pre-order. A graphic counts only inside every enclosing rect mask and when every enclosing canvas
// group blocks raycasts.
std::optional<RaycastHit> raycast(Vec2 screenPoint);

// Active, enabled root canvases in Overlay or Camera mode, in hierarchy pre-order.
std::vector<Canvas*> screenCanvases();

// Where a rect transform lies on the screen: its rect's corners in screen pixels (bottom-left,
// top-left, top-right, bottom-right), or nothing when it is not under a screen canvas.
std::optional<std::vector<Vec2>> screenCorners(const RectTransform& rt);
// The centre of the rect on the screen.
std::optional<Vec2> screenCentre(const RectTransform& rt);

}  // namespace platform::ui
