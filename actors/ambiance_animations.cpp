#include "actors/ambiance_animations.hpp"

#include "platform/anim/animator.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/math/random_generator.hpp"

namespace kvo::zeph {

AmbianceAnimations::AmbianceAnimations() : velmo::VBehaviour(platform::Hooks::Update) {}

void AmbianceAnimations::PlayRandomAnimation() {
    const float now = platform::Time::time();
    if (now <= m_AnimationEnd || animations.empty()) return;
    int index = 0;
    if (animations.size() > 1) {
        // A draw over the others, shifted past the last one.
        index = platform::random().range(0, int(animations.size()) - (m_LastIndex >= 0 ? 1 : 0));
        if (m_LastIndex >= 0 && index >= m_LastIndex) ++index;
    }
    m_LastIndex = index;
    const Entry& entry = animations[size_t(index)];
    if (platform::anim::Animator* live = animator.get()) live->play(entry.StateName);
    if (entry.OnStart) entry.OnStart();
    m_AnimationEnd = now + entry.RunTime;
    m_NextAnimation = m_AnimationEnd + platform::random().range(minWait, maxWait);
}

void AmbianceAnimations::onStart() {
    m_NextAnimation = platform::Time::time() + platform::random().range(minWait, maxWait);
}

void AmbianceAnimations::onUpdate() {
    if (m_NextAnimation >= 0.0f && platform::Time::time() >= m_NextAnimation) PlayRandomAnimation();
}

}  // namespace kvo::zeph
