#include "platform/ui/raycast.hpp"

#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/core/scene_graph.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/detail/canvas_space.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform::ui {

namespace {

// Sibling indices from the scene root: compares as hierarchy pre-order.
std::vector<int> orderKey(const Object& o) {
    std::vector<int> key;
    for (const Transform* t = &o.transform(); t; t = t->parent()) key.push_back(t->siblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

struct Search {
    Vec2 point;  // canvas units
    int sorting = 0;
    uint64_t counter = 0;
    bool found = false;
    int bestSorting = 0;
    uint64_t bestOrder = 0;
    RaycastHit best;
    Canvas* root = nullptr;
    uint64_t generation = 0;
};

bool inside(const Rect& r, Vec2 p) {
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

// A candidate graphic at the next place in hierarchy order.
inline void consider(Search& s, const RectTransform& node, Graphic* g, const detail::CanvasXf& xf,
                     const Rect& rect, int sorting, const Rect* clip) {
    ++s.counter;
    if (!g || !detail::containsPoint(xf, rect, s.point) || (clip && !inside(*clip, s.point))) return;
    if (!g->raycastTarget() || !g->isActiveAndEnabled()) return;
    if (!s.found || sorting > s.bestSorting || (sorting == s.bestSorting && s.counter > s.bestOrder)) {
        s.found = true;
        s.bestSorting = sorting;
        s.bestOrder = s.counter;
        s.best = RaycastHit{&node.object(), g, s.root, sorting};
    }
}

void visit(Search& s, const RectTransform& node, const detail::CanvasXf& xf, const Rect& rect, int sorting,
           const Rect* clip) {
    node.refreshParts(s.generation);
    Rect masked;
    if (node.hasGroupMaskOrCanvas()) {
        const RectTransform::Parts& parts = node.parts(s.generation);
        if (parts.group && !parts.group->blocksRaycasts() && parts.group->isActiveAndEnabled()) return;
        if (parts.canvas && parts.canvas != s.root && parts.canvas->overrideSorting() &&
            parts.canvas->isActiveAndEnabled())
            sorting = parts.canvas->sortingOrder();
        if (parts.mask && parts.mask->isActiveAndEnabled()) {
            Vec4 pad = parts.mask->padding();
            Rect padded = Rect::fromMinMax(rect.min() + Vec2(pad.x, pad.y), rect.max() - Vec2(pad.z, pad.w));
            masked = detail::canvasBox(xf, padded);
            if (clip) {
                Vec2 lo = glm::max(masked.min(), clip->min()), hi = glm::min(masked.max(), clip->max());
                masked = Rect::fromMinMax(lo, glm::max(lo, hi));
            }
            // Nothing below can be hit outside the mask.
            if (!inside(masked, s.point)) return;
            clip = &masked;
        }
    }
    consider(s, node, node.cachedGraphic(), xf, rect, sorting, clip);
    for (Transform* t : node.children()) {
        const RectTransform* child = asRect(t);
        if (!child) continue;
        Rect childRect;
        if (child->children().empty()) {
            // A plain leaf is tested here; a leaf's parts check their own active state.
            child->refreshParts(s.generation);
            if (!child->hasGroupMaskOrCanvas()) {
                Graphic* g = child->cachedGraphic();
                if (!g) {
                    ++s.counter;
                    continue;
                }
                detail::CanvasXf cxf = detail::childXf(xf, *child, rect, childRect);
                consider(s, *child, g, cxf, childRect, sorting, clip);
                continue;
            }
        } else if (!child->object().activeSelf()) {
            continue;  // inactive subtree
        }
        detail::CanvasXf cxf = detail::childXf(xf, *child, rect, childRect);
        visit(s, *child, cxf, childRect, sorting, clip);
    }
}

}  // namespace

std::vector<Canvas*> screenCanvases() {
    std::vector<std::pair<std::vector<int>, Canvas*>> found;
    for (Canvas* c : system().canvases_) {
        if (!c->isActiveAndEnabled() || c->renderMode() == RenderMode::World || !c->isRootCanvas()) continue;
        if (!rectOf(c->object())) continue;
        found.emplace_back(orderKey(c->object()), c);
    }
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Canvas*> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

std::optional<RaycastHit> raycast(Vec2 screenPoint) {
    Search s;
    s.generation = system().partsGeneration();
    for (Canvas* c : screenCanvases()) {
        const RectTransform& rt = *rectOf(c->object());
        s.root = c;
        s.point = c->screenToCanvas(screenPoint);
        visit(s, rt, detail::CanvasXf{}, rt.rect(), c->sortingOrder(), nullptr);
    }
    if (!s.found) return std::nullopt;
    return s.best;
}

std::optional<std::vector<Vec2>> screenCorners(const RectTransform& target) {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* t = &target; t; t = t->parentRect()) chain.push_back(t);
    // The topmost enabled screen canvas in the chain is the root.
    size_t rootIndex = chain.size();
    for (size_t i = 0; i < chain.size(); ++i) {
        Canvas* c = chain[i]->parts().canvas;
        if (c && c->enabled()) rootIndex = i;
    }
    if (rootIndex == chain.size()) return std::nullopt;
    Canvas* root = chain[rootIndex]->parts().canvas;
    if (root->renderMode() == RenderMode::World) return std::nullopt;
    detail::CanvasXf xf;
    Rect rect = chain[rootIndex]->rect();
    for (size_t i = rootIndex; i-- > 0;) {
        Rect childRect;
        xf = detail::childXf(xf, *chain[i], rect, childRect);
        rect = childRect;
    }
    std::vector<Vec2> out;
    for (Vec2 p : {rect.min(), Vec2(rect.xMin(), rect.yMax()), rect.max(), Vec2(rect.xMax(), rect.yMin())})
        out.push_back(root->canvasToScreen(xf.apply(p)));
    return out;
}

std::optional<Vec2> screenCentre(const RectTransform& rt) {
    auto corners = screenCorners(rt);
    if (!corners) return std::nullopt;
    return ((*corners)[0] + (*corners)[2]) * 0.5f;
}

}  // namespace platform::ui
