/*
 * Copies the live particles out on each recentring, adds the offset to their positions and writes
 * them back; the handler is subscribed only while enabled.
 */
#include "effects/environment_particles_helper.hpp"

#include <vector>

#include "actors/environment_reset_data.hpp"
#include "platform/core/object.hpp"
#include "run/environment/environment.hpp"

namespace kvo::zeph {

void EnvironmentParticlesHelper::onCreate() {
    // A reference assigned beforehand is kept; only an empty one is filled from the same object.
    if (!particleSystem) particleSystem = object().get<platform::render::ParticleSystem>();
}

void EnvironmentParticlesHelper::onEnable() {
    Environment::OnEnvironmentRecentered.add(this, &EnvironmentParticlesHelper::HandleRecentered);
}

void EnvironmentParticlesHelper::onDisable() {
    Environment::OnEnvironmentRecentered.remove(this, &EnvironmentParticlesHelper::HandleRecentered);
}

void EnvironmentParticlesHelper::HandleRecentered(const EnvironmentResetData& data) {
    if (!particleSystem) return;
    std::vector<platform::render::Particle> particles;
    const int count = particleSystem->getParticles(particles);
    for (int i = 0; i < count; ++i) particles[size_t(i)].position += data.Offset;
    // The loop changed a local copy, so the move takes effect only through this write.
    particleSystem->setParticles(particles, count);
}

}  // namespace kvo::zeph
