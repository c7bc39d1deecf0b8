#include "platform/ui/rect_mask.hpp"

#include "platform/core/object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform::ui {

RectMask::RectMask() {
    if (UISystem* s = findSystem()) s->partsChanged();
}

RectMask::~RectMask() {
    if (UISystem* s = findSystem()) s->partsChanged();
}

Rect RectMask::clipRect() const {
    RectTransform* rt = rectOf(object());
    Rect r = rt ? rt->rect() : Rect();
    return Rect::fromMinMax(r.min() + Vec2(padding_.x, padding_.y), r.max() - Vec2(padding_.z, padding_.w));
}

}  // namespace platform::ui
