/*
 * Supplies the Library boss's attack animations as plain data and builds no states itself. Each of
 * the three attacks lists five clips in playing order: start, telegraph loop, enter, attack loop
 * and finish. A clip gives its state name, length, looping, timed events and trigger. The events
 * mark the same stages in each attack: telegraph begun, attack loop begun, attack complete.
 */
#include "run/templates/library_boss_templates.hpp"

#include "bosses/common/library_boss_event_sfx.hpp"
#include "run/constants/boss_animation_constants.hpp"

namespace kvo::zeph {

namespace {
using Anim = BossAnimationConstants;
using platform::anim::Loop;
}  // namespace

// Our own clip lengths (seconds) and event times (normalised).
const std::vector<BossAttackClips::Attack>& LibraryBossTemplates::AttackClips() {
    // Built on the first call and kept for the rest of the program, so callers can hold the
    // reference. An event time is a fraction of its clip: the gun's put-away sound at 0.4 of 0.6 s
    // comes at 0.24 s. Where two events share the time 1.0, the sound or shot is listed before
    // OnAttackLoopStart. The pen names the finish trigger for both its smash and its finish, so
    // that trigger must fire twice per attack, while artillery and gunning enter on triggers of
    // their own.
    static const std::vector<BossAttackClips::Attack> clips = {
        {{Anim::CLIP_LIBRARY_ATTACK_ARTILLERY_START,
          1.0f,
          Loop::No,
          {{0.3f, "PlaySFXLibraryBossAttackInkCork"},
           {0.7f, LibraryBossEventSFX::PRESSURE_METHOD},
           {1.0f, "OnTelegraphLoopStart"}},
          Anim::TRIGGER_LIBRARY_ARTILLERY_START},
         {Anim::CLIP_LIBRARY_ATTACK_ARTILLERY_ANTIC_LOOP, 0.5f, Loop::Yes, {}, ""},
         {Anim::CLIP_LIBRARY_ATTACK_ARTILLERY_ENTER_ATTACK,
          0.3f,
          Loop::No,
          {{1.0f, LibraryBossEventSFX::FIRE_METHOD}, {1.0f, "OnAttackLoopStart"}},
          Anim::TRIGGER_LIBRARY_ARTILLERY_ENTER_ATTACK},
         {Anim::CLIP_LIBRARY_ATTACK_ARTILLERY_ATTACK_LOOP, 0.5f, Loop::Yes, {}, ""},
         {Anim::CLIP_LIBRARY_ATTACK_ARTILLERY_FINISH,
          0.6f,
          Loop::No,
          {{1.0f, "OnAttackComplete"}},
          Anim::TRIGGER_ATTACK_FINISH}},
        {{Anim::CLIP_LIBRARY_ATTACK_GUNNING_START,
          0.8f,
          Loop::No,
          {{0.2f, "PlaySFXLibraryBossAttackGunGrab"}, {1.0f, "OnTelegraphLoopStart"}},
          Anim::TRIGGER_LIBRARY_GUNNING_START},
         {Anim::CLIP_LIBRARY_ATTACK_GUNNING_ANTIC_LOOP, 0.5f, Loop::Yes, {}, ""},
         {Anim::CLIP_LIBRARY_ATTACK_GUNNING_ENTER_ATTACK,
          0.2f,
          Loop::No,
          {{1.0f, "OnAttackLoopStart"}},
          Anim::TRIGGER_LIBRARY_GUNNING_ENTER_ATTACK},
         {Anim::CLIP_LIBRARY_ATTACK_GUNNING_ATTACK_LOOP, 0.25f, Loop::Yes, {}, ""},
         {Anim::CLIP_LIBRARY_ATTACK_GUNNING_FINISH,
          0.6f,
          Loop::No,
          {{0.4f, "PlaySFXLibraryBossAttackGunPutAway"}, {1.0f, "OnAttackComplete"}},
          Anim::TRIGGER_ATTACK_FINISH}},
        // The pen: the attack trigger starts the slam, the end trigger puts the pen away.
        {{Anim::CLIP_LIBRARY_ATTACK_SLASHING_START,
          0.8f,
          Loop::No,
          {{0.2f, "PlaySFXLibraryBossAttackPenReach"},
           {0.6f, "PlaySFXLibraryBossAttackPenReveal"},
           {1.0f, "OnTelegraphLoopStart"}},
          Anim::TRIGGER_LIBRARY_SLASHING_START},
         {Anim::CLIP_LIBRARY_ATTACK_SLASHING_LOOP,
          0.5f,
          Loop::Yes,
          {{0.0f, "PlaySFXLibraryBossAttackPenCock"}},
          ""},
         {"AttackSlashing_Smash",
          0.3f,
          Loop::No,
          {{1.0f, "PlaySFXLibraryBossAttackPenSlam"}, {1.0f, "OnAttackLoopStart"}},
          Anim::TRIGGER_ATTACK_FINISH},
         {"AttackSlashing_SmashLoop", 0.5f, Loop::Yes, {}, ""},
         {Anim::CLIP_LIBRARY_ATTACK_SLASHING_FINISH,
          0.5f,
          Loop::No,
          {{1.0f, "OnAttackComplete"}},
          Anim::TRIGGER_ATTACK_FINISH}},
    };
    // The same table is returned on each call, and being const it cannot be adjusted for a single
    // boss.
    return clips;
}

}  // namespace kvo::zeph
