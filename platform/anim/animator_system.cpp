#include "platform/anim/animator_system.hpp"

#include <algorithm>

#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_graph.hpp"
#include "platform/core/time.hpp"

namespace platform::anim {

void AnimatorSystem::onPhase(Phase phase) {
    if (phase != Phase::Animators || animators_.empty()) return;
    // Animators enabled during the pass start next frame.
    batch_.assign(animators_.begin(), animators_.end());
    // The frame's clocks stand during the pass: read once for every animator.
    const float scaled = Time::delta();
    const float unscaled = Time::unscaledDelta();
    for (Animator* a : batch_) {
        if (a->isDestroyed() || !a->isActiveAndEnabled()) continue;
        float dt = a->updateMode() == UpdateMode::Unscaled ? unscaled : scaled;
        SceneGraph::guarded(*a, "animator update", [&] { a->update(dt); });
    }
}

void AnimatorSystem::onApplicationRestart() {
    animators_.clear();
}

void AnimatorSystem::add(Animator& a) {
    auto it = std::lower_bound(animators_.begin(), animators_.end(), a.creationId(),
                               [](const Animator* x, uint64_t id) { return x->creationId() < id; });
    if (it != animators_.end() && *it == &a) return;
    animators_.insert(it, &a);
}

void AnimatorSystem::remove(Animator& a) {
    std::erase(animators_, &a);
}

AnimatorSystem& system() {
    return Engine::current().system<AnimatorSystem>();
}

AnimatorSystem* findSystem() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findSystem<AnimatorSystem>() : nullptr;
}

}  // namespace platform::anim
