#include "platform/ui/rect_transform.hpp"

#include <cmath>
#include <typeinfo>
#include <vector>

#include "platform/core/inline_stack.hpp"
#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform::ui {

namespace {
// Marks a position written by the base class while reparenting with keepWorld.
const float kUnset = std::nanf("");
}  // namespace

RectTransform::RectTransform() : Transform(false) {
    Transform::setLocalPosition(Vec3(kUnset));
}

RectTransform::~RectTransform() = default;

RectTransform* rectOf(const Object& object) {
    return asRect(&object.transform());
}

Object* createUIObject(std::string name, Transform* parent) {
    return createObject<RectTransform>(std::move(name), parent);
}

const RectTransform::Parts& RectTransform::parts() const {
    UISystem* sys = findSystem();
    uint64_t gen = sys ? sys->partsGeneration() : 0;
    const Parts& p = parts(gen);
    bool destroyed = (p.graphic && p.graphic->isDestroyed()) || (p.group && p.group->isDestroyed()) ||
                     (p.mask && p.mask->isDestroyed()) || (p.canvas && p.canvas->isDestroyed()) ||
                     (p.scaler && p.scaler->isDestroyed());
    return destroyed ? rescanParts(gen) : p;
}

const RectTransform::Parts& RectTransform::rescanParts(uint64_t gen) const {
    parts_ = Parts{};
    for (auto& c : object().components()) {
        Component* p = c.get();
        if (p->isDestroyed()) continue;
        if (!parts_.graphic) parts_.graphic = dynamic_cast<Graphic*>(p);
        if (!parts_.group) parts_.group = dynamic_cast<CanvasGroup*>(p);
        if (!parts_.mask) parts_.mask = dynamic_cast<RectMask*>(p);
        if (!parts_.canvas) parts_.canvas = dynamic_cast<Canvas*>(p);
        if (!parts_.scaler) parts_.scaler = dynamic_cast<CanvasScaler*>(p);
    }
    partsGeneration_ = gen;
    graphic_ = parts_.graphic;
    hasExtras_ = parts_.group || parts_.mask || parts_.canvas;
    return parts_;
}

namespace {
// The last transform type found not to be a rect transform: a parent of that type is answered
// without comparing type names.
const std::type_info* s_lastPlainType = nullptr;
}  // namespace

PLATFORM_RESET_HOOK(ui_rect_transform_plain_type) {
    s_lastPlainType = nullptr;
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = parent();
    if (!p) return nullptr;
    const std::type_info& type = typeid(*p);
    if (&type == s_lastPlainType) return nullptr;
    if (RectTransform* rect = asRect(p)) return rect;
    s_lastPlainType = &type;
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    for (const RectTransform* t = this; t; t = t->parentRect()) {
        Canvas* c = t->parts().canvas;
        if (c && c->enabled()) return c;
    }
    return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const RectTransform* t = this; t; t = t->parentRect()) {
        Canvas* c = t->parts().canvas;
        if (c && c->enabled()) found = c;
    }
    return found;
}

const RectTransform::Parts& RectTransform::livePartsAt(uint64_t generation) const {
    const Parts& p = parts(generation);
    const bool destroyed = (p.graphic && p.graphic->isDestroyed()) || (p.group && p.group->isDestroyed()) ||
                           (p.mask && p.mask->isDestroyed()) || (p.canvas && p.canvas->isDestroyed()) ||
                           (p.scaler && p.scaler->isDestroyed());
    return destroyed ? parts() : p;
}

namespace {

// drivenByCanvas with that generation. The canvas sits on the rect's own object, so it is a root
// canvas when no rect above holds an enabled one.
bool drivenAt(const RectTransform& rt, uint64_t generation) {
    const Canvas* c = rt.livePartsAt(generation).canvas;
    if (!c || !c->enabled() || c->renderMode() == RenderMode::World) return false;
    for (const RectTransform* p = rt.parentRect(); p; p = p->parentRect()) {
        const Canvas* above = p->livePartsAt(generation).canvas;
        if (above && above->enabled()) return false;
    }
    return true;
}
}  // namespace

