#include "platform/ui/layout.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/object.hpp"
#include "platform/ui/grid_layout.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_element.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/size_fitter.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform::ui {

namespace {

uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}
uint64_t bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

LayoutSizes contentSizes(const RectTransform& rt, int axis) {
    LayoutSizes out;
    LayoutElement* element = nullptr;
    for (auto& c : rt.object().components()) {
        Component* p = c.get();
        if (!p->isActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<LayoutGroup*>(p)) {
            LayoutSizes s = g->sizes(axis);
            out.min = std::max(out.min, s.min);
            out.preferred = std::max(out.preferred, s.preferred);
            out.flexible = std::max(out.flexible, s.flexible);
        } else if (auto* t = dynamic_cast<Text*>(p)) {
            out.preferred = std::max(out.preferred, axis == 0 ? t->preferredWidth() : t->preferredHeight());
        } else if (auto* i = dynamic_cast<Image*>(p)) {
            out.preferred = std::max(out.preferred, i->preferredSize()[axis]);
        } else if (auto* e = dynamic_cast<LayoutElement*>(p)) {
            if (!element) element = e;
        }
    }
    if (element && !element->ignoreLayout()) {
        if (element->min(axis) >= 0) out.min = element->min(axis);
        if (element->preferred(axis) >= 0) out.preferred = element->preferred(axis);
        if (element->flexible(axis) >= 0) out.flexible = element->flexible(axis);
    }
    out.preferred = std::max(out.preferred, out.min);
    return out;
}

std::vector<LayoutController*> controllersOn(const Object& o) {
    std::vector<LayoutController*> out;
    for (auto& c : o.components()) {
        if (auto* lc = dynamic_cast<LayoutController*>(c.get()); lc && lc->isActiveAndEnabled())
            out.push_back(lc);
    }
    std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->runOrder() < b->runOrder(); });
    return out;
}

// Pre-order from a stack: a rect's controllers run before its children are looked at.
void applyAxis(RectTransform& root, int axis) {
    std::vector<RectTransform*> stack{&root};
    while (!stack.empty()) {
        RectTransform& rt = *stack.back();
        stack.pop_back();
        for (LayoutController* c : controllersOn(rt.object())) c->layoutAxis(axis);
        const auto& kids = rt.children();
        for (size_t i = kids.size(); i-- > 0;) {
            RectTransform* child = asRect(kids[i]);
            if (child && child->object().activeSelf() && !child->isDestroyed()) stack.push_back(child);
        }
    }
}

bool hasActiveGroup(const Object& o) {
    for (auto& c : o.components()) {
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && g->isActiveAndEnabled()) return true;
    }
    return false;
}

// Up through parents that lay out their children.
RectTransform* layoutRoot(RectTransform* rt) {
    while (RectTransform* p = rt->parentRect()) {
        if (!hasActiveGroup(p->object())) break;
        rt = p;
    }
    return rt;
}

int depthOf(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

template <typename IsController>
void markControllers(const Object& o, IsController& isController) {
    for (auto& c : o.components()) {
        if (c && isController(*c)) dynamic_cast<LayoutController&>(*c).markDirty();
    }
}

}  // namespace

float minSize(const RectTransform& rt, int axis) {
    return contentSizes(rt, axis).min;
}
float preferredSize(const RectTransform& rt, int axis) {
    return contentSizes(rt, axis).preferred;
}
float flexibleSize(const RectTransform& rt, int axis) {
    return contentSizes(rt, axis).flexible;
}

void markLayoutDirty(RectTransform& rt) {
    UISystem* s = findSystem();
    if (!s || s->rebuildingLayout_) return;
    // Whether a component is a layout controller follows from its dynamic type alone, so the cast
    // runs once per type; the types met are few.
    auto isController = [s](const Component& c) {
        const std::type_info* type = &typeid(c);
        for (size_t i = 0; i < s->controllerTypeCount_; ++i) {
            if (s->controllerTypes_[i].type == type) return s->controllerTypes_[i].controller;
        }
        const bool controller = dynamic_cast<const LayoutController*>(&c) != nullptr;
        if (s->controllerTypeCount_ < s->controllerTypes_.size())
            s->controllerTypes_[s->controllerTypeCount_++] = {type, controller};
        return controller;
    };
    markControllers(rt.object(), isController);
    if (Transform* p = rt.parent()) markControllers(p->object(), isController);
}

void rebuildLayoutNow(RectTransform& rt) {
    UISystem& s = system();
    bool was = s.rebuildingLayout_;
    s.rebuildingLayout_ = true;
    applyAxis(rt, 0);
    applyAxis(rt, 1);
    s.rebuildingLayout_ = was;
}

