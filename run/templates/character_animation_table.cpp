/*
 * Holds the clip timings of the playable character and builds its body and face controllers from
 * them. The body graph has a base layer for running, jumping, stomping, lane changes and endings,
 * and an upper-body layer for handling items. The face graph holds one sheet cell per expression
 * through a curve. States, triggers and timing rows are tied together by plain name strings, so a
 * rename has to be made in each place. Both controllers are built once, at the first call, and
 * shared.
 */
#include "run/templates/character_animation_table.hpp"

#include <string>
#include <vector>

#include "actors/upper_body_behaviour.hpp"
#include "platform/anim/animator_controller_builder.hpp"

namespace kvo::zeph {

namespace {

using platform::anim::AnimatorControllerBuilder;
using platform::anim::Loop;
using platform::anim::StateTiming;
using platform::anim::TimingTable;

// A face state shows one sheet cell for its whole clip.
platform::AnimationCurve Cell(float frame) {
    // Two keys with the same value keep the curve flat, so the frame never blends towards a
    // neighbouring cell.
    return platform::AnimationCurve({platform::Keyframe(0.0f, frame), platform::Keyframe(1.0f, frame)});
}

}  // namespace

// Our own clip lengths and event times (seconds; event times are normalised).
const TimingTable& CharacterAnimationTable::BodyTimings() {
    // The footsteps at 0.25 and 0.75 of a 0.5 s loop fall at 0.125 s and 0.375 s, an even 0.25 s
    // apart across the loop's seam too. The rows ending in 1 are exactly the states BodyController
    // adds after opening the upper-body layer; a state moved between layers needs its row changed
    // as well.
    static const TimingTable table = {
        {"Run", 0.5f, Loop::Yes, {{0.25f, "OnFootStepPlaySFX01"}, {0.75f, "OnFootStepPlaySFX02"}}},
        {"Jump", 0.4f, Loop::No, {{0.0f, "OnJumpStarted"}, {1.0f, "OnJumpCompleted"}}},
        {"Land", 0.15f, Loop::No, {{0.0f, "OnJumpLandedPlaySFX"}}},
        {"Stomp_Start", 0.15f, Loop::No, {{1.0f, "OnButtStompIntroCompleted"}}},
        {"Stomp_Fall", 0.2f, Loop::Yes},
        {"Stomp_Finish", 0.25f, Loop::No, {{1.0f, "OnButtStompCompleted"}}},
        {"ChangeLane_Left", 0.25f, Loop::No, {{0.0f, "OnChangeLane"}}},
        {"ChangeLane_Right", 0.25f, Loop::No, {{0.0f, "OnChangeLane"}}},
        {"Lose_Obstacle",
         1.2f,
         Loop::No,
         {{0.0f, "OnDeathByObstaclePlaySFX"},
          {0.1f, "OnFaceChangeHurt"},
          {0.3f, "OnStopMoving"},
          {1.0f, "OnDeathByObstacleComplete"}}},
        {"Lose_Boss",
         1.5f,
         Loop::No,
         {{0.0f, "OnDeathBossImpactPlaySFX"},
          {0.05f, "OnFaceChangeScared"},
          {0.2f, "OnStopMoving"},
          {0.4f, "OnThrown"},
          {0.6f, "OnDeathBossFallPlaySFX"},
          {0.8f, "OnHideShadow"},
          {1.0f, "OnDeathByBossComplete"}}},
        {"Victory", 1.0f, Loop::Yes},
        {"UpperBody_Idle", 0.5f, Loop::Yes, {}, 1},
        {"Pickup_Item", 0.4f, Loop::No, {{0.5f, "OnWeaponPickUp"}}, 1},
        {"Hold_Item", 0.5f, Loop::Yes, {}, 1},
        {"Throw_Item", 0.35f, Loop::No, {{0.4f, "OnWeaponThrow"}}, 1},
        {"Drop_Item", 0.2f, Loop::No, {}, 1},
    };
    return table;
}

const TimingTable& CharacterAnimationTable::FaceTimings() {
    // The names must match the faces listed in FaceController. The blink alone does not loop,
    // since it has to end for its exit to the normal face.
    static const TimingTable table = {
        {"Normal_Face", 1.0f, Loop::Yes},    {"Blink", 0.15f, Loop::No},
        {"Hurt_Face", 1.0f, Loop::Yes},      {"Smirk_Face", 1.0f, Loop::Yes},
        {"Big_Smile_Face", 1.0f, Loop::Yes}, {"Surprise_Face", 1.0f, Loop::Yes},
        {"Scared_Face", 1.0f, Loop::Yes},
    };
    return table;
}

std::shared_ptr<const platform::anim::AnimatorController> CharacterAnimationTable::BodyController() {
    static const std::shared_ptr<const platform::anim::AnimatorController> controller = [] {
        AnimatorControllerBuilder b(BODY_CONTROLLER);
        for (const char* trigger :
             {"Jump", "Stomp_Start", "Stomp_EnterFall", "Stomp_Finish", "ChangeLane_Left", "ChangeLane_Right",
              "Pickup_Item", "Throw_Item", "Drop_Item", "Lose_Obstacle", "Lose_CityBoss", "Lose_PirateBoss",
              "Lose_JunkyardBoss", "Lose_LibraryBoss", "Lose"})
            b.trigger(trigger);
        for (const char* holding : {"Holding_Small", "Holding_Medium", "Holding_Large"}) b.boolean(holding);

        b.state("Run");
        // A jump runs through the landing back to running with no further trigger: 0.4 s of jump,
        // then 0.15 s of landing.
        b.state("Jump").exitTo("Land");
        b.state("Land").exitTo("Run");
        // The stomp's intro does not run on by itself: it waits for Stomp_EnterFall, and the fall
        // then loops for as long as the drop takes. Stomp_Finish can be entered from any state, so
        // it also ends a stomp that has not reached the fall.
        b.state("Stomp_Start").to("Stomp_Fall").whenTrigger("Stomp_EnterFall");
        b.state("Stomp_Fall");
        b.state("Stomp_Finish").exitTo("Run");
        b.state("ChangeLane_Left").exitTo("Run");
        b.state("ChangeLane_Right").exitTo("Run");
        b.state("Lose_Obstacle");
        b.state("Lose_Boss");
        b.state("Victory");
        b.fromAny().to("Jump").whenTrigger("Jump");
        b.fromAny().to("Stomp_Start").whenTrigger("Stomp_Start");
        b.fromAny().to("Stomp_Finish").whenTrigger("Stomp_Finish");
        b.fromAny().to("ChangeLane_Left").whenTrigger("ChangeLane_Left");
        b.fromAny().to("ChangeLane_Right").whenTrigger("ChangeLane_Right");
        b.fromAny().to("Lose_Obstacle").whenTrigger("Lose_Obstacle");
        // Five triggers lead to one state, so the defeat looks the same whichever boss caused it.
        for (const char* boss :
             {"Lose_CityBoss", "Lose_PirateBoss", "Lose_JunkyardBoss", "Lose_LibraryBoss", "Lose"})
            b.fromAny().to("Lose_Boss").whenTrigger(boss);

        // The weapon moves play on the upper body, which the pick-up fades in.
        UpperBodyBehaviour pickup;
        // The pick-up acts when its state is left and the idle when its state is entered, so the
        // layer changes once the item is in hand and again when the hands are empty.
        pickup.m_EnableOnStateExit = true;
        UpperBodyBehaviour idle;
        idle.m_EnableOnStateEnter = true;
        // States from here on belong to this layer, so an item can be handled while the base layer
        // goes on running or jumping. It starts at the behaviour's exit weight.
        b.layer("UpperBody", UpperBodyBehaviour::EXIT_LAYER_WEIGHT);
        b.state("UpperBody_Idle").onEnter(idle.EnterHook());
        // A pick-up goes on to holding, which loops until a throw or a drop; both of those end in
        // the idle.
        b.state("Pickup_Item").onExit(pickup.ExitHook()).exitTo("Hold_Item");
        b.state("Hold_Item");
        b.state("Throw_Item").exitTo("UpperBody_Idle");
        b.state("Drop_Item").exitTo("UpperBody_Idle");
        b.fromAny().to("Pickup_Item").whenTrigger("Pickup_Item");
        b.fromAny().to("Throw_Item").whenTrigger("Throw_Item");
        b.fromAny().to("Drop_Item").whenTrigger("Drop_Item");
        b.timings(BodyTimings());
        return b.build();
    }();
    return controller;
}

// Adds a trigger and a state of the same name for each face, enterable from any state. It sets no
// lengths, so the caller applies the timings afterwards. A list with "Blink" must also hold
// "Normal_Face", the state the blink exits to.
void CharacterAnimationTable::AddFaceStates(AnimatorControllerBuilder& b,
                                            const std::vector<std::pair<const char*, float>>& faceCells) {
    for (const auto& [face, frame] : faceCells) b.trigger(face);
    for (const auto& [face, frame] : faceCells) {
        platform::anim::StateBuilder& state = b.state(face);
        state.curve("m_CurrentFrame", Cell(frame));
        // Wrapped in a string so that the text is compared; comparing the bare pointers could fail
        // for equal names.
        if (std::string(face) == "Blink") state.exitTo("Normal_Face");
        b.fromAny().to(face).whenTrigger(face);
    }
}

std::shared_ptr<const platform::anim::AnimatorController> CharacterAnimationTable::FaceController() {
    static const std::shared_ptr<const platform::anim::AnimatorController> controller = [] {
        AnimatorControllerBuilder b(FACE_CONTROLLER);
        // The number is the sheet cell the face shows: Hurt_Face stays on cell 4 and Scared_Face
        // on cell 8. The normal face takes its cell from the named constant, not from a number of
        // its own.
        const std::vector<std::pair<const char*, float>> faces = {
            {"Normal_Face", FACE_BLINKING_FRAME},
            {"Blink", 0.0f},
            {"Hurt_Face", 4.0f},
            {"Smirk_Face", 5.0f},
            {"Big_Smile_Face", 6.0f},
            {"Surprise_Face", 7.0f},
            {"Scared_Face", 8.0f},
        };
        AddFaceStates(b, faces);
        b.timings(FaceTimings());
        return b.build();
    }();
    return controller;
}

}  // namespace kvo::zeph
