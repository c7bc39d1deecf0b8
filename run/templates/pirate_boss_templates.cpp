/*
 * Supplies the Pirate boss's attack animations as plain data, with one entry each for the shower,
 * shooting and tentacle attacks. Shower and shooting list five clips: start, telegraph loop,
 * enter, attack loop and finish. The tentacle lists three, as its finish clip also covers the
 * attack itself. Changing an event's time moves the moment at which the attack code hears of that
 * stage.
 */
#include "run/templates/pirate_boss_templates.hpp"

#include "run/constants/boss_animation_constants.hpp"

namespace kvo::zeph {

namespace {
using Anim = BossAnimationConstants;
using platform::anim::Loop;
}  // namespace

// Our own clip lengths (seconds) and event times (normalised).
const std::vector<BossAttackClips::Attack>& PirateBossTemplates::AttackClips() {
    // Built once, on the first call. Event times are fractions of the clip: the mouth opens at 0.5
    // of 0.8 s, so at 0.4 s, and closes at 0.3 of 0.6 s, so at 0.18 s. The tentacle's single
    // finish trigger starts a 1 s clip that reports OnAttackLoopStart at 0.25 s, together with the
    // slam sound, and OnAttackComplete at 1 s, which leaves 0.75 s between the two.
    static const std::vector<BossAttackClips::Attack> clips = {
        {{Anim::CLIP_PIRATE_ATTACK_SHOWER_START,
          0.8f,
          Loop::No,
          {{0.5f, "PlaySFXPirateBossMouthOpen"}, {1.0f, "OnTelegraphLoopStart"}},
          Anim::TRIGGER_PIRATE_SHOWER_START},
         {Anim::CLIP_PIRATE_ATTACK_SHOWER_ANTIC_LOOP, 0.5f, Loop::Yes, {}, ""},
         {Anim::CLIP_PIRATE_ATTACK_SHOWER_ENTER_ATTACK,
          0.3f,
          Loop::No,
          {{1.0f, "OnAttackLoopStart"}},
          Anim::TRIGGER_PIRATE_SHOWER_ENTER_ATTACK},
         {Anim::CLIP_PIRATE_ATTACK_SHOWER_ATTACK_LOOP, 0.5f, Loop::Yes, {}, ""},
         {Anim::CLIP_PIRATE_ATTACK_SHOWER_FINISH,
          0.6f,
          Loop::No,
          {{0.3f, "PlaySFXPirateBossMouthClose"}, {1.0f, "OnAttackComplete"}},
          Anim::TRIGGER_ATTACK_FINISH}},
        {{Anim::CLIP_PIRATE_ATTACK_SHOOTING_START,
          0.8f,
          Loop::No,
          {{0.5f, "PlaySFXPirateBossMouthOpen"}, {1.0f, "OnTelegraphLoopStart"}},
          Anim::TRIGGER_PIRATE_SHOOTING_START},
         {Anim::CLIP_PIRATE_ATTACK_SHOOTING_ANTIC_LOOP, 0.5f, Loop::Yes, {}, ""},
         {Anim::CLIP_PIRATE_ATTACK_SHOOTING_ENTER_ATTACK,
          0.2f,
          Loop::No,
          {{1.0f, "OnAttackLoopStart"}},
          Anim::TRIGGER_PIRATE_SHOOTING_ENTER_ATTACK},
         {Anim::CLIP_PIRATE_ATTACK_SHOOTING_ATTACK_LOOP, 0.3f, Loop::Yes, {}, ""},
         {Anim::CLIP_PIRATE_ATTACK_SHOOTING_FINISH,
          0.6f,
          Loop::No,
          {{0.3f, "PlaySFXPirateBossMouthClose"}, {1.0f, "OnAttackComplete"}},
          Anim::TRIGGER_ATTACK_FINISH}},
        // The tentacle sets no end trigger: its slam runs on into the end of the attack.
        {{Anim::CLIP_PIRATE_ATTACK_TENTACLE_START,
          0.8f,
          Loop::No,
          {{0.6f, "PlaySFXPirateBossAttackTentacleUp"}, {1.0f, "OnTelegraphLoopStart"}},
          Anim::TRIGGER_PIRATE_TENTACLE_START},
         {Anim::CLIP_PIRATE_ATTACK_TENTACLE_LOOP, 0.5f, Loop::Yes, {}, ""},
         {Anim::CLIP_PIRATE_ATTACK_TENTACLE_FINISH,
          1.0f,
          Loop::No,
          {{0.25f, "PlaySFXPirateBossAttackTentacleDown"},
           {0.25f, "OnAttackLoopStart"},
           {1.0f, "OnAttackComplete"}},
          Anim::TRIGGER_ATTACK_FINISH}},
    };
    // The reference stays valid for the rest of the program, so callers need no copy.
    return clips;
}

}  // namespace kvo::zeph
