/*
 * Records the parameter hashes of the animator it is given and checks each trigger or bool call
 * against them, so an unknown name is silently ignored. InitAnimator has to run first; without an
 * animator the calls do nothing. While held, the animator is registered with DeltaTimeManager, and
 * replacement or disposal takes it out again.
 */
#include "run/modules/animation_module.hpp"

#include <algorithm>

#include "platform/anim/animator.hpp"
#include "platform/anim/animator_controller.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

AnimationModule::~AnimationModule() = default;

void AnimationModule::ReleaseAnimator() {
    if (m_Animator) DeltaTimeManager::DisposeAnimator(m_Animator);
    m_Animator.reset();
}

void AnimationModule::InitAnimator(platform::anim::Animator* animator) {
    // Has to come before the assignment, which drops the only reference through which the previous
    // animator can be unregistered.
    ReleaseAnimator();
    m_Animator = animator;
    // Cleared ahead of the null return, so a module left without an animator keeps no hashes of
    // the previous one.
    m_AnimationParameters.clear();
    if (!animator) return;
    DeltaTimeManager::RegisterAnimator(m_Animator);
    for (const platform::anim::Parameter& parameter : animator->parameters())
        m_AnimationParameters.push_back(parameter.hash);
}

bool AnimationModule::HasParameter(int hash) const {
    return std::find(m_AnimationParameters.begin(), m_AnimationParameters.end(), hash) !=
           m_AnimationParameters.end();
}

void AnimationModule::ResetAnimator() {
    if (m_Animator) m_Animator->rebind();
}

void AnimationModule::SetAnimationSpeed(float speed) {
    if (m_Animator) m_Animator->setSpeed(speed);
}

void AnimationModule::SetTrigger(std::string_view name) {
    const int hash = platform::anim::Animator::stringToHash(name);
    if (m_Animator && HasParameter(hash)) m_Animator->setTrigger(hash);
}

void AnimationModule::ResetTrigger(std::string_view name) {
    const int hash = platform::anim::Animator::stringToHash(name);
    if (m_Animator && HasParameter(hash)) m_Animator->resetTrigger(hash);
}

void AnimationModule::SetBool(std::string_view name, bool value) {
    const int hash = platform::anim::Animator::stringToHash(name);
    if (m_Animator && HasParameter(hash)) m_Animator->setBool(hash, value);
}

void AnimationModule::DisposeSelf() {
    m_AnimationParameters.clear();
    // Gives the storage back too, whereas InitAnimator keeps it to refill.
    m_AnimationParameters.shrink_to_fit();
    ReleaseAnimator();
    AbstractModule::DisposeSelf();
}

}  // namespace kvo::zeph
