#pragma once
// An animator state behaviour that fades the upper-body layer: entering its state lowers layer
// 1, leaving it raises it again, each when enabled on the state.
#include "platform/anim/animator_controller.hpp"

namespace kvo::zeph {

class UpperBodyBehaviour {
public:
    static constexpr float ENTER_LAYER_WEIGHT = 0.05f;
    static constexpr float EXIT_LAYER_WEIGHT = 1.0f;
    static constexpr int UPPER_BODY_LAYER = 1;

    bool m_EnableOnStateEnter = false;
    bool m_EnableOnStateExit = false;

    void OnStateEnter(platform::anim::Animator& animator, int layer) const;
    void OnStateExit(platform::anim::Animator& animator, int layer) const;

    // The hooks of a state that carries this behaviour.
    platform::anim::StateHook EnterHook() const;
    platform::anim::StateHook ExitHook() const;
};

}  // namespace kvo::zeph
