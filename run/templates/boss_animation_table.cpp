/*
 * Builds the animator controllers a boss model plays: one for the body in each of four worlds, and
 * one for the face that they share. For a body, the shared timings are copied, the world's sound
 * events are merged into the copy, and the result is applied to a state graph that also takes in
 * the shared attacks and the world's own. The face graph is derived straight from its timing
 * table, each row giving both a trigger and a state. Tables and controllers are function-local
 * statics, made at the first call and handed out as const, so bosses share them.
 */
#include "run/templates/boss_animation_table.hpp"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/anim/animator_controller_builder.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/templates/boss_shared_attack_animations.hpp"
#include "run/templates/city_boss_templates.hpp"
#include "run/templates/junkyard_boss_templates.hpp"
#include "run/templates/library_boss_templates.hpp"
#include "run/templates/pirate_boss_templates.hpp"

namespace kvo::zeph {

namespace {

using Anim = BossAnimationConstants;
using platform::anim::AnimatorControllerBuilder;
using platform::anim::Loop;
using platform::anim::TimingTable;

// The names that get a body controller of their own. The first is also the fallback for a name not
// listed, so putting another world in front changes what unknown worlds receive. A new name also
// needs its branch in BuildBodyController and its entry in WorldSoundEvents to get attacks and
// sounds of its own.
constexpr const char* WORLDS[] = {"Pirate", "City", "Junkyard", "Library"};

// Declared ahead because BodyController calls it, while the definition stands in the second
// unnamed namespace below; both blocks are one namespace within this source.
std::shared_ptr<const platform::anim::AnimatorController> BuildBodyController(const std::string& world);

using SoundEvents = std::vector<std::pair<const char*, std::vector<platform::anim::TimedEvent>>>;

// The event-sound methods each world's clips call, by clip.
const SoundEvents& WorldSoundEvents(const std::string& world) {
    // Times are fractions of the clip, so the moment in seconds depends on the length in
    // SharedBodyTimings: the City win loop lasts 1.0 s and punches at 0.25 s and 0.75 s, while the
    // City runaway lasts 2.0 s and its event at 0.2 comes after 0.4 s. Changing a shared length
    // therefore shifts these sounds in every world that has them. Two events may share a time, as
    // each City punch does with its sound.
    static const std::map<std::string, SoundEvents> events = {
        {"City",
         {{Anim::CLIP_BOSS_RUNNING, {{0.0f, "ResumeSFXCityBossEngineRunning"}}},
          {Anim::CLIP_BOSS_HURT_SMALL, {{0.0f, "PlaySFXCityBossHurtShort"}}},
          {Anim::CLIP_BOSS_HURT_MEDIUM, {{0.0f, "PlaySFXCityBossHurtShort"}}},
          {Anim::CLIP_BOSS_HURT_LARGE, {{0.0f, "PlaySFXCityBossHurtLong"}}},
          {Anim::CLIP_BOSS_ANGRY_SMALL, {{0.0f, "PlaySFXCityBossAngrySmall"}}},
          {Anim::CLIP_BOSS_ANGRY_MEDIUM, {{0.0f, "PlaySFXCityBossAngryMedium"}}},
          {Anim::CLIP_BOSS_ANGRY_LARGE, {{0.0f, "PlaySFXCityBossAngryLarge"}}},
          {Anim::CLIP_BOSS_WIN_START,
           {{0.0f, "PlaySFXCityBossWinQuickRev"}, {0.6f, "PlaySFXCityBossWinTiresOut"}}},
          {Anim::CLIP_BOSS_WIN_LOOP,
           {{0.25f, "PlaySFXCityBossWinPunch01"},
            {0.25f, "OnPunchLeft"},
            {0.75f, "PlaySFXCityBossWinPunch02"},
            {0.75f, "OnPunchRight"}}},
          {Anim::CLIP_BOSS_RUN_AWAY,
           {{0.0f, "RunAway01Screech"},
            {0.2f, "RunAway02Slam"},
            {0.4f, "RunAway03Menacing"},
            {0.6f, "RunAway04ReverseAndSpin"},
            {0.8f, "RunAway05DriveAway"}}},
          {Anim::CLIP_BOSS_RESURRECTION, {{0.8f, "ResurrectionAnger"}, {1.0f, "ResurrectionOutro"}}}}},
        {"Junkyard",
         {{Anim::CLIP_BOSS_HURT_SMALL, {{0.0f, "PlaySFXJunkyardBossHurtSmall"}}},
          {Anim::CLIP_BOSS_HURT_MEDIUM, {{0.0f, "PlaySFXJunkyardBossHurtMedium"}}},
          {Anim::CLIP_BOSS_HURT_LARGE,
           {{0.0f, "PlaySFXJunkyardBossHurtLarge01"},
            {0.3f, "PlaySFXJunkyardBossHurtLarge02"},
            {0.6f, "PlaySFXJunkyardBossHurtLarge03"}}},
          {Anim::CLIP_BOSS_ANGRY_SMALL, {{0.0f, "PlaySFXJunkyardBossAngrySmall"}}},
          {Anim::CLIP_BOSS_ANGRY_MEDIUM, {{0.0f, "PlaySFXJunkyardBossAngryMedium"}}},
          {Anim::CLIP_BOSS_ANGRY_LARGE,
           {{0.0f, "PlaySFXJunkyardBossAngryLarge"}, {0.5f, "PlaySFXJunkyardBossAngerBangLid"}}},
          {Anim::CLIP_BOSS_WIN_START, {{0.0f, "PlaySFXJunkyardBossWinGrab"}}},
          {Anim::CLIP_BOSS_WIN_LOOP,
           {{0.1f, "OnSpawnSpoon"},
            {0.3f, "PlaySFXJunkyardBossWinSlice"},
            {0.7f, "PlaySFXJunkyardBossWinCutUp"},
            {0.9f, "OnHideSpoon"}}},
          {Anim::CLIP_BOSS_LOSE, {{0.0f, "PlaySFXJunkyardBossDeath"}}},
          {Anim::CLIP_BOSS_RUN_AWAY,
           {{0.0f, "RunAway01Stop"}, {0.3f, "RunAway02Tantrum"}, {0.6f, "RunAway03OutOfBreath"}}},
          {Anim::CLIP_BOSS_RESURRECTION, {{0.8f, "ResurrectionAnger"}, {1.0f, "ResurrectionOutro"}}}}},
        {"Library",
         {{Anim::CLIP_BOSS_HURT_SMALL, {{0.0f, "PlaySFXLibraryBossHurtSmall"}}},
          {Anim::CLIP_BOSS_HURT_MEDIUM, {{0.0f, "PlaySFXLibraryBossHurtMedium"}}},
          {Anim::CLIP_BOSS_HURT_LARGE, {{0.0f, "PlaySFXLibraryBossHurtLarge"}}},
          {Anim::CLIP_BOSS_ANGRY_SMALL, {{0.0f, "PlaySFXLibraryBossAngrySmall"}}},
          {Anim::CLIP_BOSS_ANGRY_MEDIUM, {{0.0f, "PlaySFXLibraryBossAngryMedium"}}},
          {Anim::CLIP_BOSS_ANGRY_LARGE, {{0.0f, "PlaySFXLibraryBossAngryLarge"}}},
          {Anim::CLIP_BOSS_WIN_START, {{0.5f, "PlaySFXLibraryBossWinSmash"}}},
          {Anim::CLIP_BOSS_WIN_LOOP, {{0.5f, "PlaySFXLibraryBossWinLaugh"}}},
          {Anim::CLIP_BOSS_RUN_AWAY,
           {{0.0f, "RunAway01FistShake"}, {0.3f, "RunAway02Tired"}, {0.6f, "RunAway03SpinAround"}}},
          {Anim::CLIP_BOSS_RESURRECTION, {{0.8f, "ResurrectionAnger"}, {1.0f, "ResurrectionOutro"}}}}},
        {"Pirate",
         {{Anim::CLIP_BOSS_RUNNING, {{0.0f, "ResumeSFXPirateBossRunning"}}},
          {Anim::CLIP_BOSS_HURT_SMALL, {{0.0f, "PlaySFXPirateBossHurtSmall"}}},
          {Anim::CLIP_BOSS_HURT_MEDIUM, {{0.0f, "PlaySFXPirateBossHurtMedium"}}},
          {Anim::CLIP_BOSS_HURT_LARGE, {{0.0f, "PlaySFXPirateBossHurtLarge"}}},
          {Anim::CLIP_BOSS_ANGRY_SMALL, {{0.0f, "PlaySFXPirateBossAngryShort"}}},
          {Anim::CLIP_BOSS_ANGRY_MEDIUM, {{0.0f, "PlaySFXPirateBossAngryShort"}}},
          {Anim::CLIP_BOSS_ANGRY_LARGE, {{0.0f, "PlaySFXPirateBossAngryLong"}}},
          {Anim::CLIP_BOSS_WIN_START, {{0.5f, "PlaySFXPirateBossWinGrab"}}},
          {Anim::CLIP_BOSS_WIN_LOOP, {{0.5f, "PlaySFXPirateBossWinChew"}}},
          {Anim::CLIP_BOSS_LOSE, {{0.0f, "PlaySFXPirateBossDeath"}}},
          {Anim::CLIP_BOSS_RUN_AWAY,
           {{0.0f, "RunAway01BigChomp"},
            {0.1f, "RunAway02Chomp1"},
            {0.2f, "RunAway03Chomp2"},
            {0.3f, "RunAway04Chomp3"},
            {0.4f, "RunAway05TentaFacepalm"},
            {0.5f, "RunAway06HeadShake1"},
            {0.6f, "RunAway07HeadShake2"},
            {0.7f, "RunAway08HeadShake3"},
            {0.8f, "RunAway09SpinAround"},
            {0.9f, "RunAway10RunAway"}}},
          {Anim::CLIP_BOSS_RESURRECTION, {{0.8f, "ResurrectionAnger"}, {1.0f, "ResurrectionOutro"}}}}},
    };
    static const SoundEvents none;
    // A world without an entry gets the empty list, a static because the function returns a
    // reference; its clips then keep just the shared events.
    auto it = events.find(world);
    return it != events.end() ? it->second : none;
}

// The shared timings with the world's sound events added to their clips, in time order.
TimingTable WorldBodyTimings(const std::string& world) {
    // A copy, since the merge below edits the events; the shared table must stay as it is for the
    // worlds built after this one.
    TimingTable table = BossAnimationTable::SharedBodyTimings();
    // Each sound list is joined to its clip by state name. A clip name that has no row in the
    // shared timings matches nothing and its sounds are dropped without an error, so a new clip
    // needs its row there first.
    for (const auto& [clip, sounds] : WorldSoundEvents(world)) {
        for (platform::anim::StateTiming& timing : table) {
            if (timing.state != clip) continue;
            timing.events.insert(timing.events.end(), sounds.begin(), sounds.end());
            // Sounds are appended behind the shared events and then sorted by time; the stable
            // sort keeps the shared event first where times are equal. The City runaway starts as
            // 0.4, 1.0 and gains 0.0, 0.2, 0.4, 0.6, 0.8. It ends as 0.0, 0.2, OnRunawaySlowDown
            // at 0.4, RunAway03Menacing at 0.4, 0.6, 0.8, 1.0.
            std::stable_sort(timing.events.begin(), timing.events.end(),
                             [](const platform::anim::TimedEvent& a, const platform::anim::TimedEvent& b) {
                                 return a.normalisedTime < b.normalisedTime;
                             });
        }
    }
    return table;
}

}  // namespace

// Our own clip lengths (seconds) and event times (normalised).
const TimingTable& BossAnimationTable::SharedBodyTimings() {
    // Rows that report a start and an end put them at 0.0 and 1.0, so the report follows the
    // clip's length: OnGetHitComplete comes after 0.4 s for the small hurt and after 0.6 s for the
    // large one. The range change differs, as its start is reported at 0.2 of 1.0 s. The looping
    // rows, running and the win loop, carry no shared events; what they fire comes from the
    // world's sounds.
    static const TimingTable table = {
        {Anim::CLIP_BOSS_RUNNING, 0.6f, Loop::Yes},
        {Anim::CLIP_BOSS_RANGE_CHANGE,
         1.0f,
         Loop::No,
         {{0.2f, "OnRangeChangeStart"}, {1.0f, "OnRangeChangeComplete"}}},
        {Anim::CLIP_BOSS_HURT_SMALL, 0.4f, Loop::No, {{0.0f, "OnGetHitStart"}, {1.0f, "OnGetHitComplete"}}},
        {Anim::CLIP_BOSS_HURT_MEDIUM, 0.5f, Loop::No, {{0.0f, "OnGetHitStart"}, {1.0f, "OnGetHitComplete"}}},
        {Anim::CLIP_BOSS_HURT_LARGE, 0.6f, Loop::No, {{0.0f, "OnGetHitStart"}, {1.0f, "OnGetHitComplete"}}},
        {Anim::CLIP_BOSS_ANGRY_SMALL,
         1.0f,
         Loop::No,
         {{0.0f, "OnGetAngryStart"}, {1.0f, "OnGetAngryComplete"}}},
        {Anim::CLIP_BOSS_ANGRY_MEDIUM,
         1.2f,
         Loop::No,
         {{0.0f, "OnGetAngryStart"}, {1.0f, "OnGetAngryComplete"}}},
        {Anim::CLIP_BOSS_ANGRY_LARGE,
         1.4f,
         Loop::No,
         {{0.0f, "OnGetAngryStart"}, {1.0f, "OnGetAngryComplete"}}},
        {Anim::CLIP_BOSS_WIN_START, 0.5f, Loop::No},
        {Anim::CLIP_BOSS_WIN_LOOP, 1.0f, Loop::Yes},
        {Anim::CLIP_BOSS_LOSE,
         2.5f,
         Loop::No,
         {{0.0f, "OnDeathStart"},
          {0.3f, "OnDeathSlowDown"},
          {0.6f, "OnDeathEyes"},
          {1.0f, "OnDeathComplete"}}},
        {Anim::CLIP_BOSS_RUN_AWAY,
         2.0f,
         Loop::No,
         {{0.4f, "OnRunawaySlowDown"}, {1.0f, "OnRunawayComplete"}}},
        {Anim::CLIP_BOSS_RESURRECTION,
         4.0f,
         Loop::No,
         {{0.0f, "OnResurrectionStart"},
          {0.2f, "OnResurrectionTwitching"},
          {0.4f, "OnResurrectionAnticipate"},
          {0.6f, "OnResurrectionFloating"},
          {0.8f, "OnResurrectionReviving"},
          {1.0f, "OnResurrectionComplete"}}},
    };
    return table;
}

const TimingTable& BossAnimationTable::FaceTimings() {
    // The state names here are the face triggers themselves, and FaceController makes its graph
    // from these rows, so a row added here becomes a new face without other code. The blink is the
    // one row that does not loop, because it has to end and give way to the normal face.
    static const TimingTable table = {
        {Anim::TRIGGER_FACE_NORMAL_FACE, 1.0f, Loop::Yes}, {Anim::TRIGGER_FACE_BLINK, 0.15f, Loop::No},
        {Anim::TRIGGER_FACE_ANGRY_FACE, 1.0f, Loop::Yes},  {Anim::TRIGGER_FACE_HURT_FACE, 1.0f, Loop::Yes},
        {Anim::TRIGGER_FACE_FORCE_FACE, 1.0f, Loop::Yes},  {Anim::TRIGGER_FACE_DEAD_FACE, 1.0f, Loop::Yes},
    };
    return table;
}

std::shared_ptr<const platform::anim::AnimatorController> BossAnimationTable::BodyController(
    const std::string& world) {
    // Built once for the four worlds, immutable after.
    static const std::map<std::string, std::shared_ptr<const platform::anim::AnimatorController>>
        controllers = [] {
            // The first call builds the controllers of all the worlds, whichever one was asked
            // for; later calls are just a look-up. The static's initialisation runs once even if
            // several threads arrive together.
            std::map<std::string, std::shared_ptr<const platform::anim::AnimatorController>> built;
            for (const char* name : WORLDS) built.emplace(name, BuildBodyController(name));
            return built;
        }();
    // An unknown world gets the first world's controller, Pirate's, instead of a null pointer. The
    // at() cannot throw, because that name was put in the map by the loop over WORLDS.
    auto it = controllers.find(world);
    return it != controllers.end() ? it->second : controllers.at(WORLDS[0]);
}

namespace {

// Puts one world's body graph together in steps: triggers, shared states, the transitions that
// enter them from any state, the shared attacks, the world's attacks and last the timings. Running
// is the hub that hurts, angers, the resurrection and finished attacks return to.
std::shared_ptr<const platform::anim::AnimatorController> BuildBodyController(const std::string& world) {
    AnimatorControllerBuilder b(world + "_Boss_Body");
    // The attack-finish trigger is declared here although no shared state below uses it. The
    // shared attacks leave their loops on it without declaring it, and the world clips are told
    // that it already exists.
    for (const char* trigger :
         {Anim::TRIGGER_RUNNING, Anim::TRIGGER_RANGE_CHANGE, Anim::TRIGGER_HURT_SMALL,
          Anim::TRIGGER_HURT_MEDIUM, Anim::TRIGGER_HURT_LARGE, Anim::TRIGGER_ANGRY_SMALL,
          Anim::TRIGGER_ANGRY_MEDIUM, Anim::TRIGGER_ANGRY_LARGE, Anim::TRIGGER_WIN, Anim::TRIGGER_LOSE,
          Anim::TRIGGER_RUN_AWAY, Anim::TRIGGER_RESURRECTION, Anim::TRIGGER_ATTACK_FINISH})
        b.trigger(trigger);
    // Neither state is given an exit: running loops, and the range change holds until a trigger
    // moves the boss on, for example the running trigger.
    b.state(Anim::CLIP_BOSS_RUNNING);
    b.state(Anim::CLIP_BOSS_RANGE_CHANGE);
    // These play once and fall back to running by themselves, so whoever sets a hurt or anger
    // trigger need not set the running trigger afterwards.
    for (const char* back :
         {Anim::CLIP_BOSS_HURT_SMALL, Anim::CLIP_BOSS_HURT_MEDIUM, Anim::CLIP_BOSS_HURT_LARGE,
          Anim::CLIP_BOSS_ANGRY_SMALL, Anim::CLIP_BOSS_ANGRY_MEDIUM, Anim::CLIP_BOSS_ANGRY_LARGE,
          Anim::CLIP_BOSS_RESURRECTION})
        b.state(back).exitTo(Anim::CLIP_BOSS_RUNNING);
    // The win runs on from its start clip into the loop without a second trigger. The loop, the
    // death and the runaway have no exit here, so the boss does not drop back to running at their
    // end.
    b.state(Anim::CLIP_BOSS_WIN_START).exitTo(Anim::CLIP_BOSS_WIN_LOOP);
    b.state(Anim::CLIP_BOSS_WIN_LOOP);
    b.state(Anim::CLIP_BOSS_LOSE);
    b.state(Anim::CLIP_BOSS_RUN_AWAY);
    // Each pair can interrupt whatever state is playing. The order of the rows matters when
    // several triggers are set in the same frame, so keep it when adding a row.
    const std::pair<const char*, const char*> entries[] = {
        {Anim::TRIGGER_RUNNING, Anim::CLIP_BOSS_RUNNING},
        {Anim::TRIGGER_HURT_SMALL, Anim::CLIP_BOSS_HURT_SMALL},
        {Anim::TRIGGER_HURT_MEDIUM, Anim::CLIP_BOSS_HURT_MEDIUM},
        {Anim::TRIGGER_HURT_LARGE, Anim::CLIP_BOSS_HURT_LARGE},
        {Anim::TRIGGER_ANGRY_SMALL, Anim::CLIP_BOSS_ANGRY_SMALL},
        {Anim::TRIGGER_ANGRY_MEDIUM, Anim::CLIP_BOSS_ANGRY_MEDIUM},
        {Anim::TRIGGER_ANGRY_LARGE, Anim::CLIP_BOSS_ANGRY_LARGE},
        // After the anger: an exit that is already at its range sets both in one frame, and
        // the range change must be the state that stays.
        {Anim::TRIGGER_RANGE_CHANGE, Anim::CLIP_BOSS_RANGE_CHANGE},
        {Anim::TRIGGER_WIN, Anim::CLIP_BOSS_WIN_START},
        {Anim::TRIGGER_LOSE, Anim::CLIP_BOSS_LOSE},
        {Anim::TRIGGER_RUN_AWAY, Anim::CLIP_BOSS_RUN_AWAY},
        {Anim::TRIGGER_RESURRECTION, Anim::CLIP_BOSS_RESURRECTION},
    };
    for (const auto& [trigger, state] : entries) b.fromAny().to(state).whenTrigger(trigger);
    // Has to come after the trigger declarations above, since its loop states wait for the
    // attack-finish trigger.
    BossSharedAttackAnimations::Add(b);
    // City and Junkyard add their states to the builder themselves; Library and Pirate hand over
    // lists of clips that BossAttackClips turns into states.
    if (world == "City") CityBossTemplates::AddAttackStates(b);
    if (world == "Junkyard") JunkyardBossTemplates::AddAttackStates(b);
    // The set names the trigger already declared above, which keeps it from being declared a
    // second time when an attack's clips use it.
    if (world == "Library")
        BossAttackClips::Add(b, LibraryBossTemplates::AttackClips(), {Anim::TRIGGER_ATTACK_FINISH});
    if (world == "Pirate")
        BossAttackClips::Add(b, PirateBossTemplates::AttackClips(), {Anim::TRIGGER_ATTACK_FINISH});
    // Covers the shared states alone. The shared attacks and the BossAttackClips states set their
    // lengths and events as they are added.
    b.timings(WorldBodyTimings(world));
    return b.build();
}

}  // namespace

std::shared_ptr<const platform::anim::AnimatorController> BossAnimationTable::FaceController() {
    // Made at the first call and shared by the bosses of all worlds; only the sheets the face
    // shows differ between worlds.
    static const std::shared_ptr<const platform::anim::AnimatorController> controller = [] {
        AnimatorControllerBuilder b(FACE_CONTROLLER);
        for (const auto& timing : FaceTimings()) b.trigger(timing.state);
        // One name serves as trigger and state, and every face can be entered from any other, so
        // setting a face's trigger is enough to show it.
        for (const auto& timing : FaceTimings()) {
            platform::anim::StateBuilder& state = b.state(timing.state);
            // After its 0.15 s the blink goes back to the normal face, not to the face shown
            // before it. The other faces loop until another trigger arrives.
            if (timing.state == Anim::TRIGGER_FACE_BLINK) state.exitTo(Anim::TRIGGER_FACE_NORMAL_FACE);
            b.fromAny().to(timing.state).whenTrigger(timing.state);
        }
        b.timings(FaceTimings());
        return b.build();
    }();
    return controller;
}

}  // namespace kvo::zeph
