#pragma once
// Plays random ambient states of an animator: each entry has a state name, a run time and an
// on-start callback; after an animation has run, the next one starts after a random wait.
#include <functional>
#include <string>
#include <vector>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"

namespace platform::anim {
class Animator;
}

namespace kvo::zeph {

class AmbianceAnimations : public velmo::VBehaviour {
public:
    struct Entry {
        std::string StateName;
        float RunTime = 1.0f;
        std::function<void()> OnStart;
    };

    AmbianceAnimations();

    platform::Ref<platform::anim::Animator> animator;
    std::vector<Entry> animations;
    float minWait = 2.0f;
    float maxWait = 5.0f;

    // Nothing while the previous animation still runs; otherwise a random entry (another one than
    // the last when there are several): its state plays, its on-start runs, and the next automatic
    // animation comes after its run time plus a random wait.
    void PlayRandomAnimation();

    // The entry last played, -1 before the first.
    int LastIndex() const { return m_LastIndex; }

protected:
    // The first automatic animation comes after a random wait.
    void onStart() override;
    void onUpdate() override;

private:
    int m_LastIndex = -1;
    float m_AnimationEnd = -1.0f;
    float m_NextAnimation = -1.0f;
};

}  // namespace kvo::zeph
