#pragma once
// The explosion of the ability bomb: its particles once, complete after their duration.
#include "effects/particle_burst_effect.hpp"

namespace kvo::zeph {

class BombExplosionEffect : public ParticleBurstEffect {
public:
    platform::Ref<platform::render::ParticleSystem> m_ExplosionParticleSystem;

    void Play() override;

protected:
    void DisposeSelf() override;
};

}  // namespace kvo::zeph
