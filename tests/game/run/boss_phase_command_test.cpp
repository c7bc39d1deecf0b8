// The boss commands that frame a fight and end it, on the run's own boss with a probe animator
// (the tests raise the animation events themselves): the entrance and exit timelines, the runaway,
// the resurrection and the victory after a kill by another actor.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/i_character_killer.hpp"
#include "actors/i_game_over_prompt.hpp"
#include "actors/minion.hpp"
#include "actors/obstacle.hpp"
#include "actors/projectile.hpp"
#include "actors/run_host.hpp"
#include "bosses/common/boss_base_entrance_command.hpp"
#include "bosses/common/boss_event_actions.hpp"
#include "bosses/common/boss_exit_command.hpp"
#include "bosses/common/boss_resurrection_command.hpp"
#include "bosses/common/boss_runaway_command.hpp"
#include "bosses/common/boss_victory_from_character_killer_command.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/animator_controller_builder.hpp"
#include "platform/core/object.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/minion_spawn_definition.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/modules/animation_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/projectile_session.hpp"
#include "run/timing/game_timer.hpp"
#include "tests/game/run/boss_phase_test.hpp"

namespace kvo::zeph::test {
namespace {

using Anim = BossAnimationConstants;

// ---- Entrance and exit -------------------------------------------------------------------------

TEST_F(BossPhaseTest, TheEntranceWaitsOnTheRunClockDropsInPointSixSecondsLandsAndFallsBack) {
    // The benched height, the distance of 110 and the obstacle camera all differ from what the
    // entrance sets, so the later checks cannot pass on leftover values.
    boss->SetVirtualPositionY(Boss::BENCHED_VIRTUAL_Y);
    boss->SetVirtualZDistanceToCharacter(110.0f);
    Rig().TransitionToMode(CameraMode::OBSTACLE, nullptr, true);
    auto entrance = Executed<BossBaseEntranceCommand>();

    // A paused run holds the first wait.
    RunFor(1.0f);
    SetPaused(true);
    // Frames stepped while paused must not count toward the wait. The 1.0 s before the pause and
    // the 1.45 s after it make 2.45 s of run time, with the boss still benched; at 2.51 s he
    // stands at the start of the fall.
    step(120);
    SetPaused(false);
    RunFor(1.45f);
    EXPECT_FLOAT_EQ(boss->VirtualPositionY(), Boss::BENCHED_VIRTUAL_Y);
    RunFor(0.06f);
    EXPECT_FLOAT_EQ(boss->VirtualPositionY(), BossBaseEntranceCommand::FALL_START_HEIGHT);
    EXPECT_FLOAT_EQ(boss->VirtualZDistanceToCharacter(), BossBaseEntranceCommand::FALL_START_DISTANCE);
    RunFor(0.05f);
    // The fight camera takes over while the boss still hangs at the start height, about half a
    // second before the drop begins.
    EXPECT_EQ(Rig().ActiveMode(), CameraMode::BOSS_FIGHT);
    // The drop runs 35 to 0 at one speed from 3.11 s to about 3.71 s.
    RunFor(0.85f);
    // The clock stands near 3.41 s, so (3.41 - 3.11) / 0.6 is 0.5 and the expected height 17.5.
    // The drop covers about 58 units a second, so the tolerance of 1.5 forgives roughly 0.026 s of
    // frame rounding.
    EXPECT_NEAR(boss->VirtualPositionY(), 35.0f * (1.0f - (runTime - 3.11f) / 0.6f), 1.5f);
    // The number after the cue is its audio group, as PhaseRunHost writes it in the journal. The
    // cue belongs to the touchdown and must not sound in mid-air.
    EXPECT_FALSE(WasPlayed("BrimbleLand.asset 3"));
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(boss->VirtualPositionY(), 0.0f);
    EXPECT_TRUE(WasPlayed("BrimbleLand.asset 3"));
    EXPECT_TRUE(IsSet(Anim::TRIGGER_ANGRY_SMALL));
    // Landing does not finish the command: it now waits for the animation event that ends the
    // anger, which the test raises itself.
    EXPECT_EQ(completions, 0);

    // The anger's end starts the fall back to the projectile range at 6 units a second.
    Relay().OnBossGetAngryComplete.raise();
    const float range = boss->VirtualZDistanceProjectileRange();
    // The two runs bracket the end of the move, 0.1 s before the computed time and 0.1 s after it.
    RunFor((range - BossBaseEntranceCommand::FALL_START_DISTANCE) / 6.0f - 0.1f);
    EXPECT_EQ(completions, 0);
    RunFor(0.2f);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(boss->VirtualZDistanceToCharacter(), range);
    // The same event may come again after completion. It must not complete the command a second
    // time.
    Relay().OnBossGetAngryComplete.raise();
    RunFor(3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(BossPhaseTest, AnEntranceClearedDuringItsFallStopsWhereTheBossIs) {
    auto entrance = Executed<BossBaseEntranceCommand>();
    // At 2.505 s the boss has just been put at the start height and the drop, due at about 3.11 s,
    // has not begun.
    RunFor(2.505f);
    ASSERT_FLOAT_EQ(boss->VirtualPositionY(), BossBaseEntranceCommand::FALL_START_HEIGHT);
    entrance->Dispose();
    // Disposing twice must be harmless.
    entrance->Dispose();
    // This runs to about 4.5 s, past the 3.71 s at which an undisturbed entrance would have
    // landed. An unchanged height and no landing cue show that the pending steps were cancelled.
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(boss->VirtualPositionY(), BossBaseEntranceCommand::FALL_START_HEIGHT);
    EXPECT_FALSE(WasPlayed("BrimbleLand.asset 3"));
    // The anger event must find no listener left that would start the fall back and complete the
    // command.
    Relay().OnBossGetAngryComplete.raise();
    RunFor(3.0f);
    EXPECT_EQ(completions, 0);
}

// One row for each anger level: the trigger the entrance uses for it, and the trigger the exit
// sets when the boss leaves at that level.
struct AngerCase {
    const char* Name;
    BossAngerState Anger;
    const char* Entrance;
    const char* Exit;
};

class BossAngerTriggerTest : public BossPhaseTest, public ::testing::WithParamInterface<AngerCase> {};

TEST_P(BossAngerTriggerTest, TheExitPlaysTheAngerTheBossReachesAndTheEntranceItsOwn) {
    EXPECT_EQ(BossBaseEntranceCommand::EntranceTriggerFor(GetParam().Anger), GetParam().Entrance);
    // The level has to be set before the exit executes, because the trigger is checked straight
    // afterwards.
    boss->SetAngerState(GetParam().Anger);
    auto exit = Executed<BossExitCommand>();
    EXPECT_TRUE(IsSet(GetParam().Exit));
}

// The entrance uses the trigger of the current level and the exit that of the next one, wrapping
// round at the end: LIGHT exits with Angry_Medium, HEAVY with Angry_Small. The last argument turns
// Name into part of the test's name, so it must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Angers, BossAngerTriggerTest,
    ::testing::Values(AngerCase{"Light", BossAngerState::LIGHT, "Angry_Small", "Angry_Medium"},
                      AngerCase{"Medium", BossAngerState::MEDIUM, "Angry_Medium", "Angry_Large"},
                      AngerCase{"Heavy", BossAngerState::HEAVY, "Angry_Large", "Angry_Small"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BossPhaseTest, TheExitFallsBackFacingAheadThenChangesRangeAndJumpsOutOfSight) {
    boss->SetVirtualZDistanceToCharacter(boss->VirtualZDistanceProjectileRange());
    boss->SetVirtualPositionY(0.0f);
    // A turn of 30 degrees gives the exit something to undo; the yaw must be back at 0 when the
    // fall back is over.
    boss->Orientation->setLocalEulerAngles(platform::Vec3(0.0f, 30.0f, 0.0f));
    int playedOut = 0;
    auto exit = std::make_shared<BossExitCommand>();
    // Both handlers are attached before Execute, so an event raised during Execute itself would be
    // counted too.
    exit->OnBossPlayOutComplete.add([&playedOut] { ++playedOut; });
    exit->OnComplete.add([this](void*, const velmo::EventArgs&) { ++completions; });
    exit->Execute();
    // 6 units at 5 a second.
    RunFor(1.1f);
    EXPECT_EQ(playedOut, 0);
    RunFor(0.2f);
    EXPECT_EQ(playedOut, 1);
    EXPECT_NEAR(Yaw(), 0.0f, 0.01f);
    EXPECT_EQ(Rig().ActiveMode(), CameraMode::OBSTACLE);
    EXPECT_TRUE(IsSet(Anim::TRIGGER_RANGE_CHANGE));
    // Play-out and completion are separate events. After the first, the command waits without a
    // time limit of its own within these 2 s, until the animation reports the start of the range
    // change.
    RunFor(2.0f);
    EXPECT_EQ(completions, 0) << "waits for the range change";

    Relay().OnBossRangeChangeStart.raise();
    // The jump reaches its full height between 0.7 s and 0.85 s after the event, and completion
    // comes with it.
    RunFor(0.7f);
    EXPECT_LT(boss->VirtualPositionY(), BossExitCommand::JUMP_HEIGHT);
    EXPECT_EQ(completions, 0);
    RunFor(0.15f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(playedOut, 1);
    EXPECT_FLOAT_EQ(boss->VirtualPositionY(), BossExitCommand::JUMP_HEIGHT);
}

// An attack that left the boss where the exit falls back to: the move ends before the animator
// took the anger trigger, which must not cut the range change short.
TEST_F(BossPhaseTest, AnExitWithNothingToFallBackStillChangesRange) {
    // This is the very distance the fall back aims for, so there is nothing left to move.
    boss->SetVirtualZDistanceToCharacter(boss->VirtualZDistanceProjectileRange() +
                                         BossExitCommand::FALL_BACK_BEYOND_RANGE);
    auto exit = Executed<BossExitCommand>();
    EXPECT_TRUE(IsSet(Anim::TRIGGER_ANGRY_MEDIUM));
    // A single step is enough to end the empty move. Setting the range change must also clear the
    // anger trigger, or both would be pending and the animator could take the anger.
    step(1);
    EXPECT_TRUE(IsSet(Anim::TRIGGER_RANGE_CHANGE));
    EXPECT_FALSE(IsSet(Anim::TRIGGER_ANGRY_MEDIUM));
}

TEST_F(BossPhaseTest, ALandingCueIsRefusedForABossTypeOutsideTheFour) {
    EXPECT_STREQ(BossBaseEntranceCommand::LandingCueFor(BossType::INKWELL), "FolianLand.asset");
    // A try block takes the place of EXPECT_THROW because the message is checked as well: it has
    // to name the refused value, here 7.
    try {
        BossBaseEntranceCommand::LandingCueFor(static_cast<BossType>(7));
        FAIL() << "accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("7"), std::string::npos) << error.what();
    }
}

// ---- Runaway ----------------------------------------------------------------------------------

TEST_F(BossPhaseTest, TheRunawayBacksOffStopsTheCharacterHalfASecondAfterTheSlowDownAndRacesOff) {
    boss->SetVirtualZDistanceToCharacter(boss->VirtualZDistanceProjectileRange());
    auto runaway = Executed<BossRunawayCommand>();
    EXPECT_EQ(boss->BossSession()->State(), BossState::PRE_DYING);
    // An exact count is used instead of WasPlayed, which would also accept a cue played twice.
    EXPECT_EQ(std::count(host->Played.begin(), host->Played.end(), "BrimbleRunAwayRev.asset 1"), 1);
    // From the projectile range back to 15 at 5 a second.
    const float backOff =
        (boss->VirtualZDistanceProjectileRange() - BossRunawayCommand::BACK_OFF_DISTANCE) / 5.0f;
    RunFor(backOff - 0.1f);
    EXPECT_FALSE(IsSet(Anim::TRIGGER_RUN_AWAY));
    RunFor(0.2f);
    EXPECT_TRUE(IsSet(Anim::TRIGGER_RUN_AWAY));
    EXPECT_EQ(Rig().ActiveMode(), CameraMode::BOSS_PRE_RUNAWAY);

    Relay().OnBossRunawaySlowDown.raise();
    // Checks at 0.45 s and 0.55 s enclose the half second. The boss and the character must both
    // still be moving at the first and both stand still at the second.
    RunFor(0.45f);
    EXPECT_GT(RunCharacter().Session()->Speed, 0.0f);
    EXPECT_GT(boss->Session()->Speed, 0.0f);
    RunFor(0.1f);
    EXPECT_FLOAT_EQ(RunCharacter().Session()->Speed, 0.0f);
    EXPECT_FLOAT_EQ(boss->Session()->Speed, 0.0f);

    // The yaw is stored before the event because the turn happens while the event is being raised,
    // with no step in between.
    const float yaw = Yaw();
    Relay().OnBossRunawayComplete.raise();
    EXPECT_EQ(Rig().ActiveMode(), CameraMode::BOSS_RUNAWAY);
    EXPECT_TRUE(IsSet(Anim::TRIGGER_RUNNING));
    // The absolute difference accepts a turn in either direction: 0 to 180 and 180 to 0 both give
    // 180.
    EXPECT_NEAR(std::fabs(Yaw() - yaw), 180.0f, 0.01f);
    // The run off ends between 4.9 s and 5.05 s after the event, and only then does the command
    // complete.
    RunFor(4.9f);
    EXPECT_EQ(completions, 0);
    RunFor(0.15f);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(boss->VirtualZDistanceToCharacter(), BossRunawayCommand::RUN_OFF_DISTANCE);
}

// ---- Resurrection -----------------------------------------------------------------------------

TEST_F(BossPhaseTest, TheResurrectionFollowsItsAnimationWithTheCameraAndTheMusic) {
    // Starting from another mode makes the move to the resurrection's first framing a real
    // transition, whose end the command waits for.
    Rig().TransitionToMode(CameraMode::BOSS_DEATH, boss, true);
    auto resurrection = Executed<BossResurrectionCommand>();
    EXPECT_EQ(host->Music, (Journal{"pause 2"}));
    EXPECT_EQ(Rig().ActiveMode(), CameraMode::BOSS_RESURRECT_PRE_START);
    EXPECT_FALSE(IsSet(Anim::TRIGGER_RESURRECTION)) << "waits for the camera";
    RunFor(3.0f);
    EXPECT_TRUE(IsSet(Anim::TRIGGER_RESURRECTION));
    EXPECT_TRUE(WasPlayed("BossResurrectionIntro.asset 1"));

    // Pairs an animation event with the camera mode it must bring.
    struct Step {
        platform::Event<>* Event;
        CameraMode Mode;
    };
    BossEventActions& relay = Relay();
    for (const Step& event :
         {Step{&relay.OnBossResurrectionStart, CameraMode::BOSS_RESURRECT_START},
          Step{&relay.OnBossResurrectionTwitching, CameraMode::BOSS_RESURRECT_TWITCH},
          Step{&relay.OnBossResurrectionAnticipate, CameraMode::BOSS_RESURRECT_ANTICIPATE},
          Step{&relay.OnBossResurrectionFloating, CameraMode::BOSS_RESURRECT_FLOATING},
          Step{&relay.OnBossResurrectionReviving, CameraMode::BOSS_RESURRECT_REVIVING}}) {
        // The mode is checked without a step in between, so the camera has to switch inside the
        // event's handler. The events are raised in the order in which the resurrection goes
        // through them.
        event.Event->raise();
        EXPECT_EQ(Rig().ActiveMode(), event.Mode);
    }
    EXPECT_TRUE(WasPlayed("BossResurrectionMiddle.asset 1"));
    EXPECT_GE(Rig().ActiveShakeCount(), 1u);
    EXPECT_EQ(completions, 0);
    relay.OnBossResurrectionComplete.raise();
    EXPECT_EQ(completions, 1);
    // Pausing and resuming use different play modes, 2 and 1, and the music resumes no earlier
    // than completion.
    EXPECT_EQ(host->Music, (Journal{"pause 2", "resume 1"}));
    relay.OnBossResurrectionComplete.raise();
    EXPECT_EQ(completions, 1);
}

// The rig already framing the start sends no end of a transition: the resurrection goes on.
TEST_F(BossPhaseTest, TheResurrectionGoesOnAtOnceWhenTheCameraAlreadyFramesItsStart) {
    Rig().TransitionToMode(CameraMode::BOSS_RESURRECT_PRE_START, boss, true);
    auto resurrection = Executed<BossResurrectionCommand>();
    // No time is run before this check, unlike in the test above, where the trigger comes after
    // the camera's move.
    EXPECT_TRUE(IsSet(Anim::TRIGGER_RESURRECTION));
    Relay().OnBossResurrectionComplete.raise();
    EXPECT_EQ(completions, 1);
}

TEST_F(BossPhaseTest, AResurrectionDisposedBeforeTheCameraArrivesLeavesNothingBehind) {
    Rig().TransitionToMode(CameraMode::BOSS_DEATH, boss, true);
    auto resurrection = Executed<BossResurrectionCommand>();
    resurrection->Dispose();
    // In the undisturbed case 3 s are enough for the camera to arrive and the trigger to be set,
    // so a listener left behind would show here.
    RunFor(3.0f);
    EXPECT_FALSE(IsSet(Anim::TRIGGER_RESURRECTION));
    Relay().OnBossResurrectionComplete.raise();
    EXPECT_EQ(completions, 0);
    // Disposal does not resume the music: the pause made at the start stays the sole entry.
    EXPECT_EQ(host->Music, (Journal{"pause 2"}));
}

// ---- Victory after a kill by another actor -----------------------------------------------------

class BossKillerVictoryTest;

struct KillerCase {
    const char* Name;
    // A function and not an actor, because the cases are built before a fixture exists, while the
    // killer has to be spawned in a run that is already set up.
    std::function<AbstractActor*(BossKillerVictoryTest&)> Make;
    // The killer's part has ended by the end of the command's execution.
    bool KillerAtOnce;
};

// The using declarations below lift inherited members to public, since the Make functions are
// lambdas outside the class and could not reach them otherwise.
class BossKillerVictoryTest : public BossPhaseTest, public ::testing::WithParamInterface<KillerCase> {
public:
    using platform::testkit::EngineTest::stepUntil;
    using RunTest::registry;
    using RunTest::world;
    GameplayDirector& Director() { return *world().Director(); }
    platform::Vec3 Ahead() { return RunCharacter().VirtualPosition() + platform::Vec3(0.0f, 0.0f, 20.0f); }
};

TEST_P(BossKillerVictoryTest, WaitsForTheKillerTheCharacterAndTheBossThenStartsTheLossCards) {
    AbstractActor* killer = GetParam().Make(*this);
    ASSERT_NE(killer, nullptr);
    auto* asKiller = dynamic_cast<ICharacterKiller*>(killer);
    ASSERT_NE(asKiller, nullptr);
    boss->CharacterPreDeathByObstacle();
    auto victory = Executed<BossVictoryFromCharacterKillerCommand>(asKiller);
    // One prompt is opened, and it reports a loss for the player.
    EXPECT_EQ(host->PromptsWon, (std::vector<bool>{false}));
    EXPECT_EQ(Rig().ActiveMode(), CameraMode::CHARACTER_DEATH_BY_OBSTACLE);
    EXPECT_EQ(victory->IsCharacterKillerComplete(), GetParam().KillerAtOnce);
    EXPECT_TRUE(victory->IsBossComplete()) << "the boss answers at once";
    EXPECT_FALSE(victory->IsCharacterComplete());
    EXPECT_TRUE(RunCharacter().IsDying());

    // The character's death animation reports; the cards start half a second after the last.
    float lastAt = -1.0f;
    ASSERT_TRUE(stepUntil(
        [&] {
            if (lastAt < 0.0f && victory->IsCharacterKillerComplete() && victory->IsCharacterComplete())
                lastAt = runTime;
            // The time is noted before the cards are looked at, so a step that brought both would
            // still have a start to measure from.
            return host->Prompt->CardsBegun > 0;
        },
        60 * 10, "cards"));
    EXPECT_NEAR(runTime - lastAt, BossVictoryFromCharacterKillerCommand::END_WAIT_DURATION, 0.05f);
    EXPECT_EQ(completions, 1);
    // A further second shows that the cards are not begun again after completion.
    RunFor(1.0f);
    EXPECT_EQ(host->Prompt->CardsBegun, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Killers, BossKillerVictoryTest,
    ::testing::Values(
        KillerCase{"Obstacle",
                   [](BossKillerVictoryTest& t) -> AbstractActor* {
                       // The spawned actor is read from the back of its type's list, which relies
                       // on the newest one standing last.
                       t.Director().HandleOnSpawnObstacle(t.Ahead(), ObstacleSize::SMALL);
                       auto* obstacle =
                           dynamic_cast<Obstacle*>(t.world().GetActorsOfType(ActorType::OBSTACLE).back());
                       // An obstacle in front of the character has opened.
                       t.stepUntil([obstacle] { return obstacle->State() == ObstacleState::ENGAGED; }, 600,
                                   "engaged");
                       return obstacle;
                   },
                   false},
        KillerCase{"Danger",
                   [](BossKillerVictoryTest& t) -> AbstractActor* {
                       t.Director().HandleOnSpawnDanger(t.Ahead());
                       return t.world().GetActorsOfType(ActorType::DANGER).back();
                   },
                   true},
        KillerCase{"Minion",
                   [](BossKillerVictoryTest& t) -> AbstractActor* {
                       return t.Director().SpawnMinion(MinionSpawnDefinition(MinionType::WALKER));
                   },
                   true},
        KillerCase{"Projectile",
                   [](BossKillerVictoryTest& t) -> AbstractActor* {
                       const GameDefinition& content = *t.registry().GameSession->Definition;
                       // A projectile comes from the asset manager with a session built on one of
                       // the run's own definitions, and has to be spawned into the world
                       // separately.
                       Projectile* projectile =
                           GameAssetManager::Instance()->GetProjectile(std::make_shared<ProjectileSession>(
                               content.GetProjectileDefinitionByID("projectile_city_barrel")));
                       t.Director().SpawnActor(projectile, t.Ahead());
                       return projectile;
                   },
                   true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BossPhaseTest, ASkipOnThePromptEndsTheKillersVictoryOnceAndTheLaterReactionsDoNothing) {
    world().Director()->HandleOnSpawnDanger(RunCharacter().VirtualPosition() +
                                            platform::Vec3(0.0f, 0.0f, 20.0f));
    auto* danger = dynamic_cast<ICharacterKiller*>(world().GetActorsOfType(ActorType::DANGER).back());
    auto victory = Executed<BossVictoryFromCharacterKillerCommand>(danger);
    // The skip begins the cards from the prompt's side and raises its event. The command must
    // complete on that without beginning the cards itself, or the count would be 2.
    host->Prompt->Skip();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(host->Prompt->CardsBegun, 1);
    RunFor(3.0f);
    // The reactions the victory was waiting for arrive late, and the second run below is longer
    // than the half-second end wait, so a second start would be seen.
    RunCharacter().OnDeathByObstacleComplete.raise();
    boss->OnCharacterDeathByObstacleComplete.raise();
    RunFor(1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(host->Prompt->CardsBegun, 1);
}

// A killer whose pooled actor went back to its pool before the victory began has nothing left to
// play: the victory does not wait for it.
TEST_F(BossPhaseTest, AKillerAlreadyGoneIsNotWaitedFor) {
    Minion* minion = world().Director()->SpawnMinion(MinionSpawnDefinition(MinionType::WALKER));
    ASSERT_NE(minion, nullptr);
    minion->Cull();
    // The steps let the cull take effect before the command looks at the killer.
    step(2);
    auto victory = Executed<BossVictoryFromCharacterKillerCommand>(minion);
    EXPECT_TRUE(victory->IsCharacterKillerComplete());
}

}  // namespace
}  // namespace kvo::zeph::test
