#pragma once
// The flash of a shield taking a hit: its particles play once, raised to the character's chest.
#include "effects/particle_burst_effect.hpp"

namespace kvo::zeph {

class ShieldFlashEffect : public ParticleBurstEffect {
public:
    static constexpr float EFFECT_HEIGHT_ADJUSTMENT = 1.3f;

    platform::Ref<platform::Transform> m_VisualRoot;
    platform::Ref<platform::render::ParticleSystem> m_ShieldFlashParticleSystem;

    void Play() override;

protected:
    void onEnable() override;
    void DisposeSelf() override;
};

}  // namespace kvo::zeph
