#include "platform/ui/ui_system.hpp"

#include "platform/core/engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/layout.hpp"

namespace platform::ui {

void UISystem::onPhase(Phase phase) {
    if (phase != Phase::Layout) return;
    std::vector<Canvas*> canvases = canvases_;
    for (Canvas* c : canvases) {
        if (c->isActiveAndEnabled()) c->updatePlacement();
    }
    rebuildLayouts();
    rebuildGraphics();
}

void UISystem::rebuildGraphics() {
    std::vector<Ref<Graphic>> queue;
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
}

UISystem& system() {
    return Engine::current().system<UISystem>();
}

UISystem* findSystem() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findSystem<UISystem>() : nullptr;
}

}  // namespace platform::ui
