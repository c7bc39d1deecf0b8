#include "platform/anim/animator_control.hpp"

#include "platform/anim/animator.hpp"

namespace platform::anim {

void AnimatorControl::fireEvent(Animator& animator, const AnimationEvent& event) {
    AnimationEvent e = event;
    e.animator = &animator;
    animator.dispatch(e);
}

void AnimatorControl::fireEvent(Animator& animator, const std::string& name) {
    AnimationEvent e;
    e.name = name;
    if (animator.layerCount() > 0) e.state = animator.currentState(0).name;
    fireEvent(animator, e);
}

void AnimatorControl::skipToEnd(Animator& animator, int layer) {
    animator.skipToEnd(layer);
}

const std::vector<AnimatorLogEntry>& AnimatorControl::log() {
    return system().log_;
}

void AnimatorControl::clearLog() {
    system().log_.clear();
}

}  // namespace platform::anim
