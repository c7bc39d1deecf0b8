#pragma once
// The gold particles along a beam: they play until stopped, then linger two seconds.
#include "effects/particle_burst_effect.hpp"

namespace kvo::zeph {

class GoldPillarParticleEffect : public ParticleBurstEffect {
public:
    static constexpr float COMPLETE_DELAY = 2.0f;

    platform::Ref<platform::render::ParticleSystem> m_ParticleSystem;

    void Play() override;
    void SetSpeed(float speed);
    void Stop();
};

}  // namespace kvo::zeph
