#pragma once
// Clips pointer hits (and, for a front end, drawing) of its subtree to its own rect.
#include "platform/core/component.hpp"
#include "platform/math/rect.hpp"
#include "platform/math/vector.hpp"

namespace platform::ui {

class RectMask : public Component {
public:
    RectMask();
    ~RectMask() override;

    // Insets of the clip rect: x left, y bottom, z right, w top.
    Vec4 padding() const { return padding_; }
    void setPadding(Vec4 p) { padding_ = p; }
    Vec2i softness() const { return softness_; }
    void setSoftness(Vec2i s) { softness_ = s; }

    // The clip rect in the object's local space.
    Rect clipRect() const;

private:
    Vec4 padding_{0.0f};
    Vec2i softness_{0};
};

}  // namespace platform::ui