void rebuildLayouts() {
    UISystem& s = system();
    std::vector<LayoutController*> list = s.controllers_;
    std::vector<RectTransform*> roots;
    for (LayoutController* c : list) {
        if (!c->isActiveAndEnabled()) continue;
        RectTransform* rt = c->rectTransform();
        if (!rt) continue;
        if (c->dirty_ || c->inputDigest() != c->digest_) roots.push_back(layoutRoot(rt));
    }
    if (roots.empty()) return;
    std::stable_sort(roots.begin(), roots.end(), [](auto* a, auto* b) { return depthOf(*a) < depthOf(*b); });
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    s.rebuildingLayout_ = true;
    for (RectTransform* r : roots) {
        applyAxis(*r, 0);
        applyAxis(*r, 1);
    }
    s.rebuildingLayout_ = false;
    for (LayoutController* c : list) {
        if (!c->isActiveAndEnabled() || !c->rectTransform()) continue;
        c->digest_ = c->inputDigest();
        c->dirty_ = false;
    }
}

// ---- Controllers ----------------------------------------------------------------------------

LayoutController::LayoutController() {
    if (UISystem* s = findSystem()) s->controllers_.push_back(this);
}

LayoutController::~LayoutController() {
    if (UISystem* s = findSystem()) std::erase(s->controllers_, this);
}

RectTransform* LayoutController::rectTransform() const {
    return rectOf(object());
}

uint64_t LayoutController::inputDigest() const {
    RectTransform* rt = rectTransform();
    if (!rt) return 0;
    Rect r = rt->rect();
    return mix(mix(1, bits(r.width)), bits(r.height));
}

void LayoutElement::set(float& field, float v) {
    field = v;
    if (RectTransform* rt = rectOf(object())) markLayoutDirty(*rt);
}

void LayoutElement::setIgnoreLayout(bool on) {
    ignoreLayout_ = on;
    if (RectTransform* rt = rectOf(object())) markLayoutDirty(*rt);
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    RectTransform* rt = rectTransform();
    if (!rt) return out;
    for (Transform* t : rt->children()) {
        RectTransform* child = asRect(t);
        if (!child || !child->object().activeInHierarchy() || child->isDestroyed()) continue;
        LayoutElement* e = child->object().get<LayoutElement>();
        if (e && e->enabled() && e->ignoreLayout()) continue;
        out.push_back(child);
    }
    return out;
}

uint64_t LayoutGroup::inputDigest() const {
    uint64_t h = LayoutController::inputDigest();
    RectTransform* rt = rectTransform();
    if (!rt) return h;
    for (Transform* t : rt->children()) {
        h = mix(h, reinterpret_cast<uintptr_t>(t));
        h = mix(h, t->object().activeSelf() ? 1 : 2);
        if (RectTransform* c = asRect(t)) {
            Vec2 sd = c->sizeDelta();
            h = mix(mix(h, bits(sd.x)), bits(sd.y));
        }
    }
    return h;
}

float LayoutGroup::startOffset(int axis, float requiredWithoutPadding) const {
    float required = requiredWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = rectTransform()->rect().size()[axis];
    float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * alignmentOnAxis(alignment_, axis);
}

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.setAnchorMin(Vec2(0, 1));
    child.setAnchorMax(Vec2(0, 1));
    Vec2 sd = child.sizeDelta();
    sd[axis] = size;
    child.setSizeDelta(sd);
    setChildAlongAxis(child, axis, pos);
}

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos) {
    child.setAnchorMin(Vec2(0, 1));
    child.setAnchorMax(Vec2(0, 1));
    Vec2 ap = child.anchoredPosition();
    float size = child.sizeDelta()[axis];
    float pivot = child.pivot()[axis];
    ap[axis] = axis == 0 ? pos + size * pivot : -pos - size * (1.0f - pivot);
    child.setAnchoredPosition(ap);
}

void LinearLayout::childSizes(RectTransform& child, int axis, float& min, float& preferred,
                              float& flexible) const {
    if (!control_[axis]) {
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        LayoutSizes s = contentSizes(child, axis);
        min = s.min;
        preferred = s.preferred;
        flexible = s.flexible;
    }
    if (expand_[axis]) flexible = std::max(flexible, 1.0f);
}

