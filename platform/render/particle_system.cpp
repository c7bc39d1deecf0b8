#include "platform/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/object.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_system.hpp"

namespace platform::render {

ParticleSystem::ParticleSystem() {
    if (RenderSystem* s = findSystem()) s->particles_.push_back(this);
}

ParticleSystem::~ParticleSystem() {
    if (RenderSystem* s = findSystem()) {
        std::erase(s->particles_, this);
        std::erase(s->aliveParticles_, this);
    }
}

template <typename F>
void ParticleSystem::forEach(bool withChildren, F fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    fn(*this);
    for (ParticleSystem* p : object().getAllInChildren<ParticleSystem>()) {
        if (p != this) fn(*p);
    }
}

void ParticleSystem::setMaxParticles(int n) {
    maxParticles_ = std::max(0, n);
    if (int(particles_.size()) > maxParticles_) particles_.resize(size_t(maxParticles_));
}

void ParticleSystem::setShapeMesh(SkinnedRenderer* renderer) {
    shape_ = Ref<SkinnedRenderer>(renderer);
}

void ParticleSystem::play(bool withChildren) {
    forEach(withChildren, [](ParticleSystem& p) {
        if (p.playing_) return;
        p.playing_ = true;
        p.time_ = 0.0f;
        if (RenderSystem* s = findSystem()) s->wakeParticles(p);
    });
}

void ParticleSystem::stop(bool withChildren, StopBehavior mode) {
    forEach(withChildren, [mode](ParticleSystem& p) {
        if (p.playing_) p.linger_ = p.startLifetime_;
        p.playing_ = false;
        p.time_ = 0.0f;
        if (mode == StopBehavior::StopEmittingAndClear) {
            p.linger_ = 0.0f;
            p.particles_.clear();
        }
    });
}

void ParticleSystem::clear(bool withChildren) {
    forEach(withChildren, [](ParticleSystem& p) {
        p.particles_.clear();
        p.linger_ = 0.0f;
    });
}

int ParticleSystem::getParticles(std::vector<Particle>& out) const {
    out = particles_;
    return int(out.size());
}

void ParticleSystem::setParticles(const std::vector<Particle>& particles, int count) {
    size_t n = count < 0 ? particles.size() : std::min(particles.size(), size_t(count));
    n = std::min(n, size_t(maxParticles_));
    particles_.assign(particles.begin(), particles.begin() + std::ptrdiff_t(n));
}

void ParticleSystem::onEnable() {
    if (playOnAwake_) play(false);
}

void ParticleSystem::onDisable() {
    stop(false, StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::advance(float dt) {
    // Frame deltas add up with float error; a hair short of a boundary counts as reaching it.
    constexpr float kEpsilon = 1e-5f;
    float step = dt * simulationSpeed_;
    if (playing_) {
        time_ += step;
        if (time_ >= duration_ - kEpsilon) {
            if (loop_) {
                time_ = std::max(0.0f, time_ - duration_);
                if (time_ >= duration_) time_ = std::fmod(time_, duration_);
            } else {
                // Emission ends at the duration; the last particles live one lifetime longer.
                float over = time_ - duration_;
                playing_ = false;
                time_ = duration_;
                linger_ = startLifetime_ - over;
                if (linger_ <= kEpsilon) {
                    linger_ = 0.0f;
                    particles_.clear();
                }
            }
        }
        return;
    }
    if (linger_ > 0.0f) {
        linger_ -= step;
        if (linger_ <= kEpsilon) {
            linger_ = 0.0f;
            particles_.clear();
        }
    }
}

}  // namespace platform::render
