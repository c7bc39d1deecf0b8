#include "platform/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/time.hpp"
#include "platform/math/math_util.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform::ui {

namespace {
// How far an over-stretched content shows beyond the edge.
float rubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}
}  // namespace

void ScrollRect::setContent(RectTransform* content) {
    content_ = Ref<RectTransform>(content);
    hasPrev_ = false;
    warned_ = false;
}

void ScrollRect::setViewport(RectTransform* viewport) {
    viewport_ = Ref<RectTransform>(viewport);
    hasPrev_ = false;
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return v;
    return rectOf(object());
}

bool ScrollRect::checkContent() {
    if (content_ && viewRect()) return true;
    if (!warned_) {
        warned_ = true;
        log::warning("[Platform UI] - Scroll rect " + object().path() + " has no content; it does nothing",
                     &object());
    }
    return false;
}

float ScrollRect::pointerScale() const {
    RectTransform* rt = rectOf(object());
    Canvas* c = rt ? rt->canvas() : nullptr;
    float s = c ? c->scaleFactor() : 1.0f;
    return s > 0.0f ? s : 1.0f;
}

void ScrollRect::updateBounds() {
    RectTransform* view = viewRect();
    RectTransform* content = content_.get();
    Rect vr = view->rect();
    view_ = Box{vr.min(), vr.max()};
    Mat4 toView = view->worldToLocal() * content->localToWorld();
    Vec2 lo(0.0f), hi(0.0f);
    bool first = true;
    for (const Vec3& c : content->localCorners()) {
        Vec2 p = Vec2(toView * Vec4(c, 1.0f));
        lo = first ? p : glm::min(lo, p);
        hi = first ? p : glm::max(hi, p);
        first = false;
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vec2 size = hi - lo, centre = (lo + hi) * 0.5f, pivot = content->pivot();
    Vec2 excess = view_.size() - size;
    for (int a = 0; a < 2; ++a) {
        if (excess[a] > 0) {
            centre[a] -= excess[a] * (pivot[a] - 0.5f);
            size[a] = view_.size()[a];
        }
    }
    contentBox_ = Box{centre - size * 0.5f, centre + size * 0.5f};
}

Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
    Vec2 offset(0.0f);
    if (movement_ == MovementType::Unrestricted) return offset;
    bool axes[2] = {horizontal_, vertical_};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        float lo = contentBox_.min[a] + delta[a], hi = contentBox_.max[a] + delta[a];
        float maxOffset = view_.max[a] - hi, minOffset = view_.min[a] - lo;
        if (minOffset < -0.001f)
            offset[a] = minOffset;
        else if (maxOffset > 0.001f)
            offset[a] = maxOffset;
    }
    return offset;
}

void ScrollRect::setContentAnchoredPosition(Vec2 p) {
    RectTransform* content = content_.get();
    Vec2 now = content->anchoredPosition();
    if (!horizontal_) p.x = now.x;
    if (!vertical_) p.y = now.y;
    if (p != now) {
        content->setAnchoredPosition(p);
        updateBounds();
    }
}

void ScrollRect::onInitializePotentialDrag(PointerEventData&) {
    velocity_ = Vec2(0.0f);
}

void ScrollRect::onBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !checkContent()) return;
    updateBounds();
    pointerStart_ = e.position / pointerScale();
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !checkContent()) return;
    updateBounds();
    Vec2 position = contentStart_ + (e.position / pointerScale() - pointerStart_);
    Vec2 offset = calculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movement_ == MovementType::Elastic) {
        for (int a = 0; a < 2; ++a) {
            if (offset[a] != 0.0f) position[a] -= rubberDelta(offset[a], view_.size()[a]);
        }
    }
    setContentAnchoredPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::onDisable() {
    dragging_ = false;
    velocity_ = Vec2(0.0f);
}

void ScrollRect::onLateUpdate() {
    if (!checkContent()) return;
    updateBounds();
    float dt = Time::unscaledDelta();
    Vec2 offset = calculateOffset(Vec2(0.0f));
    if (!dragging_ && (offset != Vec2(0.0f) || velocity_ != Vec2(0.0f))) {
        Vec2 position = content_->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movement_ == MovementType::Elastic && offset[a] != 0.0f) {
                float speed = velocity_[a];
                position[a] = smoothDamp(position[a], position[a] + offset[a], speed, elasticity_, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                velocity_[a] = speed;
            } else if (inertia_) {
                position[a] += velocity_[a] * dt;
                velocity_[a] *= std::pow(deceleration_, dt);
                if (std::fabs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
            } else {
                velocity_[a] = 0.0f;
            }
        }
        if (movement_ == MovementType::Clamped)
            position += calculateOffset(position - content_->anchoredPosition());
        setContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0.0f) {
        Vec2 now = (content_->anchoredPosition() - prevPosition_) / dt;
        velocity_ = velocity_ + (now - velocity_) * std::clamp(dt * 10.0f, 0.0f, 1.0f);
    }
    Vec2 position = content_->anchoredPosition();
    if (!hasPrev_ || view_ != prevView_ || contentBox_ != prevContent_ || position != prevPosition_) {
        hasPrev_ = true;
        prevView_ = view_;
        prevContent_ = contentBox_;
        prevPosition_ = position;
        onValueChanged.invoke(normalizedPosition());
    }
}

Vec2 ScrollRect::normalizedPosition() {
    if (!checkContent()) return Vec2(0.0f);
    updateBounds();
    Vec2 out(0.0f);
    for (int a = 0; a < 2; ++a) {
        float hidden = contentBox_.size()[a] - view_.size()[a];
        if (hidden <= 0.0f || nearlyEqual(contentBox_.size()[a], view_.size()[a]))
            out[a] = view_.min[a] > contentBox_.min[a] ? 1.0f : 0.0f;
        else
            out[a] = (view_.min[a] - contentBox_.min[a]) / hidden;
    }
    return out;
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    setNormalized(p.x, 0);
    setNormalized(p.y, 1);
}

void ScrollRect::setNormalized(float value, int axis) {
    if (!checkContent() || std::isnan(value)) return;
    updateBounds();
    float hidden = contentBox_.size()[axis] - view_.size()[axis];
    float contentMin = view_.min[axis] - value * hidden;
    float delta = contentMin - contentBox_.min[axis];
    if (std::fabs(delta) > 0.01f) {
        Vec2 ap = content_->anchoredPosition();
        ap[axis] += delta;
        content_->setAnchoredPosition(ap);
        velocity_[axis] = 0.0f;
        updateBounds();
    }
}

}  // namespace platform::ui
