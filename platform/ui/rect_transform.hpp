#pragma once
// Rectangle placement of UI objects. Every value is computed on read from the parent's rect.
#include <array>
#include <cstdint>
#include <string>
#include <typeinfo>

#include "platform/core/transform.hpp"
#include "platform/math/rect.hpp"
#include "platform/math/vector.hpp"

namespace platform {
class Object;
}

namespace platform::ui {

class Canvas;
class CanvasGroup;
class CanvasScaler;
class Graphic;
class RectMask;

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform final : public Transform {
public:
    RectTransform();
    ~RectTransform() override;

    Vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vec2 v);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 v);
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vec2 v);
    // A root screen canvas reports its canvas size.
    Vec2 sizeDelta() const;
    void setSizeDelta(Vec2 v);
    // offsetMin = anchoredPosition − sizeDelta × pivot; offsetMax = anchoredPosition + sizeDelta × (1 −
    // pivot).
    Vec2 offsetMin() const;
    void setOffsetMin(Vec2 v);
    Vec2 offsetMax() const;
    void setOffsetMax(Vec2 v);

    // In local space: (−pivot × size, size), size = anchor box size + sizeDelta.
    Rect rect() const;
    // Sets sizeDelta so that the rect's size on the axis becomes size.
    void setSizeKeepingAnchors(Axis axis, float size);
    // Local corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> localCorners() const;
    std::array<Vec3, 4> worldCorners() const;

    // x, y = lerp(anchor box min, max, pivot) + anchoredPosition; z is free.
    Vec3 localPosition() const override;
    float localZ() const { return z_; }
    void setLocalPosition(Vec3 p) override;

    // The parent when it is a rect transform.
    RectTransform* parentRect() const;
    // The nearest enabled canvas on this object or above it, and the root of its canvas chain.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

    // The parent's rect in the parent's space (a zero rect without a rect-transform parent), and the
    // rect and local x, y this transform would have under it.
    Rect parentRectValue() const;
    Rect rectIn(const Rect& parent) const {
        Vec2 size = parent.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
        return Rect(-pivot_ * size, size);
    }
    Vec2 localXYIn(const Rect& parent) const {
        Vec2 boxMin = parent.min() + anchorMin_ * parent.size();
        Vec2 boxMax = parent.min() + anchorMax_ * parent.size();
        return boxMin + (boxMax - boxMin) * pivot_ + anchoredPosition_;
    }

    // The UI parts of this object, cached until a UI component (a canvas scaler too) is made or freed.
    struct Parts {
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        RectMask* mask = nullptr;
        Canvas* canvas = nullptr;
        CanvasScaler* scaler = nullptr;
    };
    const Parts& parts() const;
    // The same, against a generation the caller read once from the UI system, for tight loops. It
    // may still hold a part that was destroyed this frame: check isActiveAndEnabled before use.
    const Parts& parts(uint64_t generation) const {
        refreshParts(generation);
        return parts_;
    }
    // parts(generation) where none of them was destroyed since; otherwise parts().
    const Parts& livePartsAt(uint64_t generation) const;
    // Hot-path pieces of the same cache: the graphic, and whether a group, mask or canvas is there.
    void refreshParts(uint64_t generation) const {
        if (generation == 0 || generation != partsGeneration_) rescanParts(generation);
    }
    Graphic* cachedGraphic() const { return graphic_; }
    bool hasGroupMaskOrCanvas() const { return hasExtras_; }

protected:
    void onParentChanged() override;
    Vec3 localPositionInChain(ChainState& state) const override;

private:
    // True for a root Overlay or Camera canvas, whose rect is the screen's.
    bool drivenByCanvas() const;
    // The rect given the parent's (ignored when the canvas drives this one).
    Rect rectGivenParent(const Rect& parent) const;
    const Parts& rescanParts(uint64_t generation) const;

    void changed();

    // Everything a hit test reads for each node sits in one cache line.
    alignas(64) Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 anchoredPosition_{0.0f};
    Vec2 sizeDelta_{100.0f};
    float z_ = 0.0f;
    mutable bool hasExtras_ = false;
    mutable uint64_t partsGeneration_ = 0;
    mutable Graphic* graphic_ = nullptr;
    mutable Parts parts_;
};

// The transform as a rect transform, or null.
inline RectTransform* asRect(Transform* t) {
    return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
}
inline const RectTransform* asRect(const Transform* t) {
    return t && typeid(*t) == typeid(RectTransform) ? static_cast<const RectTransform*>(t) : nullptr;
}
RectTransform* rectOf(const Object& object);

// Creates a scene object with a rect transform.
Object* createUIObject(std::string name, Transform* parent = nullptr);

}  // namespace platform::ui
