#pragma once
// The portal minions come out of: it grows to its scale, pulses while spawning or hurt, and
// shrinks away when dismissed.
#include "effects/abstract_effect.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class MinionSpawnerEffect : public AbstractEffect {
public:
    static constexpr float ANIM_IN_OUT_TIME = 1.0f;
    static constexpr float PULSE_RELATIVE_SCALE_GROWTH = 1.33f;
    static constexpr float PULSE_RELATIVE_SCALE_SHRINK = 0.8f;

    platform::Event<MinionSpawnerEffect*> OnAnimateInComplete;
    platform::Event<MinionSpawnerEffect*> OnAnimateOutComplete;

    platform::Ref<platform::Transform> m_TheVoid;
    // Set by the spawner before the effect plays.
    float Scale = 1.0f;

    void Play() override;
    void SpawningPulse(float duration);
    void DamagedPulse(float duration);
    void Dismiss();
    void DismissImediate();
    void CleanUpAndComplete();

protected:
    void DisposeSelf() override;

private:
    void KillSequence();
    void Pulse(float relativeScale, float duration);
    platform::tween::Sequence NewSequence();

    platform::tween::Sequence m_VoidSequence;
};

}  // namespace kvo::zeph
