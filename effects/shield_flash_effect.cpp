/*
 * Plays a particle system for its own duration, then stops it and raises OnComplete through the
 * delayed call of ParticleBurstEffect.
 */
#include "effects/shield_flash_effect.hpp"

#include "platform/core/object.hpp"

namespace kvo::zeph {

void ShieldFlashEffect::onEnable() {
    if (m_ShieldFlashParticleSystem) m_ShieldFlashParticleSystem->stop();
}

void ShieldFlashEffect::Play() {
    if (m_VisualRoot) m_VisualRoot->setLocalPosition(platform::Vec3(0.0f, EFFECT_HEIGHT_ADJUSTMENT, 0.0f));
    if (!m_ShieldFlashParticleSystem) return;
    m_ShieldFlashParticleSystem->play();
    // CallAfter disposes a pending handle first, so playing again restarts the wait and the
    // earlier call does not complete the effect.
    CallAfter("ShieldFlashEffect", m_ShieldFlashParticleSystem->duration(), [this] {
        if (m_ShieldFlashParticleSystem) m_ShieldFlashParticleSystem->stop();
        OnComplete.raise();
    });
}

void ShieldFlashEffect::DisposeSelf() {
    if (m_ShieldFlashParticleSystem) m_ShieldFlashParticleSystem->stop();
    ParticleBurstEffect::DisposeSelf();
}

}  // namespace kvo::zeph
