#pragma once
// The actor's animator, held with the run's time scaling, with parameter calls that reach the
// animator only for parameters it has.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/ref.hpp"
#include "run/modules/abstract_module.hpp"

namespace platform::anim {
class Animator;
}

namespace kvo::zeph {

class AnimationModule : public AbstractModule {
public:
    ModuleSlot Slot() const override { return ModuleSlot::ANIMATION; }
    static constexpr float ANIMATION_SPEED_DEFAULT = 1.0f;

    ~AnimationModule() override;

    // Unregisters a previous animator from the time scaling, then registers this one.
    void InitAnimator(platform::anim::Animator* animator);
    platform::anim::Animator* Animator() const { return m_Animator.get(); }

    void ResetAnimator();
    void SetAnimationSpeed(float speed);
    void ResetAnimationSpeed() { SetAnimationSpeed(ANIMATION_SPEED_DEFAULT); }
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);

protected:
    void DisposeSelf() override;

private:
    bool HasParameter(int hash) const;
    void ReleaseAnimator();

    platform::Ref<platform::anim::Animator> m_Animator;
    std::vector<int32_t> m_AnimationParameters;
};

}  // namespace kvo::zeph
