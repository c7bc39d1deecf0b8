/*
 * Drives a ground marker through a spin and then a blink. InitTelegraphTargetEffectParameters
 * stores the timing, Play turns it into seconds, subscribes to the run timer and builds the
 * sequence, and HandleDeltaTime advances spin or blink on each tick. The sequence's end callback
 * unsubscribes and raises OnComplete, while Stop cuts everything short on disable or disposal.
 */
#include "effects/boss_telegraph_target_effect.hpp"

#include "effects/telegraph_blink.hpp"
#include "platform/core/object.hpp"
#include "platform/math/rotation.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

void BossTelegraphTargetEffect::onEnable() {
    if (m_Target) {
        platform::Transform& t = m_Target->object().transform();
        t.setLocalScale(platform::Vec3(SCALE_START));
        t.setLocalEulerAngles(INITIAL_ROTATION);
        m_Target->setColor(platform::Color::white.withAlpha(0.0f));
        m_Target->setEnabled(false);
    }
    // Only progress is reset; duration and threshold survive, so parameters may be set before or
    // after enabling, as long as Play comes later.
    m_Alpha = 0.0f;
    m_ElapsedDeltaTime = 0.0f;
    m_IsBlinkOn = true;
    m_IsRotationFinalized = false;
}

void BossTelegraphTargetEffect::onDisable() {
    Stop();
}

void BossTelegraphTargetEffect::InitTelegraphTargetEffectParameters(float duration,
                                                                    float relativeBlinkTimingThreshold) {
    m_Duration = duration;
    m_RelativeBlinkTimingThreshold = TelegraphBlink::ClampThreshold(relativeBlinkTimingThreshold);
}

void BossTelegraphTargetEffect::Play() {
    if (!TelegraphBlink::CheckDuration(m_Duration)) return;
    m_BlinkInterval = m_NextBlink = m_Duration * TelegraphBlink::BLINK_TIME_RELATIVE_INTERVAL;
    // With a duration of 2 and a relative threshold of 0.75 the spin lasts 1.5 seconds at 240
    // degrees per second.
    m_BlinkThreshold = m_Duration * m_RelativeBlinkTimingThreshold;
    // A threshold of 0 ends the spin on the first step.
    m_RotationSpeed = m_BlinkThreshold > 0.0f ? TARGET_ROTATION / m_BlinkThreshold : 0.0f;
    if (auto timer = GameTimer::Instance())
        timer->OnDeltaTime.add(this, &BossTelegraphTargetEffect::HandleDeltaTime);
    if (m_Target) m_Target->setEnabled(true);
    m_PlaySequence =
        TelegraphBlink::Build(this, m_Target.get(), m_Alpha, m_BlinkThreshold, SCALE_END, m_Duration, [this] {
            if (auto timer = GameTimer::Instance())
                timer->OnDeltaTime.remove(this, &BossTelegraphTargetEffect::HandleDeltaTime);
            OnComplete.raise();
        });
}

void BossTelegraphTargetEffect::HandleDeltaTime(float deltaTime) {
    const float before = m_ElapsedDeltaTime;
    m_ElapsedDeltaTime += deltaTime;
    platform::Transform* target = m_Target ? &m_Target->object().transform() : nullptr;
    if (!m_IsRotationFinalized) {
        // The step that crosses the threshold turns only for the time left, so the spin ends on
        // one full turn: at 1.4 of 1.5 seconds, a step of 0.2 counts as 0.1.
        const float turning = m_ElapsedDeltaTime <= m_BlinkThreshold ? deltaTime : m_BlinkThreshold - before;
        // The sprite is tilted to lie flat, so it has to turn about the world's vertical axis and
        // not its own.
        if (target)
            target->rotate(platform::Vec3(0.0f, m_RotationSpeed * turning, 0.0f), platform::Space::World);
        // A step landing exactly on the threshold does not finish the spin; the next one turns by
        // zero and does. Blinking starts on the step after that.
        if (m_ElapsedDeltaTime > m_BlinkThreshold) {
            m_IsRotationFinalized = true;
            OnRotationComplete.raise(this);
        }
    } else {
        TelegraphBlink::StepBlink(deltaTime, m_BlinkInterval, m_NextBlink, m_IsBlinkOn);
    }
    TelegraphBlink::ApplyColor(m_Target.get(), m_Alpha, m_IsBlinkOn);
}

void BossTelegraphTargetEffect::Stop() {
    if (auto timer = GameTimer::Instance())
        timer->OnDeltaTime.remove(this, &BossTelegraphTargetEffect::HandleDeltaTime);
    if (m_PlaySequence.isActive()) DeltaTimeManager::DisposeSequence(m_PlaySequence);
    // Dropping the handle lets Stop run again, as it does when disposal follows a disable.
    m_PlaySequence = {};
}

void BossTelegraphTargetEffect::DisposeSelf() {
    Stop();
    OnRotationComplete.clear();
    AbstractEffect::DisposeSelf();
}

}  // namespace kvo::zeph
