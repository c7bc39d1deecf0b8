/*
 * Shows the burst for a fixed time while it is turned to the camera, then hides it, ends the
 * facing and raises OnComplete.
 */
#include "effects/ground_hit_effect.hpp"

#include "platform/core/object.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

void GroundHitEffect::onEnable() {
    TakeCamera();
    if (m_Burst) m_Burst->setActive(false);
}

void GroundHitEffect::Face() {
    if (!m_GameCamera || !m_Burst) return;
    m_Burst->transform().lookAt(m_GameCamera->object().transform().position());
}

void GroundHitEffect::Play() {
    StartFacing("GroundHitEffect");
    if (m_Burst) m_Burst->setActive(true);
    platform::tween::Sequence sequence = NewSequence();
    // The interval must come before the callback, which would otherwise run at the start and hide
    // the burst at once.
    sequence.appendInterval(DURATION);
    sequence.appendCallback([this] {
        if (m_Burst) m_Burst->setActive(false);
        StopFacing();
        OnComplete.raise();
    });
    DeltaTimeManager::RegisterSequence(sequence);
}

}  // namespace kvo::zeph
