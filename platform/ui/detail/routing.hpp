#pragma once
// Template bodies of the event routing helpers.
#include <vector>

#include "platform/core/scene_graph.hpp"

namespace platform::ui {

template <typename H>
Object* findHandler(Object* start) {
    for (Object* o = start; o; o = o->transform().parent() ? &o->transform().parent()->object() : nullptr) {
        for (auto& c : o->components()) {
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
        }
    }
    return nullptr;
}

template <typename H, typename F>
bool execute(Object* target, F fn) {
    if (!target) return false;
    std::vector<Component*> comps;
    for (auto& c : target->components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) comps.push_back(c.get());
    }
    for (Component* c : comps) {
        if (!c->isActiveAndEnabled()) continue;
        H* h = dynamic_cast<H*>(c);
        SceneGraph::guarded(*c, "UI event", [&] { fn(*h); });
    }
    return !comps.empty();
}

}  // namespace platform::ui
