/*
 * Passes face triggers to the animator and remembers the last one until the next run-clock tick,
 * so a second change within a tick first resets the trigger before it. Enabling and disabling
 * attach and detach the clock, guarded by one flag.
 */
#include "bosses/common/boss_face_animation.hpp"

#include "platform/anim/animator.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

void BossFaceAnimation::InitAnimator(platform::anim::Animator* animator) {
    m_FaceAnimator = animator;
    RegisterAnimatorUpdate();
}

void BossFaceAnimation::ChangeFace(const std::string& trigger) {
    platform::anim::Animator* animator = m_FaceAnimator.get();
    if (!animator) return;
    if (!m_PendingTrigger.empty()) animator->resetTrigger(m_PendingTrigger);
    animator->setTrigger(trigger);
    m_PendingTrigger = trigger;
}

void BossFaceAnimation::AnimationUpdate(float deltaTime) {
    (void)deltaTime;
    m_PendingTrigger.clear();
}

void BossFaceAnimation::RegisterAnimatorUpdate() {
    // Enabling may come before InitAnimator; without an animator nothing is attached and the flag
    // stays false, so the call from InitAnimator can still do it.
    if (m_IsRegistered || !m_FaceAnimator) return;
    std::shared_ptr<GameTimer> timer = GameTimer::Instance();
    if (!timer) return;
    DeltaTimeManager::RegisterAnimator(m_FaceAnimator);
    timer->OnDeltaTime.add(this, &BossFaceAnimation::AnimationUpdate);
    m_IsRegistered = true;
}

void BossFaceAnimation::DisposeAnimatorUpdate() {
    if (!m_IsRegistered) return;
    m_IsRegistered = false;
    DeltaTimeManager::DisposeAnimator(m_FaceAnimator);
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
        timer->OnDeltaTime.remove(this, &BossFaceAnimation::AnimationUpdate);
}

void BossFaceAnimation::DisposeSelf() {
    DisposeAnimatorUpdate();
    // Dropped after the detach above, which still passes the animator on.
    m_FaceAnimator = nullptr;
    VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
