#include "platform/ui/ui_system.hpp"

#include "platform/core/engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/layout.hpp"

namespace platform::ui {

void UISystem::onPhase(Phase phase) {
    if (phase != Phase::Layout) return;
    canvasPass_.assign(canvases_.begin(), canvases_.end());
    // Placing installs or removes no system: one lookup serves the pass.
    const UISystem* sys = findSystem();
    for (Canvas* c : canvasPass_) {
        if (c->isActiveAndEnabled()) c->updatePlacement(sys);
    }
    rebuildLayouts();
    rebuildGraphics();
}

void UISystem::rebuildGraphics() {
    // Swapped with the pass's list, whose storage the next frame's queue reuses.
    std::vector<Ref<Graphic>>& queue = rebuildPass_;
    queue.clear();
    queue.swap(graphicsToRebuild_);
    for (auto& r : queue) {
        Graphic* g = r.get();
        if (!g) continue;
        if (!g->isActiveAndEnabled()) {
            g->queued_ = false;
            continue;
        }
        SceneGraph::guarded(*g, "onFillMesh", [g] { g->rebuild(); });
    }
    queue.clear();
}

UISystem& system() {
    return Engine::current().system<UISystem>();
}

UISystem* findSystem() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findSystem<UISystem>() : nullptr;
}

}  // namespace platform::ui
