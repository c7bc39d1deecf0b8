#include "platform/render/render_system.hpp"

#include <algorithm>

#include "platform/core/component_snapshot.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/core/time.hpp"
#include "platform/math/math_util.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/shader.hpp"
#include "platform/render/static_batching.hpp"
#include "platform/render/texture.hpp"

namespace platform::render {

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

void RenderSystem::onApplicationRestart() {
    globals_ = detail::PropertyTable();
    temporaries_.clear();
}

RenderSystem& system() {
    return Engine::current().system<RenderSystem>();
}

RenderSystem* findSystem() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findSystem<RenderSystem>() : nullptr;
}

void RenderSystem::onPhase(Phase phase) {
    if (phase == Phase::Particles) advanceParticles();
    if (phase == Phase::Render) renderCameras();
}

void RenderSystem::record(RenderLogEntry entry) {
    entry.frame = Engine::current().frameIndex();
    log_.push_back(std::move(entry));
    while (log_.size() > kLogCapacity) log_.pop_front();
}

void RenderSystem::advanceParticles() {
    // Advancing a system that is not alive changes nothing, so only the alive ones are visited.
    // Advancing runs no other code: no system is created, freed or woken during the pass.
    if (aliveParticles_.empty()) return;
    float dt = Time::delta();
    size_t kept = 0;
    for (ParticleSystem* p : aliveParticles_) {
        if (p->isActiveAndEnabled()) p->advance(dt);
        if (p->isAlive()) aliveParticles_[kept++] = p;
    }
    aliveParticles_.resize(kept);
}

void RenderSystem::wakeParticles(ParticleSystem& p) {
    // Systems come alive rarely and there are few: plain searches keep the construction order.
    if (std::find(aliveParticles_.begin(), aliveParticles_.end(), &p) != aliveParticles_.end()) return;
    auto known = std::find(particles_.begin(), particles_.end(), &p);
    if (known == particles_.end()) return;
    auto at = aliveParticles_.begin();
    for (auto it = particles_.begin(); it != known && at != aliveParticles_.end(); ++it) {
        if (*it == *at) ++at;
    }
    aliveParticles_.insert(at, &p);
}

int RenderSystem::visibleRendererCount(int cullingMask) const {
    int n = 0;
    for (Renderer* r : renderers_) {
        if (!r->isActiveAndEnabled()) continue;
        if ((uint32_t(cullingMask) >> uint32_t(r->object().layer())) & 1u) ++n;
    }
    return n;
}

Color32 RenderSystem::clearColour(const Color& c) {
    const size_t used = std::min(clearColoursUsed_, clearColours_.size());
    for (size_t i = 0; i < used; ++i) {
        if (sameBits(clearColours_[i].color, c)) return clearColours_[i].converted;
    }
    ClearColour& slot = clearColours_[clearColoursUsed_++ % clearColours_.size()];
    slot.color = c;
    slot.converted = c.toColor32();
    return slot.converted;
}

void RenderSystem::renderCameras() {
    std::vector<Camera*>& cams = cameraPass_;
    cams.clear();
    for (Camera* c : cameras_) {
        if (c->isActiveAndEnabled()) cams.push_back(c);
    }
    // By depth, ties in construction order; an insertion sort, as a stable sort takes a heap buffer.
    for (size_t i = 1; i < cams.size(); ++i) {
        Camera* c = cams[i];
        size_t j = i;
        for (; j > 0 && c->depth() < cams[j - 1]->depth(); --j) cams[j] = cams[j - 1];
        cams[j] = c;
    }
    for (Camera* cam : cams) {
        if (!cam->isActiveAndEnabled()) continue;
        Ref<Camera> alive(cam);
        RenderTexture* target = cam->targetTexture().get();
        bool clears = cam->clearMode() == ClearMode::SolidColor || cam->clearMode() == ClearMode::Skybox;
        Color32 clear = clears ? clearColour(cam->backgroundColor()) : Color32();
        if (target && clears) target->fill(clear);
        // The post-process hooks get the camera's image as a temporary and the target (null: the screen).
        Rect px = cam->pixelRect();
        RenderTexture* source = RenderTexture::acquireTemporary(*this, int(px.width), int(px.height), 24);
        if (clears) source->fill(clear);
        Object& obj = cam->object();
        const ComponentSnapshot comps(obj);
        for (Component* c : comps) {
            if (!alive || c->isDestroyed() || !c->isActiveAndEnabled()) continue;
            SceneGraph::guarded(*c, "onPostProcess", [&] { c->onPostProcess(source, target); });
        }
        RenderTexture::releaseTemporary(*this, source);
    }
}

void markStatic(Object& root) {
    RenderSystem& s = system();
    s.staticObjects_.insert(root.creationId());
    for (Transform* t : root.transform().children()) markStatic(t->object());
}

bool isStatic(const Object& object) {
    return system().staticObjects_.count(object.creationId()) != 0;
}

}  // namespace platform::render
