/*
 * Sets the weight of layer 1 as an animator state is entered or left, whichever layer the state
 * itself is on. The two hooks wrap these methods for the animator to call.
 */
#include "actors/upper_body_behaviour.hpp"

#include "platform/anim/animator.hpp"

namespace kvo::zeph {

void UpperBodyBehaviour::OnStateEnter(platform::anim::Animator& animator, int) const {
    if (m_EnableOnStateEnter) animator.setLayerWeight(UPPER_BODY_LAYER, ENTER_LAYER_WEIGHT);
}

void UpperBodyBehaviour::OnStateExit(platform::anim::Animator& animator, int) const {
    if (m_EnableOnStateExit) animator.setLayerWeight(UPPER_BODY_LAYER, EXIT_LAYER_WEIGHT);
}

platform::anim::StateHook UpperBodyBehaviour::EnterHook() const {
    // The hook owns a copy, so it may outlive this object, and later changes to the flags do not
    // reach it.
    UpperBodyBehaviour self = *this;
    return [self](platform::anim::Animator& animator, int layer) { self.OnStateEnter(animator, layer); };
}

platform::anim::StateHook UpperBodyBehaviour::ExitHook() const {
    UpperBodyBehaviour self = *this;
    return [self](platform::anim::Animator& animator, int layer) { self.OnStateExit(animator, layer); };
}

}  // namespace kvo::zeph
