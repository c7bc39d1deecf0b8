#pragma once
// Particle systems: timing state and the live particle records that code writes. Nothing is simulated.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/color.hpp"
#include "platform/math/vector.hpp"

namespace platform::render {

class SkinnedRenderer;

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float rotation = 0.0f;  // degrees about the view axis
    Vec3 rotation3D{0.0f};
    float startSize = 1.0f;
    Color32 startColor{255, 255, 255, 255};
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
};

enum class StopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    // Main settings.
    float duration() const { return duration_; }
    void setDuration(float s) { duration_ = s > 0.05f ? s : 0.05f; }
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    float startLifetime() const { return startLifetime_; }
    void setStartLifetime(float s) { startLifetime_ = s > 0.0f ? s : 0.0f; }
    float simulationSpeed() const { return simulationSpeed_; }
    void setSimulationSpeed(float s) { simulationSpeed_ = s > 0.0f ? s : 0.0f; }
    int maxParticles() const { return maxParticles_; }
    void setMaxParticles(int n);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    bool emissionEnabled() const { return emission_; }
    void setEmissionEnabled(bool on) { emission_ = on; }
    // Texture-sheet frame over time, a constant in 0..1.
    float sheetFrameOverTime() const { return sheetFrame_; }
    void setSheetFrameOverTime(float f) { sheetFrame_ = f; }
    // Emission shape: a skinned renderer's mesh, or none.
    SkinnedRenderer* shapeMesh() const { return shape_.get(); }
    void setShapeMesh(SkinnedRenderer* renderer);

    // withChildren reaches the systems of active descendants too.
    void play(bool withChildren = true);
    void stop(bool withChildren = true, StopBehavior mode = StopBehavior::StopEmitting);
    void clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    // Playing, or particles emitted before stopping are still within their lifetime.
    bool isAlive() const { return playing_ || linger_ > 0.0f; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    int particleCount() const { return int(particles_.size()); }
    // Copies the live records into out; returns their count.
    int getParticles(std::vector<Particle>& out) const;
    // Replaces the live records with the first count (all when -1), at most maxParticles.
    void setParticles(const std::vector<Particle>& particles, int count = -1);

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    void advance(float dt);
    template <typename F>
    void forEach(bool withChildren, F fn);

    float duration_ = 5.0f;
    bool loop_ = true;
    float startLifetime_ = 5.0f;
    float simulationSpeed_ = 1.0f;
    int maxParticles_ = 1000;
    bool playOnAwake_ = false;
    bool emission_ = true;
    float sheetFrame_ = 0.0f;
    Ref<SkinnedRenderer> shape_;

    bool playing_ = false;
    float time_ = 0.0f;
    float linger_ = 0.0f;
    std::vector<Particle> particles_;
};

}  // namespace platform::render
