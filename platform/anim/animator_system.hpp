#pragma once
// Advances the enabled animators in creation order in phase 6, and keeps the animator log.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/engine_system.hpp"

namespace platform::anim {

class Animator;

enum class AnimatorLogKind { StateChange, Event };

struct AnimatorLogEntry {
    int64_t frame = 0;
    AnimatorLogKind kind = AnimatorLogKind::StateChange;
    std::string object;  // path of the animator's object
    int layer = 0;
    std::string from;   // state changes: the state left
    std::string state;  // the state entered, or the state an event fired in
    std::string event;  // events: the name
};

class AnimatorSystem : public EngineSystem {
public:
    void onPhase(Phase phase) override;
    PhaseSet phases() const override { return phaseSet(Phase::Animators); }
    // Animators still enabled (the scene's are destroyed first) go back to their defaults.
    void onApplicationRestart() override;

    const std::vector<Animator*>& animators() const { return animators_; }

private:
    friend class Animator;
    friend class AnimatorControl;
    void add(Animator& a);
    void remove(Animator& a);
    void record(AnimatorLogEntry entry) { log_.push_back(std::move(entry)); }

    std::vector<Animator*> animators_;  // by creation id
    std::vector<Animator*> batch_;      // the pass's copy, reused so a frame allocates nothing
    std::vector<AnimatorLogEntry> log_;
};

AnimatorSystem& system();
// Null when no engine or no animator system exists.
AnimatorSystem* findSystem();

}  // namespace platform::anim
