#pragma once
// A world's attack animations on its boss body controller: each attack is a chain of states, the
// first entered from any state by its trigger, each next one by its trigger or at the end of the
// one before; the last returns to running.
#include <set>
#include <string>
#include <vector>

#include "platform/anim/animator_controller.hpp"
#include "platform/anim/timing_table.hpp"

namespace platform::anim {
class AnimatorControllerBuilder;
}

namespace kvo::zeph {

class BossAttackClips {
public:
    BossAttackClips() = delete;

    struct Clip {
        std::string State;
        float Length = 0.0f;
        platform::anim::Loop Loop = platform::anim::Loop::No;
        // Events at normalised times, in time order.
        std::vector<platform::anim::TimedEvent> Events;
        // The trigger that enters the state; empty: the previous state's end.
        std::string EnterTrigger;
    };
    using Attack = std::vector<Clip>;

    // Declares each trigger the builder does not have yet (`declared`) once and adds every attack's
    // states and transitions. An attack whose
    // first clip has no trigger, or a looping clip followed by one without, throws
    // std::invalid_argument naming the state.
    static void Add(platform::anim::AnimatorControllerBuilder& builder, const std::vector<Attack>& attacks,
                    std::set<std::string> declared = {});
};

}  // namespace kvo::zeph
