/*
 * Drives a ground marker that grows and fades in until a threshold, then blinks until its duration
 * ends. The parameters must be set before Play, which starts a sequence that writes m_Alpha;
 * UpdateEffect turns that alpha and the blink state into the sprite's colour each step. The
 * sequence, not the elapsed time, raises OnComplete.
 */
#include "effects/minion_telegraph_target_effect.hpp"

#include "effects/telegraph_blink.hpp"
#include "platform/core/object.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

void MinionTelegraphTargetEffect::onEnable() {
    if (m_Target) {
        m_Target->object().transform().setLocalScale(platform::Vec3(SCALE_START));
        m_Target->setColor(platform::Color::white.withAlpha(0.0f));
        m_Target->setEnabled(false);
    }
    m_Alpha = 0.0f;
    m_ElapsedDeltaTime = 0.0f;
    m_IsBlinkOn = true;
    m_WasPlayCalled = false;
}

void MinionTelegraphTargetEffect::onDisable() {
    Stop();
}

void MinionTelegraphTargetEffect::InitTelegraphTargetEffectParameters(float duration,
                                                                      float relativeBlinkTimingThreshold) {
    m_Duration = duration;
    m_RelativeBlinkTimingThreshold = TelegraphBlink::ClampThreshold(relativeBlinkTimingThreshold);
}

void MinionTelegraphTargetEffect::Play() {
    // A duration of 0 or less leaves m_WasPlayCalled false, so UpdateEffect stays idle too.
    if (!TelegraphBlink::CheckDuration(m_Duration)) return;
    m_WasPlayCalled = true;
    // With a duration of 2 and a relative threshold of 0.75, blinking starts after 1.5 seconds and
    // toggles about every 0.05.
    m_BlinkThreshold = m_Duration * m_RelativeBlinkTimingThreshold;
    m_BlinkInterval = m_NextBlink = m_Duration * TelegraphBlink::BLINK_TIME_RELATIVE_INTERVAL;
    if (m_Target) m_Target->setEnabled(true);
    m_PlaySequence = TelegraphBlink::Build(this, m_Target.get(), m_Alpha, m_BlinkThreshold, SCALE_END,
                                           m_Duration, [this] { OnComplete.raise(); });
}

void MinionTelegraphTargetEffect::UpdateEffect(float deltaTime) {
    if (!m_WasPlayCalled) return;
    m_ElapsedDeltaTime += deltaTime;
    if (m_ElapsedDeltaTime > m_BlinkThreshold)
        TelegraphBlink::StepBlink(deltaTime, m_BlinkInterval, m_NextBlink, m_IsBlinkOn);
    TelegraphBlink::ApplyColor(m_Target.get(), m_Alpha, m_IsBlinkOn);
}

// Disposing the sequence also drops its pending completion callback, which captures this.
void MinionTelegraphTargetEffect::Stop() {
    if (m_PlaySequence.isActive()) DeltaTimeManager::DisposeSequence(m_PlaySequence);
    m_PlaySequence = {};
}

void MinionTelegraphTargetEffect::DisposeSelf() {
    Stop();
    AbstractEffect::DisposeSelf();
}

}  // namespace kvo::zeph
