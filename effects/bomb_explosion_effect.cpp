/*
 * Starts the explosion's particles and has CallAfter raise OnComplete once their duration has
 * passed; disposal stops the particles before the base class cleans up.
 */
#include "effects/bomb_explosion_effect.hpp"

#include "platform/core/object.hpp"

namespace kvo::zeph {

void BombExplosionEffect::Play() {
    if (!m_ExplosionParticleSystem) return;
    m_ExplosionParticleSystem->play();
    CallAfter("Bomb Explosion Effect", m_ExplosionParticleSystem->duration(), [this] { OnComplete.raise(); });
}

void BombExplosionEffect::DisposeSelf() {
    if (m_ExplosionParticleSystem) m_ExplosionParticleSystem->stop();
    ParticleBurstEffect::DisposeSelf();
}

}  // namespace kvo::zeph
