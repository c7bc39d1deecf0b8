#pragma once
// Test access to animators: fire an event directly, skip a layer to the end of its state, read the log.
#include <string>
#include <vector>

#include "platform/anim/animation_event.hpp"
#include "platform/anim/animator_system.hpp"

namespace platform::anim {

class AnimatorControl {
public:
    // Delivers to the enabled components of the animator's object, as a timed event would.
    static void fireEvent(Animator& animator, const AnimationEvent& event);
    static void fireEvent(Animator& animator, const std::string& name);
    // Runs the layer's current state to its end (the end of the current pass for a loop), firing the
    // events on the way; transitions follow at the next update.
    static void skipToEnd(Animator& animator, int layer = 0);
    static const std::vector<AnimatorLogEntry>& log();
    static void clearLog();
};

}  // namespace platform::anim
