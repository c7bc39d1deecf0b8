#pragma once
// Canvas-space placement of rect transforms, computed top-down in one pass.
#include "platform/math/rect.hpp"
#include "platform/math/vector.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform::ui::detail {

// Maps a node's local (x, y, 0) into its root canvas's space. Axis-aligned chains keep a per-axis
// scale; a rotation anywhere above switches to the general 3 × 3 form.
struct CanvasXf {
    bool general = false;
    Vec3 scale{1.0f};
    glm::mat3 linear{1.0f};
    Vec3 offset{0.0f};

    Vec2 apply(Vec2 local) const {
        if (!general) return Vec2(offset) + Vec2(scale) * local;
        return Vec2(offset + linear * Vec3(local, 0.0f));
    }
    // The local point that maps to canvasPoint; false when the mapping is degenerate.
    bool invert(Vec2 canvasPoint, Vec2& local) const;
};

// The general (rotated) case of childXf.
CanvasXf rotatedChildXf(const CanvasXf& parent, Vec3 pos, Vec3 scale, Quat rotation);

// The child's mapping, from its parent's mapping and rect; also gives the child's rect.
inline CanvasXf childXf(const CanvasXf& parent, const RectTransform& child, const Rect& parentRect,
                        Rect& childRect) {
    childRect = child.rectIn(parentRect);
    Vec3 pos(child.localXYIn(parentRect), child.localZ());
    Vec3 s = child.localScale();
    Quat q = child.localRotation();
    if (!parent.general && q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) {
        CanvasXf out;
        out.scale = parent.scale * s;
        out.offset = parent.offset + parent.scale * pos;
        return out;
    }
    return rotatedChildXf(parent, pos, s, q);
}

// Whether the local rect, mapped to canvas space, holds the point (edges included).
inline bool containsPoint(const CanvasXf& xf, const Rect& r, Vec2 p) {
    if (!xf.general) {
        float ax = xf.offset.x + xf.scale.x * r.xMin(), bx = xf.offset.x + xf.scale.x * r.xMax();
        float ay = xf.offset.y + xf.scale.y * r.yMin(), by = xf.offset.y + xf.scale.y * r.yMax();
        if (xf.scale.x == 0.0f || xf.scale.y == 0.0f) return false;
        return p.x >= (ax < bx ? ax : bx) && p.x <= (ax < bx ? bx : ax) && p.y >= (ay < by ? ay : by) &&
               p.y <= (ay < by ? by : ay);
    }
    Vec2 local;
    return xf.invert(p, local) && local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() &&
           local.y <= r.yMax();
}

// The canvas-space AABB of a local rect.
Rect canvasBox(const CanvasXf& xf, const Rect& local);

}  // namespace platform::ui::detail
