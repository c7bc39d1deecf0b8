/*
 * Animates the scale of one transform: growing in, pulsing and shrinking away. All animations
 * share m_VoidSequence, and NewSequence ends the previous one, so starting one cuts off another.
 * Dismissal finishes by clearing the animation listeners and raising OnComplete.
 */
#include "effects/minion_spawner_effect.hpp"

#include "platform/core/object.hpp"

#include "platform/tween/transform_tweens.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

platform::tween::Sequence MinionSpawnerEffect::NewSequence() {
    KillSequence();
    m_VoidSequence = platform::tween::sequence();
    m_VoidSequence.target(this);
    return m_VoidSequence;
}

// The handle is reset even when inactive, so it never refers to a finished sequence.
void MinionSpawnerEffect::KillSequence() {
    if (m_VoidSequence.isActive()) DeltaTimeManager::DisposeSequence(m_VoidSequence);
    m_VoidSequence = {};
}

void MinionSpawnerEffect::Play() {
    if (m_TheVoid) m_TheVoid->setLocalScale(platform::Vec3(0.0f));
    platform::tween::Sequence sequence = NewSequence();
    sequence.append(platform::tween::localScale(m_TheVoid.get(), Scale, ANIM_IN_OUT_TIME));
    sequence.appendCallback([this] { OnAnimateInComplete.raise(this); });
    DeltaTimeManager::RegisterSequence(sequence);
}

// Half the duration goes to the relative size and half back: 1.2 over 0.5 s takes 0.25 s each way.
// It starts from the current scale, so a pulse may interrupt another without a jump.
void MinionSpawnerEffect::Pulse(float relativeScale, float duration) {
    platform::tween::Sequence sequence = NewSequence();
    sequence.append(platform::tween::localScale(m_TheVoid.get(), relativeScale * Scale, duration / 2.0f));
    sequence.append(platform::tween::localScale(m_TheVoid.get(), Scale, duration / 2.0f));
    DeltaTimeManager::RegisterSequence(sequence);
}

void MinionSpawnerEffect::SpawningPulse(float duration) {
    Pulse(PULSE_RELATIVE_SCALE_GROWTH, duration);
}

void MinionSpawnerEffect::DamagedPulse(float duration) {
    Pulse(PULSE_RELATIVE_SCALE_SHRINK, duration);
}

void MinionSpawnerEffect::Dismiss() {
    // Snaps to full size first, so the shrink looks the same even when it interrupts a pulse.
    if (m_TheVoid) m_TheVoid->setLocalScale(platform::Vec3(Scale));
    platform::tween::Sequence sequence = NewSequence();
    sequence.append(platform::tween::localScale(m_TheVoid.get(), 0.0f, ANIM_IN_OUT_TIME));
    sequence.appendCallback([this] {
        // Has to come before the clean-up, which clears this event's listeners.
        OnAnimateOutComplete.raise(this);
        CleanUpAndComplete();
    });
    DeltaTimeManager::RegisterSequence(sequence);
}

// Skips the shrink and does not raise OnAnimateOutComplete; only OnComplete is raised.
void MinionSpawnerEffect::DismissImediate() {
    KillSequence();
    CleanUpAndComplete();
}

void MinionSpawnerEffect::CleanUpAndComplete() {
    OnAnimateInComplete.clear();
    OnAnimateOutComplete.clear();
    OnComplete.raise();
}

// Ends the sequence first because its callbacks capture this object; OnComplete is not raised
// here.
void MinionSpawnerEffect::DisposeSelf() {
    KillSequence();
    OnAnimateInComplete.clear();
    OnAnimateOutComplete.clear();
    AbstractEffect::DisposeSelf();
}

}  // namespace kvo::zeph
