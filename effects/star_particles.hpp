#pragma once
// Turns every particle of a star burst to point away from the burst's centre, after every
// frame's updates.
#include <vector>

#include "framework/core/v_behaviour.hpp"
#include "platform/render/particle_system.hpp"

namespace kvo::zeph {

class StarParticles : public velmo::VBehaviour {
public:
    StarParticles();

    platform::render::ParticleSystem* ParticleSystem() const { return m_ParticleSystem; }

    void onCreate() override;
    void onLateUpdate() override;

private:
    platform::render::ParticleSystem* m_ParticleSystem = nullptr;
    std::vector<platform::render::Particle> m_Particles;
};

}  // namespace kvo::zeph
