#include "platform/ui/canvas_group.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/object.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform::ui {

CanvasGroup::CanvasGroup() {
    if (UISystem* s = findSystem()) s->partsChanged();
}

CanvasGroup::~CanvasGroup() {
    if (UISystem* s = findSystem()) s->partsChanged();
}

void CanvasGroup::setAlpha(float a) {
    alpha_ = std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 1.0f);
}

void CanvasGroup::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    for (Selectable* s : object().getAllInChildren<Selectable>()) s->refreshVisualState(false);
}

namespace {
template <typename F>
void forEachGroup(const Object& object, F fn) {
    for (const Object* o = &object; o;
         o = o->transform().parent() ? &o->transform().parent()->object() : nullptr) {
        for (CanvasGroup* g : o->getAll<CanvasGroup>()) {
            if (g->enabled()) fn(*g);
        }
    }
}
}  // namespace

float effectiveAlpha(const Object& object) {
    float a = 1.0f;
    forEachGroup(object, [&](CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool isInteractableInHierarchy(const Object& object) {
    bool on = true;
    forEachGroup(object, [&](CanvasGroup& g) { on = on && g.interactable(); });
    return on;
}

bool blocksRaycastsInHierarchy(const Object& object) {
    bool on = true;
    forEachGroup(object, [&](CanvasGroup& g) { on = on && g.blocksRaycasts(); });
    return on;
}

}  // namespace platform::ui