bool RectTransform::drivenByCanvas() const {
    const UISystem* sys = findSystem();
    return drivenAt(*this, sys ? sys->partsGeneration() : 0);
}

Rect RectTransform::parentRectValue() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect();
}

Rect RectTransform::rectGivenParent(const Rect& parent) const {
    if (drivenByCanvas()) {
        Vec2 size = parts().canvas->size();
        return Rect(-0.5f * size, size);
    }
    return rectIn(parent);
}

Rect RectTransform::rect() const {
    const UISystem* sys = findSystem();
    const uint64_t generation = sys ? sys->partsGeneration() : 0;
    // Up to the first rect that does not depend on its parent's, then down again: no recursion.
    InlineStack<const RectTransform*, 32> chain;
    const RectTransform* top = this;
    bool driven;
    while (!(driven = drivenAt(*top, generation))) {
        const RectTransform* up = top->parentRect();
        if (!up) break;
        chain.push(top);
        top = up;
    }
    Rect r;
    if (driven) {
        const Vec2 size = top->livePartsAt(generation).canvas->size();
        r = Rect(-0.5f * size, size);
    } else {
        r = top->rectIn(Rect());
    }
    while (!chain.empty()) r = chain.pop()->rectIn(r);
    return r;
}

Vec3 RectTransform::localPositionInChain(ChainState& state) const {
    const Rect parent = state.known ? state.parentRect : parentRectValue();
    state.parentRect = rectGivenParent(parent);
    state.known = true;
    return Vec3(localXYIn(parent), z_);
}

Vec2 RectTransform::sizeDelta() const {
    if (drivenByCanvas()) return parts().canvas->size();
    return sizeDelta_;
}

Vec3 RectTransform::localPosition() const {
    return Vec3(localXYIn(parentRectValue()), z_);
}

void RectTransform::setLocalPosition(Vec3 p) {
    Vec2 base = localXYIn(parentRectValue()) - anchoredPosition_;
    anchoredPosition_ = Vec2(p) - base;
    z_ = p.z;
    markWorldDirty();
}

void RectTransform::onParentChanged() {
    // With keepWorld the base class has stored the local position that keeps the world placement.
    Vec3 written = Transform::localPosition();
    if (!std::isnan(written.x)) {
        Transform::setLocalPosition(Vec3(kUnset));
        setLocalPosition(written);
    }
    changed();
}

void RectTransform::changed() {
    if (!findSystem()) return;
    markLayoutDirty(*this);
}

void RectTransform::setAnchorMin(Vec2 v) {
    anchorMin_ = v;
    changed();
}
void RectTransform::setAnchorMax(Vec2 v) {
    anchorMax_ = v;
    changed();
}
void RectTransform::setPivot(Vec2 v) {
    pivot_ = v;
    changed();
}
void RectTransform::setAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
}
void RectTransform::setSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    changed();
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition_ - sizeDelta() * pivot_;
}
Vec2 RectTransform::offsetMax() const {
    return anchoredPosition_ + sizeDelta() * (Vec2(1.0f) - pivot_);
}

void RectTransform::setOffsetMin(Vec2 v) {
    Vec2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (Vec2(1.0f) - pivot_);
    changed();
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
    changed();
}

void RectTransform::setSizeKeepingAnchors(Axis axis, float size) {
    int i = int(axis);
    Vec2 parentSize = parentRectValue().size();
    sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    changed();
}

std::array<Vec3, 4> RectTransform::localCorners() const {
    Rect r = rect();
    return {Vec3(r.xMin(), r.yMin(), 0), Vec3(r.xMin(), r.yMax(), 0), Vec3(r.xMax(), r.yMax(), 0),
            Vec3(r.xMax(), r.yMin(), 0)};
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    std::array<Vec3, 4> c = localCorners();
    Mat4 m = localToWorld();
    for (Vec3& v : c) v = Vec3(m * Vec4(v, 1.0f));
    return c;
}

}  // namespace platform::ui
