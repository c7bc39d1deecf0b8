#pragma once
// Higher modules plug into the frame loop as systems with phase callbacks.
#include <cstdint>

namespace platform {

enum class Phase {
    FrameBegin,     // 0: input flags cleared, audio advanced (unscaled)
    Poll,           // 1: before the dispatcher drains (HTTP)
    Input,          // 2: injected input applied
    FixedTweens,    // 3: inside each fixed step, after the fixed hooks
    FixedContacts,  // 3: inside each fixed step, the trigger pass
    Tweens,         // 5
    Animators,      // 6
    Particles,      // 6, after the animators
    LateTweens,     // 7, after the late hooks
    Layout,         // 8.2
    Render,         // 8.3
};
inline constexpr int kPhaseCount = int(Phase::Render) + 1;

// A set of phases, one bit each.
using PhaseSet = std::uint32_t;
constexpr PhaseSet phaseBit(Phase p) {
    return PhaseSet(1) << unsigned(p);
}
template <typename... P>
constexpr PhaseSet phaseSet(P... p) {
    return (phaseBit(p) | ... | 0u);
}
inline constexpr PhaseSet kAllPhases = (PhaseSet(1) << kPhaseCount) - 1;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void onPhase(Phase) {}
    // The phases onPhase is called for, read once when the system is added.
    virtual PhaseSet phases() const { return kAllPhases; }
    // In-app restart: drop run state, keep what a device would keep.
    virtual void onApplicationRestart() {}
    // Systems whose restart must wait until the worker jobs have drained (the services).
    virtual bool restartsAfterWorkers() const { return false; }
};

}  // namespace platform
