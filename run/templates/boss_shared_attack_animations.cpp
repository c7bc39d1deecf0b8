/*
 * Adds the summon and the throw to a boss body graph as two parallel chains of intro, loop and
 * finish. Each intro is entered from any state and runs into its loop by itself; the loop lasts
 * until the attack-finish trigger, and the finish returns to running. That trigger and the running
 * state are not made here, so the builder's owner has to supply them.
 */
#include "run/templates/boss_shared_attack_animations.hpp"

#include "platform/anim/animator_controller_builder.hpp"
#include "run/constants/boss_animation_constants.hpp"

namespace kvo::zeph {

namespace {
using Anim = BossAnimationConstants;
using platform::anim::Loop;
}  // namespace

void BossSharedAttackAnimations::Add(platform::anim::AnimatorControllerBuilder& b) {
    b.trigger(Anim::TRIGGER_ATTACK_SUMMON_START);
    b.trigger(Anim::TRIGGER_ATTACK_THROW_START);

    b.state(Anim::CLIP_BOSS_ATTACK_SUMMON_START)
        .clip(INTRO_LENGTH)
        .event(1.0f, "OnTelegraphLoopStart")
        .exitTo(Anim::CLIP_BOSS_ATTACK_SUMMON_LOOP);
    // Both loops wait for the same trigger, but each transition starts from its own loop, so the
    // trigger finishes the attack that is playing.
    b.state(Anim::CLIP_BOSS_ATTACK_SUMMON_LOOP)
        .clip(LOOP_LENGTH, Loop::Yes)
        .to(Anim::CLIP_BOSS_ATTACK_SUMMON_FINISH)
        .whenTrigger(Anim::TRIGGER_ATTACK_FINISH);
    b.state(Anim::CLIP_BOSS_ATTACK_SUMMON_FINISH)
        .clip(FINISH_LENGTH)
        .event(0.0f, "OnAttackLoopStart")
        .event(1.0f, "OnAttackComplete")
        .exitTo(Anim::CLIP_BOSS_RUNNING);
    b.fromAny().to(Anim::CLIP_BOSS_ATTACK_SUMMON_START).whenTrigger(Anim::TRIGGER_ATTACK_SUMMON_START);

    // Event times are fractions of the clip: the projectile is spawned at 0.3 of 0.6 s, so after
    // 0.18 s.
    b.state(Anim::CLIP_BOSS_ATTACK_THROW_START)
        .clip(INTRO_LENGTH)
        .event(0.3f, "OnSpawnProjectile")
        .event(1.0f, "OnTelegraphLoopStart")
        .exitTo(Anim::CLIP_BOSS_ATTACK_THROW_LOOP);
    b.state(Anim::CLIP_BOSS_ATTACK_THROW_LOOP)
        .clip(LOOP_LENGTH, Loop::Yes)
        .to(Anim::CLIP_BOSS_ATTACK_THROW_FINISH)
        .whenTrigger(Anim::TRIGGER_ATTACK_FINISH);
    // The throw comes at 0.4 of 0.8 s, 0.32 s after the telegraph loop ends.
    b.state(Anim::CLIP_BOSS_ATTACK_THROW_FINISH)
        .clip(FINISH_LENGTH)
        .event(0.0f, "OnAttackLoopStart")
        .event(0.4f, "OnThrowProjectile")
        .event(1.0f, "OnAttackComplete")
        .exitTo(Anim::CLIP_BOSS_RUNNING);
    b.fromAny().to(Anim::CLIP_BOSS_ATTACK_THROW_START).whenTrigger(Anim::TRIGGER_ATTACK_THROW_START);
}

}  // namespace kvo::zeph
