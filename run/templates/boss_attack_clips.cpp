/*
 * Turns lists of attack clips into states and transitions on a boss body controller that is still
 * being built. A first pass checks the chains and declares their triggers, a second adds the
 * states and links them. The running state and any trigger named as declared must come from the
 * caller. For clips A (trigger X), looping B (no trigger) and C (trigger Y), X enters A from
 * anywhere, A's end leads to B, Y leads to C, and C's end to running.
 */
#include "run/templates/boss_attack_clips.hpp"

#include <set>
#include <stdexcept>

#include "platform/anim/animator_controller_builder.hpp"
#include "run/constants/boss_animation_constants.hpp"

namespace kvo::zeph {

// The set is taken by value, so triggers noted here do not reach the caller's copy.
void BossAttackClips::Add(platform::anim::AnimatorControllerBuilder& builder,
                          const std::vector<Attack>& attacks, std::set<std::string> declared) {
    std::set<std::string>& triggers = declared;
    for (const Attack& attack : attacks) {
        for (size_t i = 0; i < attack.size(); ++i) {
            const Clip& clip = attack[i];
            // A looping clip has no end to move on from, so its follower needs a trigger. Testing
            // i == 0 first keeps attack[i - 1] inside the list. The throw comes before any state
            // is added, though earlier triggers may be declared already.
            if (clip.EnterTrigger.empty() && (i == 0 || attack[i - 1].Loop == platform::anim::Loop::Yes))
                throw std::invalid_argument("[BossAttackClips] - The state '" + clip.State +
                                            "' is never entered.");
            // The insert succeeds just for a new name, so a trigger shared by several clips is
            // declared once.
            if (!clip.EnterTrigger.empty() && triggers.insert(clip.EnterTrigger).second)
                builder.trigger(clip.EnterTrigger);
        }
    }
    for (const Attack& attack : attacks) {
        for (size_t i = 0; i < attack.size(); ++i) {
            const Clip& clip = attack[i];
            platform::anim::StateBuilder& state = builder.state(clip.State);
            state.clip(clip.Length, clip.Loop);
            for (const platform::anim::TimedEvent& event : clip.Events)
                state.event(event.normalisedTime, event.name, event.args);
            if (i == 0)
                builder.fromAny().to(clip.State).whenTrigger(clip.EnterTrigger);
            else if (!clip.EnterTrigger.empty())
                builder.state(attack[i - 1].State).to(clip.State).whenTrigger(clip.EnterTrigger);
            else
                builder.state(attack[i - 1].State).exitTo(clip.State);
        }
        // An empty attack adds nothing, and back() must not be called on it.
        if (!attack.empty())
            builder.state(attack.back().State).exitTo(BossAnimationConstants::CLIP_BOSS_RUNNING);
    }
}

}  // namespace kvo::zeph