LayoutSizes LinearLayout::sizes(int axis) const {
    float padding = axis == 0 ? padding_.horizontal() : padding_.vertical();
    LayoutSizes total{padding, padding, 0};
    bool alongOther = vertical_ ^ (axis == 1);
    auto children = rectChildren();
    for (RectTransform* child : children) {
        float mn, pf, fl;
        childSizes(*child, axis, mn, pf, fl);
        if (alongOther) {
            total.min = std::max(mn + padding, total.min);
            total.preferred = std::max(pf + padding, total.preferred);
            total.flexible = std::max(fl, total.flexible);
        } else {
            total.min += mn + spacing_;
            total.preferred += pf + spacing_;
            total.flexible += fl;
        }
    }
    if (!alongOther && !children.empty()) {
        total.min -= spacing_;
        total.preferred -= spacing_;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void LinearLayout::layoutAxis(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float size = rt->rect().size()[axis];
    float align = alignmentOnAxis(alignment_, axis);
    bool alongOther = vertical_ ^ (axis == 1);
    auto children = rectChildren();
    if (alongOther) {
        float inner = size - (axis == 0 ? padding_.horizontal() : padding_.vertical());
        for (RectTransform* child : children) {
            float mn, pf, fl;
            childSizes(*child, axis, mn, pf, fl);
            float hi = fl > 0 ? size : pf;
            float required = inner < mn ? mn : (inner > hi ? hi : inner);
            float start = startOffset(axis, required);
            if (control_[axis]) {
                setChildAlongAxis(*child, axis, start, required);
            } else {
                float offsetInCell = (required - child->sizeDelta()[axis]) * align;
                setChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    LayoutSizes total = sizes(axis);
    float pos = axis == 0 ? padding_.left : padding_.top;
    float flexMultiplier = 0;
    float surplus = size - total.preferred;
    if (surplus > 0) {
        if (total.flexible == 0)
            pos = startOffset(axis,
                              total.preferred - (axis == 0 ? padding_.horizontal() : padding_.vertical()));
        else
            flexMultiplier = surplus / total.flexible;
    }
    float minMaxLerp = 0;
    if (total.min != total.preferred)
        minMaxLerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        float mn, pf, fl;
        childSizes(*child, axis, mn, pf, fl);
        float childSize = mn + (pf - mn) * minMaxLerp + fl * flexMultiplier;
        if (control_[axis]) {
            setChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * align;
            setChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing_;
    }
}

Vec2i GridLayout::cellCounts(int n) const {
    Rect r = rectTransform()->rect();
    int x = 1, y = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        x = count_;
        if (n > x) y = n / x + (n % x > 0 ? 1 : 0);
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        y = count_;
        if (n > y) x = n / y + (n % y > 0 ? 1 : 0);
    } else {
        float cw = cellSize_.x + spacing_.x, ch = cellSize_.y + spacing_.y;
        x = cw <= 0
                ? 1 << 30
                : std::max(1, int(std::floor((r.width - padding_.horizontal() + spacing_.x + 0.001f) / cw)));
        y = ch <= 0
                ? 1 << 30
                : std::max(1, int(std::floor((r.height - padding_.vertical() + spacing_.y + 0.001f) / ch)));
    }
    return Vec2i(x, y);
}

LayoutSizes GridLayout::sizes(int axis) const {
    int n = int(rectChildren().size());
    LayoutSizes out;
    if (axis == 0) {
        int minCols = 1, prefCols = 1;
        if (constraint_ == GridConstraint::FixedColumnCount) {
            minCols = prefCols = count_;
        } else if (constraint_ == GridConstraint::FixedRowCount) {
            minCols = prefCols = (n + count_ - 1) / count_;
        } else {
            prefCols = int(std::ceil(std::sqrt(float(n))));
        }
        out.min = padding_.horizontal() + (cellSize_.x + spacing_.x) * float(minCols) - spacing_.x;
        out.preferred = padding_.horizontal() + (cellSize_.x + spacing_.x) * float(prefCols) - spacing_.x;
        return out;
    }
    int rows = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        rows = (n + count_ - 1) / count_;
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        rows = count_;
    } else {
        int cols = cellCounts(n).x;
        rows = (n + cols - 1) / cols;
    }
    out.min = out.preferred = padding_.vertical() + (cellSize_.y + spacing_.y) * float(rows) - spacing_.y;
    return out;
}

void GridLayout::layoutAxis(int axis) {
    auto children = rectChildren();
    int n = int(children.size());
    if (n == 0) return;
    if (axis == 0) {
        for (RectTransform* c : children) {
            c->setAnchorMin(Vec2(0, 1));
            c->setAnchorMax(Vec2(0, 1));
            c->setSizeDelta(cellSize_);
        }
        return;
    }
    Vec2i counts = cellCounts(n);
    int perRow = counts.x;
    int cols = std::clamp(counts.x, 1, n);
    int rows = std::clamp(counts.y, 1, (n + perRow - 1) / perRow);
    Vec2 required(float(cols) * cellSize_.x + float(cols - 1) * spacing_.x,
                  float(rows) * cellSize_.y + float(rows - 1) * spacing_.y);
    Vec2 start(startOffset(0, required.x), startOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int x = i % perRow, y = i / perRow;
        setChildAlongAxis(*children[size_t(i)], 0, start.x + (cellSize_.x + spacing_.x) * float(x),
                          cellSize_.x);
        setChildAlongAxis(*children[size_t(i)], 1, start.y + (cellSize_.y + spacing_.y) * float(y),
                          cellSize_.y);
    }
}

void SizeFitter::layoutAxis(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    float size = fit_[axis] == FitMode::MinSize ? minSize(*rt, axis) : preferredSize(*rt, axis);
    rt->setSizeKeepingAnchors(Axis(axis), size);
}

}  // namespace platform::ui
