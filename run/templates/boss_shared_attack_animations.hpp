#pragma once
// The body states of the attacks every boss shares, the summon and the throw: an intro that
// opens the telegraph loop, the loop until the attack trigger, and a finish that opens the attack
// loop (and, for the throw, grows the barrel in the hand and throws it) and reports the attack's
// end before the boss runs on.
namespace platform::anim {
class AnimatorControllerBuilder;
}

namespace kvo::zeph {

class BossSharedAttackAnimations {
public:
    BossSharedAttackAnimations() = delete;

    // Our own clip lengths (seconds).
    static constexpr float INTRO_LENGTH = 0.6f;
    static constexpr float LOOP_LENGTH = 0.5f;
    static constexpr float FINISH_LENGTH = 0.8f;

    // Adds the two attacks' triggers, states and transitions; the finishes run on to "Running".
    static void Add(platform::anim::AnimatorControllerBuilder& builder);
};

}  // namespace kvo::zeph
