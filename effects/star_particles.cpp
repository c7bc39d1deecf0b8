/*
 * Rewrites the rotation of the live particles from their positions, in a late update.
 */
#include "effects/star_particles.hpp"

#include <cmath>

namespace kvo::zeph {

StarParticles::StarParticles() : velmo::VBehaviour(platform::Hooks::Late) {}

void StarParticles::onCreate() {
    m_ParticleSystem = object().get<platform::render::ParticleSystem>();
    // Reserving for the maximum up front limits allocations during the frame updates.
    if (m_ParticleSystem) m_Particles.reserve(size_t(m_ParticleSystem->maxParticles()));
}

void StarParticles::onLateUpdate() {
    if (!m_ParticleSystem) return;
    const int count = m_ParticleSystem->getParticles(m_Particles);
    constexpr float DEGREES = 180.0f / 3.14159265358979f;
    for (int i = 0; i < count; ++i) {
        platform::render::Particle& particle = m_Particles[size_t(i)];
        // With x passed first, the angle is measured from +Y towards +X: (0, 1) gives 0 degrees
        // and (1, 0) gives 90.
        particle.rotation = std::atan2(particle.position.x, particle.position.y) * DEGREES;
    }
    m_ParticleSystem->setParticles(m_Particles, count);
}

}  // namespace kvo::zeph
