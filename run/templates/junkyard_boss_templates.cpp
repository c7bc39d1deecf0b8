/*
 * Builds the Junkyard boss's attack states and hangs its hidden utensils. AddAttackStates runs a
 * table of three attacks through one loop that gives each a start, telegraph loop, enter, attack
 * loop and finish state, with flags and null strings switching single events on or off. After the
 * loop it adds the rolling sound's events to two of the roll's states. AddBossParts needs the hand
 * slots to be on the body already, since it looks them up by name.
 */
#include "run/templates/junkyard_boss_templates.hpp"

#include "platform/anim/animator_controller_builder.hpp"
#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/constants/boss_constants.hpp"

namespace kvo::zeph {

namespace {

using Anim = BossAnimationConstants;
using platform::anim::Loop;

}  // namespace

// Each attack's start clip ends in its telegraph loop (OnTelegraphLoopStart as it ends); the
// smash and the throw bring the utensil out in it first (OnSpawnProjectile). Their attack trigger
// plays the delivering clip (the throw's OnThrowProjectile, then OnAttackLoopStart) into the
// attack loop, and "Attack_Finish" plays the finish, ending in OnAttackComplete. The roll's jump
// to the side is the shared range change (OnRangeChangeStart).
// "Attack_Finish" is the shared states' trigger.
void JunkyardBossTemplates::AddAttackStates(platform::anim::AnimatorControllerBuilder& b) {
    // Only the roll has an enter trigger of its own; smash and throw register just their start.
    for (const char* trigger :
         {Anim::TRIGGER_JUNKYARD_ROLLER_START, Anim::TRIGGER_JUNKYARD_ROLLER_ENTER_ATTACK,
          Anim::TRIGGER_JUNKYARD_SMASH_START, Anim::TRIGGER_JUNKYARD_JAVELIN_START})
        b.trigger(trigger);

    // One row of the table. startSound and enterSound are passed on unchecked, so each row must
    // set them, while finishSound may be null. spawnsInStart and throwsInEnter decide whether the
    // projectile events are added.
    struct Attack {
        const char* trigger;
        const char* start;
        const char* startSound;
        bool spawnsInStart;
        const char* telegraphLoop;
        const char* enterTrigger;
        const char* enter;
        const char* enterSound;
        bool throwsInEnter;
        const char* attackLoop;
        const char* finish;
        const char* finishSound;
    };
    // Smash and javelin use the finish trigger as their enterTrigger too, so they need it twice:
    // once to go from the telegraph loop into the delivering clip, and again to go from the attack
    // loop to the finish. The roll needs it once, for the finish only.
    const Attack attacks[] = {
        {Anim::TRIGGER_JUNKYARD_ROLLER_START, Anim::CLIP_JUNKYARD_ATTACK_ROLLER_START,
         "PlaySFXJunkyardBossAttackRollingAirSpin", false, Anim::CLIP_JUNKYARD_ATTACK_ROLLER_ANTIC_LOOP,
         Anim::TRIGGER_JUNKYARD_ROLLER_ENTER_ATTACK, Anim::CLIP_JUNKYARD_ATTACK_ROLLER_ENTER_ATTACK,
         "PlaySFXJunkyardBossAttackRollingAttack", false, Anim::CLIP_JUNKYARD_ATTACK_ROLLER_ATTACK_LOOP,
         Anim::CLIP_JUNKYARD_ATTACK_ROLLER_FINISH, "PlaySFXJunkyardBossAttackRollingGetUp"},
        {Anim::TRIGGER_JUNKYARD_SMASH_START, Anim::CLIP_JUNKYARD_ATTACK_SMASH_START,
         "PlaySFXJunkyardBossAttackSmashGrab", true, Anim::CLIP_JUNKYARD_ATTACK_SMASH_LOOP,
         Anim::TRIGGER_ATTACK_FINISH, "AttackSmash_Slam", "PlaySFXJunkyardBossAttackSmashSlam", false,
         "AttackSmash_AttackLoop", Anim::CLIP_JUNKYARD_ATTACK_SMASH_FINISH, nullptr},
        {Anim::TRIGGER_JUNKYARD_JAVELIN_START, Anim::CLIP_JUNKYARD_ATTACK_JAVELIN_START,
         "PlaySFXJunkyardBossAttackThrowGrab", true, Anim::CLIP_JUNKYARD_ATTACK_JAVELIN_LOOP,
         Anim::TRIGGER_ATTACK_FINISH, "AttackJavelin_Throw", "PlaySFXJunkyardBossAttackThrowUtensil", true,
         "AttackJavelin_AttackLoop", Anim::CLIP_JUNKYARD_ATTACK_JAVELIN_FINISH, nullptr},
    };
    for (const Attack& attack : attacks) {
        // Event times are fractions of the clip. On these 0.8 s the sound comes at 0.08 s, the
        // utensil at 0.24 s and the telegraph event at 0.8 s, so the utensil is out before the
        // telegraph begins.
        platform::anim::StateBuilder& start = b.state(attack.start).clip(0.8f).event(0.1f, attack.startSound);
        if (attack.spawnsInStart) start.event(0.3f, "OnSpawnProjectile");
        start.event(1.0f, "OnTelegraphLoopStart").exitTo(attack.telegraphLoop);
        b.state(attack.telegraphLoop).clip(0.4f, Loop::Yes).to(attack.enter).whenTrigger(attack.enterTrigger);
        // On this 0.4 s clip the sound comes at 0.12 s and the throw, for the javelin alone, at
        // 0.2 s. The attack loop event waits for the end at 0.4 s.
        platform::anim::StateBuilder& enter = b.state(attack.enter).clip(0.4f).event(0.3f, attack.enterSound);
        if (attack.throwsInEnter) enter.event(0.5f, "OnThrowProjectile");
        enter.event(1.0f, "OnAttackLoopStart").exitTo(attack.attackLoop);
        b.state(attack.attackLoop)
            .clip(0.4f, Loop::Yes)
            .to(attack.finish)
            .whenTrigger(Anim::TRIGGER_ATTACK_FINISH);
        // Smash and javelin have no finish sound; the roll's get-up sound comes halfway, at 0.3 s.
        platform::anim::StateBuilder& finish = b.state(attack.finish).clip(0.6f);
        if (attack.finishSound) finish.event(0.5f, attack.finishSound);
        finish.event(1.0f, "OnAttackComplete").exitTo(Anim::CLIP_BOSS_RUNNING);
        b.fromAny().to(attack.start).whenTrigger(attack.trigger);
    }
    // The roll's held loop sounds while it rolls.
    b.state(Anim::CLIP_JUNKYARD_ATTACK_ROLLER_ENTER_ATTACK).event(0.0f, "ResumeSFXJunkyardBossAttackRolling");
    // Pairs with the resume event on the enter state: the sound starts with the enter clip, lasts
    // through the attack loop and is paused as the finish begins. Both lines name states that the
    // loop above has already set up and add one more event to them.
    b.state(Anim::CLIP_JUNKYARD_ATTACK_ROLLER_FINISH).event(0.0f, "PauseSFXJunkyardBossAttackRolling");
}

// A slot that is not found is skipped without an error, so a body without hand slots simply gets
// no utensil.
void JunkyardBossTemplates::AddBossParts(platform::Object& body) {
    for (const char* slotName :
         {BossConstants::SPAWN_ID_SOUP_CAN_UTENSIL_SMASH, BossConstants::SPAWN_ID_SOUP_CAN_UTENSIL_THROW}) {
        platform::Transform* slot = body.transform().find(slotName);
        if (!slot) continue;
        // Being a child of the slot, the utensil moves with the hand. It stays hidden until
        // something activates it.
        platform::createObject(HELD_UTENSIL_NODE, slot)->setActive(false);
    }
}

}  // namespace kvo::zeph
