/*
 * Forwards play, speed and stop to the particle system; completion is reported only after Stop.
 */
#include "effects/gold_pillar_particle_effect.hpp"

#include "platform/core/object.hpp"

namespace kvo::zeph {

void GoldPillarParticleEffect::Play() {
    if (m_ParticleSystem) m_ParticleSystem->play();
}

void GoldPillarParticleEffect::SetSpeed(float speed) {
    if (m_ParticleSystem) m_ParticleSystem->setSimulationSpeed(speed);
}

void GoldPillarParticleEffect::Stop() {
    if (m_ParticleSystem) m_ParticleSystem->stop();
    // Scheduled even without a particle system, so listeners of OnComplete are still told.
    CallAfter("GoldPillarParticleEffect Complete Delay", COMPLETE_DELAY, [this] { OnComplete.raise(); });
}

}  // namespace kvo::zeph
