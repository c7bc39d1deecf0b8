/*
 * Drives an animator from two time marks: animationEnd blocks a new start while an entry runs, and
 * nextAnimation tells the update when to start one. onStart sets the first mark for the update and
 * each play sets both, so the cycle keeps itself going. A direct call to PlayRandomAnimation
 * therefore moves the automatic schedule too.
 */
#include "actors/ambiance_animations.hpp"

#include "platform/anim/animator.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/math/random_generator.hpp"

namespace kvo::zeph {

AmbianceAnimations::AmbianceAnimations() : velmo::VBehaviour(platform::Hooks::Update) {}

float AmbianceAnimations::RandomWait() const {
    return platform::random().range(minMaxTimeBetweenAnimations.x, minMaxTimeBetweenAnimations.y);
}

void AmbianceAnimations::PlayRandomAnimation() {
    const float now = platform::Time::time();
    // With an empty list the marks stay as they are, so a due update tries again each frame.
    if (now <= animationEnd || animations.empty()) return;
    const int count = int(animations.size());
    // A repeat is moved on by 1 to count - 1 places, which cannot lead back to itself: with 4
    // entries, a repeated 2 becomes 3, 0 or 1.
    int index = platform::random().range(0, count);
    // Never the same entry twice in a row.
    if (count > 1 && index == lastAnimation) index = (index + platform::random().range(1, count)) % count;
    lastAnimation = index;
    const AmbianceAnimation& entry = animations[size_t(index)];
    if (platform::anim::Animator* live = animator.get()) live->play(entry.stateName);
    if (entry.onStart) entry.onStart();
    animationEnd = now + entry.runtime;
    nextAnimation = now + entry.runtime + RandomWait();
}

void AmbianceAnimations::onStart() {
    nextAnimation = platform::Time::time() + RandomWait();
}

void AmbianceAnimations::onUpdate() {
    // A negative mark means that nothing has been scheduled yet.
    if (nextAnimation >= 0.0f && platform::Time::time() >= nextAnimation) PlayRandomAnimation();
}

}  // namespace kvo::zeph
