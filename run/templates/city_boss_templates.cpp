/*
 * Builds the City boss's attack part of the animation graph and the eye nodes of its body.
 * AddAttackStates registers the triggers, then feeds a table of three attacks through one loop, so
 * each gets the same chain: start, telegraph loop, enter, attack loop, finish. The one-shot clips
 * run on by themselves at their end, while the two loops hold until a trigger arrives.
 * AddBossParts is independent of that graph and only adds child objects to the body it is given.
 */
#include "run/templates/city_boss_templates.hpp"

#include "bosses/city/city_attack_eye_beam_command.hpp"
#include "bosses/common/boss_weapon_spawn_slot.hpp"
#include "platform/anim/animator_controller_builder.hpp"
#include "platform/core/object.hpp"
#include "run/constants/boss_animation_constants.hpp"

namespace kvo::zeph {

namespace {

using Anim = BossAnimationConstants;
using platform::anim::Loop;

// Eye slot offsets in the body's local space: height on Y, side on X, forward on Z. The side
// offset is used with both signs, so the eyes stand 1.2 apart.
constexpr float EYE_HEIGHT = 2.8f;
constexpr float EYE_SIDE = 0.6f;
constexpr float EYE_FORWARD = 2.0f;

}  // namespace

// Each attack: its start clip ends in the telegraph loop (OnTelegraphLoopStart as it ends), the
// attack trigger leads through the firing clip (the shot, then OnAttackLoopStart) into the attack
// loop, and "Attack_Finish" plays the finish, which ends in OnAttackComplete and goes back to
// running.
// "Attack_Finish" is the shared states' trigger.
void CityBossTemplates::AddAttackStates(platform::anim::AnimatorControllerBuilder& b) {
    // The tire attack registers only a start trigger, because its row below moves on with the
    // shared finish trigger.
    for (const char* trigger : {Anim::TRIGGER_CITY_ENGINE_START, Anim::TRIGGER_CITY_ENGINE_ENTER_ATTACK,
                                Anim::TRIGGER_CITY_TIRE_START, Anim::TRIGGER_CITY_EYEBEAM_START,
                                Anim::TRIGGER_CITY_EYEBEAM_ENTER_ATTACK})
        b.trigger(trigger);

    // One row of the table. A null firingSound leaves the sound event out; the other strings are
    // used unchecked and must be set.
    struct Attack {
        const char* trigger;
        const char* start;
        const char* telegraphLoop;
        const char* enterTrigger;
        const char* enter;
        const char* attackLoop;
        const char* finish;
        const char* firingSound;
        bool spawnsProjectile;
    };
    // The tire row has the finish trigger as its enterTrigger as well, so that trigger must fire
    // twice: first to leave the telegraph loop for the throw, then to leave the attack loop for
    // the finish. The other two rows have a separate enter trigger.
    const Attack attacks[] = {
        {Anim::TRIGGER_CITY_ENGINE_START, Anim::CLIP_CITY_ATTACK_ENGINE_START,
         Anim::CLIP_CITY_ATTACK_ENGINE_ANTIC_LOOP, Anim::TRIGGER_CITY_ENGINE_ENTER_ATTACK,
         Anim::CLIP_CITY_ATTACK_ENGINE_ENTER_ATTACK, Anim::CLIP_CITY_ATTACK_ENGINE_ATTACK_LOOP,
         Anim::CLIP_CITY_ATTACK_ENGINE_FINISH, "PlaySFXCityBossAttackEngine", true},
        {Anim::TRIGGER_CITY_TIRE_START, Anim::CLIP_CITY_ATTACK_TIRE_START, Anim::CLIP_CITY_ATTACK_TIRE_LOOP,
         Anim::TRIGGER_ATTACK_FINISH, "AttackTire_Throw", "AttackTire_AttackLoop",
         Anim::CLIP_CITY_ATTACK_TIRE_FINISH, "PlaySFXCityBossAttackTire", true},
        {Anim::TRIGGER_CITY_EYEBEAM_START, Anim::CLIP_CITY_ATTACK_EYEBEAM_START,
         Anim::CLIP_CITY_ATTACK_EYEBEAM_ANTIC_LOOP, Anim::TRIGGER_CITY_EYEBEAM_ENTER_ATTACK,
         Anim::CLIP_CITY_ATTACK_EYEBEAM_ENTER_ATTACK, Anim::CLIP_CITY_ATTACK_EYEBEAM_ATTACK_LOOP,
         Anim::CLIP_CITY_ATTACK_EYEBEAM_FINISH, nullptr, false},
    };
    for (const Attack& attack : attacks) {
        // Event times are fractions of the clip, so 1.0 on this 0.8 s clip falls at 0.8 s, just as
        // the state passes to the telegraph loop.
        b.state(attack.start)
            .clip(0.8f)
            .event(0.0f, "PlaySFXCityBossAttackGetUp")
            .event(1.0f, "OnTelegraphLoopStart")
            .exitTo(attack.telegraphLoop);
        b.state(attack.telegraphLoop).clip(0.5f, Loop::Yes).to(attack.enter).whenTrigger(attack.enterTrigger);
        // The state is kept by reference so that the optional events can be added to it. Sound and
        // projectile share the time 0.5, which is 0.2 s into the 0.4 s clip, and the eye beam has
        // neither.
        platform::anim::StateBuilder& enter = b.state(attack.enter).clip(0.4f);
        if (attack.firingSound) enter.event(0.5f, attack.firingSound);
        if (attack.spawnsProjectile) enter.event(0.5f, "OnSpawnProjectile");
        enter.event(1.0f, "OnAttackLoopStart").exitTo(attack.attackLoop);
        b.state(attack.attackLoop)
            .clip(0.5f, Loop::Yes)
            .to(attack.finish)
            .whenTrigger(Anim::TRIGGER_ATTACK_FINISH);
        b.state(attack.finish)
            .clip(0.6f)
            .event(0.3f, "PlaySFXCityBossAttackGetDown")
            .event(1.0f, "OnAttackComplete")
            .exitTo(Anim::CLIP_BOSS_RUNNING);
        // The start state can be entered from any state, so an attack need not wait for the
        // running clip to end.
        b.fromAny().to(attack.start).whenTrigger(attack.trigger);
    }
}

// Creates new objects on each call, so it is meant to run once per body. The left eye gets the
// positive X side and the right eye the negative one.
void CityBossTemplates::AddBossParts(platform::Object& body) {
    const std::pair<const char*, float> eyes[] = {
        {CityAttackEyeBeamCommand::TAXI_CAB_LEFT_EYE_BEAM, EYE_SIDE},
        {CityAttackEyeBeamCommand::TAXI_CAB_RIGHT_EYE_BEAM, -EYE_SIDE}};
    for (const auto& [name, side] : eyes) {
        platform::Object* slot = platform::createObject(name, &body.transform());
        slot->transform().setLocalPosition(platform::Vec3(side, EYE_HEIGHT, EYE_FORWARD));
        slot->add<BossWeaponSpawnSlot>();
        platform::Object* beam = platform::createObject(EYE_BEAM_NODE, &slot->transform());
        // The beam starts both at zero scale and inactive, so it must be activated and scaled
        // before it can be seen.
        beam->transform().setLocalScale(platform::Vec3(0.0f));
        beam->setActive(false);
    }
}

}  // namespace kvo::zeph
