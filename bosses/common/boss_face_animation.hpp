#pragma once
// The boss model's face: the face animator's triggers. A face change replaces one still pending
// from the same run-clock tick.
#include <string>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"

namespace platform::anim {
class Animator;
}

namespace kvo::zeph {

class BossFaceAnimation : public velmo::VBehaviour {
public:
    platform::anim::Animator* FaceAnimator() const { return m_FaceAnimator.get(); }
    const std::string& PendingTrigger() const { return m_PendingTrigger; }

    // Keeps the animator of the node tagged "Boss_Face" and follows the run clock.
    void InitAnimator(platform::anim::Animator* animator);
    void ChangeFace(const std::string& trigger);
    // One run-clock tick: the pending trigger is cleared.
    void AnimationUpdate(float deltaTime);

    void onEnable() override { RegisterAnimatorUpdate(); }
    void onDisable() override { DisposeAnimatorUpdate(); }

protected:
    void DisposeSelf() override;

private:
    void RegisterAnimatorUpdate();
    void DisposeAnimatorUpdate();

    platform::Ref<platform::anim::Animator> m_FaceAnimator;
    std::string m_PendingTrigger;
    bool m_IsRegistered = false;
};

}  // namespace kvo::zeph
