#pragma once
// Plays random ambient states of an animator on the engine's scaled time: each entry has a state
// name, a run time and an on-start callback; after an animation has run, the next one starts
// after a random wait between the minimum and the maximum.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"

namespace platform::anim {
class Animator;
}

namespace kvo::zeph {

struct AmbianceAnimation {
    std::string stateName;
    float runtime = 1.0f;
    std::function<void()> onStart;
};

class AmbianceAnimations : public velmo::VBehaviour {
public:
    AmbianceAnimations();

    // x the minimum, y the maximum seconds between animations.
    platform::Vec2 minMaxTimeBetweenAnimations{2.0f, 5.0f};
    platform::Ref<platform::anim::Animator> animator;
    std::vector<AmbianceAnimation> animations;
    float animationEnd = -1.0f;
    float nextAnimation = -1.0f;
    // The entry last played, -1 before the first.
    int32_t lastAnimation = -1;

    // Nothing while the previous animation still runs; otherwise a random entry (another one than
    // the last when there are several): its state plays, its on-start runs, and the next automatic
    // animation comes after its run time plus a random wait.
    void PlayRandomAnimation();

protected:
    // The first automatic animation comes after a random wait.
    void onStart() override;
    void onUpdate() override;

private:
    float RandomWait() const;
};

}  // namespace kvo::zeph
