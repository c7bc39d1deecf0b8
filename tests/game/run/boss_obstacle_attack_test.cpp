// The obstacle phase (its waves, barrels and pause) and the two attacks every boss shares (the
// summon and the barrel throw, with their intensity records and the barrel flights), on the run's
// own boss with a probe animator.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/effect.hpp"
#include "actors/minion.hpp"
#include "actors/projectile.hpp"
#include "bosses/common/boss_attack_spawn_minions_command.hpp"
#include "bosses/common/boss_attack_spawn_minions_intensity_vo.hpp"
#include "bosses/common/boss_attack_thrown_obstacle_command.hpp"
#include "bosses/common/boss_attack_thrown_obstacle_intensity_vo.hpp"
#include "bosses/common/boss_barrel_table.hpp"
#include "bosses/common/boss_obstacle_mode_command.hpp"
#include "bosses/common/rolling_obstacle_controller.hpp"
#include "bosses/minion_modifier_vo.hpp"
#include "bosses/projectile_modifier_vo.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/minion_spawn_definition.hpp"
#include "run/definitions/obstacle_mode_vo.hpp"
#include "run/definitions/projectile_definition.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/projectile_session.hpp"
#include "run/spawning/lane_target_enum_sets.hpp"
#include "tests/game/run/boss_phase_test.hpp"

namespace kvo::zeph::test {
namespace {

// A stage whose minion limit lets a whole wave out at once.
class ObstacleModeTest : public BossPhaseTest {
protected:
    // Set in the constructor so that the value stands before SetUp runs.
    ObstacleModeTest() { stage = EpisodeStageType::STAGE_7; }

    void SetUp() override {
        BossPhaseTest::SetUp();
        // The boss leaves play for its first obstacle phase; its exit is cleared at once.
        boss->ExitFromPlay();
        boss->ClearPatterns();
        // Where the exit leaves it.
        boss->SetVirtualZDistanceToCharacter(boss->VirtualZDistanceProjectileRange() + 6.0f);
        step(1);
        data = boss->BossSession()->FirstObstacleModeData();
        // A copy by value. Mode writes its wave numbers into the shared record, and TearDown puts
        // this copy back so that they do not reach the next test.
        kept = *data;
    }
    void TearDown() override {
        // The pointer is still null if SetUp stopped before reaching the record.
        if (data) *data = kept;
        BossPhaseTest::TearDown();
    }

    // The numbers go into the record before Execute, and the handlers are attached before it as
    // well, because the mode can add its portal or complete inside that call.
    std::shared_ptr<BossObstacleModeCommand> Mode(int32_t waveSize, int32_t waveCount) {
        data->WaveSize = waveSize;
        data->WaveCount = waveCount;
        auto mode = std::make_shared<BossObstacleModeCommand>();
        mode->OnShouldAddActor.add([this](AbstractActor* actor) { Add(actor); });
        mode->OnComplete.add([this](void*, const velmo::EventArgs&) { ++completions; });
        mode->Execute();
        return mode;
    }
    // As the boss does for the commands it runs: into the world.
    void Add(AbstractActor* actor) {
        // The run time is noted as the actor is added; EffectTimes and the barrel test measure
        // their delays from these times.
        added.push_back({actor, runTime});
        boss->OnShouldAddActor.raise(actor);
    }
    // Spawned by the director and not by the mode, so it stands for a minion left over from the
    // fight before.
    Minion* SpawnedMinion() {
        return world().Director()->SpawnMinion(MinionSpawnDefinition(MinionType::WALKER));
    }
    void KillAll() {
        for (Minion* minion : world().Director()->ActiveMinions()) minion->Cull();
    }
    // The times the mode placed an effect of the id.
    std::vector<float> EffectTimes(const std::string& id) const {
        std::vector<float> times;
        for (const auto& [actor, at] : added)
            if (auto* effect = dynamic_cast<Effect*>(actor); effect && effect->CurrentEffectID() == id)
                times.push_back(at);
        return times;
    }

    struct Added {
        // Not owned: the actor may have been culled since it was recorded.
        AbstractActor* Actor;
        float At;
    };
    std::vector<Added> added;
    std::shared_ptr<ObstacleModeVO> data;
    ObstacleModeVO kept;
};

TEST_F(ObstacleModeTest, AWaveComesOneSecondApartAndTheNextWaitsForItsMinionsToGo) {
    // Must be live before the mode executes, as the mode counts the minions it finds at its start.
    Minion* left = SpawnedMinion();
    ASSERT_NE(left, nullptr);
    auto mode = Mode(3, 2);
    EXPECT_EQ(mode->ActiveMinionCount(), 1u) << "the fight's minion is waited for too";
    ASSERT_NE(mode->MinionSpawnerEffectActor(), nullptr);
    EXPECT_FLOAT_EQ(mode->MinionSpawnerEffectActor()->VirtualPositionY(),
                    BossObstacleModeCommand::PORTAL_HEIGHT);
    std::vector<float> grew;
    // Listens on the boss's event, to which Add passes on what the mode adds, and is attached
    // after the leftover minion was spawned, so that one is not among the times.
    boss->OnShouldAddActor.add([&](AbstractActor* actor) {
        if (dynamic_cast<Minion*>(actor)) grew.push_back(runTime);
    });
    // The death of the leftover minion is what lets the first wave begin.
    left->Cull();
    ASSERT_TRUE(stepUntil([&] { return grew.size() == 3; }, 60 * 5, "a wave of three"));
    EXPECT_NEAR(grew[1] - grew[0], 1.0f, 0.05f);
    EXPECT_NEAR(grew[2] - grew[1], 1.0f, 0.05f);
    // The count is of waves still to come: it began at 2 and the first wave has used one.
    EXPECT_EQ(mode->MinionWaveCount(), 1);
    RunFor(3.0f);
    EXPECT_EQ(mode->MinionWaveCount(), 1) << "no wave while minions live";

    KillAll();
    // 0.2 s after the deaths is short of the 0.3125 s delay. The next 0.25 s bring it to 0.45 s,
    // past the delay, and the last wave is taken.
    RunFor(0.2f);
    EXPECT_EQ(mode->MinionWaveCount(), 1) << "the check waits 0.3125 s after the last death";
    RunFor(0.25f);
    EXPECT_EQ(mode->MinionWaveCount(), 0);
    // Long enough for all three minions of the last wave, a second apart, to be out before they
    // are killed together.
    RunFor(2.5f);
    KillAll();
    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 60, "complete"));
    EXPECT_EQ(mode->State(), velmo::CommandStateEnum::DISPOSED);
    // Completion has already disposed the command, so this second call has to be harmless.
    mode->Dispose();
}

// The portal going first must not keep the phase waiting for a minion that has died.
TEST_F(ObstacleModeTest, ADeadMinionLeavesThePhaseAlsoWhenThePortalHasGone) {
    Minion* minion = SpawnedMinion();
    ASSERT_NE(minion, nullptr);
    // With no waves to come, the leftover minion is all that keeps the phase from completing.
    auto mode = Mode(1, 0);
    ASSERT_NE(mode->MinionSpawnerEffectActor(), nullptr);
    mode->MinionSpawnerEffectActor()->Cull();
    // Lets the portal's removal take effect before the minion dies, which is the order under test.
    step(2);
    minion->Cull();
    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 60, "complete"));
}

struct BarrelCase {
    const char* Name;
    ObstacleModeType Mode;
    // Whether the mode drops barrels on a character that stays in one lane.
    bool Drops;
};

class ObstacleBarrelTest : public ObstacleModeTest, public ::testing::WithParamInterface<BarrelCase> {};

TEST_P(ObstacleBarrelTest, OneLaneForThirtySecondsBringsATargetThenOneEveryFiveAndALaneChangeStartsOver) {
    // Set before the mode executes, as the active mode decides whether it drops barrels.
    boss->SetActiveObstacleMode(GetParam().Mode);
    // So many waves that the phase cannot complete during the time measured.
    auto mode = Mode(1, 1000);
    EXPECT_EQ(mode->IsProjectileMode(), GetParam().Drops);
    // Covers the targets at 30 s and 35 s but not the one that would follow at 40 s, hence exactly
    // two.
    RunFor(36.0f);
    const std::vector<float> targets = EffectTimes(Effect::BOSS_TELEGRAPH_TARGET_ID);
    if (!GetParam().Drops) {
        EXPECT_TRUE(targets.empty());
        return;
    }
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_NEAR(targets[0], 30.0f, 0.05f);
    EXPECT_NEAR(targets[1], 35.0f, 0.05f);
    EXPECT_EQ(mode->ProjectileID(), "projectile_city_barrel");
    RunCharacter().OnCharacterLaneChange.raise();
    // This reaches 61 s. Without the restart, targets would have come from 40 s on; counted from
    // the lane change at 36 s, only 25 of the 30 s have passed.
    RunFor(25.0f);
    EXPECT_EQ(EffectTimes(Effect::BOSS_TELEGRAPH_TARGET_ID).size(), 2u) << "30 s from the lane change";
}

INSTANTIATE_TEST_SUITE_P(Modes, ObstacleBarrelTest,
                         ::testing::Values(BarrelCase{"Walkers", ObstacleModeType::WALKERS, true},
                                           BarrelCase{"FlyersSimple", ObstacleModeType::FLYERS_SIMPLE, true},
                                           BarrelCase{"Flyers", ObstacleModeType::FLYERS, false},
                                           BarrelCase{"NightmareWalkers", ObstacleModeType::NIGHTMARE_WALKERS,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ObstacleModeTest, ABarrelDropsOnTheTargetedLaneMeetsTheCharacterOnTheGroundAndEndsTenAhead) {
    boss->SetActiveObstacleMode(ObstacleModeType::WALKERS);
    auto mode = Mode(1, 1000);
    // The target comes at 30 s and the barrel 1.2 s later, so at 31.5 s the barrel is in flight
    // and the second target, at 35 s, is still to come.
    RunFor(31.5f);
    Projectile* barrel = nullptr;
    for (const auto& [actor, at] : added)
        if (auto* projectile = dynamic_cast<Projectile*>(actor)) barrel = projectile;
    ASSERT_NE(barrel, nullptr);
    // Comparing with the last entry also requires the barrel to be the newest actor added.
    EXPECT_NEAR(EffectTimes(Effect::BOSS_TELEGRAPH_TARGET_ID).front() + 1.2f, added.back().At, 0.05f);
    const float characterSpeed = RunCharacter().Session()->Speed;
    EXPECT_FLOAT_EQ(barrel->Session()->Speed, characterSpeed * BossObstacleModeCommand::BARREL_SPEED_FACTOR);
    // Below zero means not yet measured, so the height is taken once, on the first frame on which
    // the barrel has reached the character.
    float heightAtCharacter = -1.0f;
    float endAhead = 0.0f;
    ASSERT_TRUE(stepUntil(
        [&] {
            // Negative while the barrel is still behind the character and positive once it has
            // passed.
            const float ahead = barrel->VirtualPositionZ() - RunCharacter().VirtualPositionZ();
            if (heightAtCharacter < 0.0f && ahead >= 0.0f) heightAtCharacter = barrel->VirtualPositionY();
            if (barrel->HasBeenFlaggedForCulling()) endAhead = ahead;
            return barrel->HasBeenFlaggedForCulling();
        },
        60 * 5, "barrel ended"));
    // Within a frame's travel.
    EXPECT_LT(heightAtCharacter, 1.0f);
    EXPECT_NEAR(endAhead, 10.0f, 0.75f);
    // A dropped barrel sounds its bounce once, unlike the bouncing throw further down, which must
    // sound it at least four times.
    EXPECT_EQ(std::count(host->Played.begin(), host->Played.end(), "BossBarrelMetalBounce.asset 1"), 1);
}

TEST_F(ObstacleModeTest, APausedPhaseHoldsItsClocksAndItsPortalAndResumesWhereItStood) {
    Minion* minion = SpawnedMinion();
    ASSERT_NE(minion, nullptr);
    auto mode = Mode(1, 1);
    mode->ToggleObstacleModeExecution(false);
    // Pausing twice is deliberate: the second call must change nothing, and the single resume
    // below must be enough.
    mode->ToggleObstacleModeExecution(false);
    EXPECT_TRUE(mode->IsExecutionPaused());
    EXPECT_FLOAT_EQ(mode->MinionSpawnerEffectActor()->Session()->Speed, 0.0f);
    minion->Cull();
    // The minion died during the pause, and 2 s is far more than the 0.3125 s check needs, so a
    // clock still running would have started the wave.
    RunFor(2.0f);
    EXPECT_EQ(mode->MinionWaveCount(), 1) << "no wave while paused";
    EXPECT_EQ(completions, 0);
    mode->ToggleObstacleModeExecution(true);
    // The portal keeps level with the character by sharing its speed: 0 in the pause, the
    // character's again afterwards.
    EXPECT_FLOAT_EQ(mode->MinionSpawnerEffectActor()->Session()->Speed, RunCharacter().Session()->Speed);
    // Enough for the 0.3125 s check to run out after the resume and take the last wave.
    RunFor(0.5f);
    EXPECT_EQ(mode->MinionWaveCount(), 0);
}

TEST_F(ObstacleModeTest, AnAngerWithoutAnObstaclePhaseIsRefusedBeforeAnythingStarts) {
    boss->SetAngerState(BossAngerState::LIGHT);
    // With no waves, a phase that started after all would complete by itself, and the completion
    // count below would show it.
    data->WaveCount = 0;
    // Built by hand and not through Mode, so that the call to Execute stands inside the try block.
    auto mode = std::make_shared<BossObstacleModeCommand>();
    mode->OnComplete.add([this](void*, const velmo::EventArgs&) { ++completions; });
    try {
        mode->Execute();
        FAIL() << "accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "No valid obstacle mode for boss anger state: LIGHT");
    }
    EXPECT_EQ(mode->MinionSpawnerEffectActor(), nullptr);
    RunFor(1.0f);
    EXPECT_EQ(completions, 0);
    // A command whose execution was refused must still accept being disposed.
    mode->Dispose();
}

// ---- The barrels' table -------------------------------------------------------------------------

struct TableErrorCase {
    const char* Name;
    std::function<void()> Lookup;
    // The complete message; it is compared whole, not searched for a fragment.
    const char* Message;
};

class BossBarrelTableTest : public ::testing::TestWithParam<TableErrorCase> {};

TEST_P(BossBarrelTableTest, AnIdOutsideTheTableIsRefusedNamingIt) {
    try {
        GetParam().Lookup();
        FAIL() << "accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), GetParam().Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, BossBarrelTableTest,
    ::testing::Values(
        TableErrorCase{
            "BossID", [] { BossBarrelTable::ProjectileIDFor("boss_unknown"); },
            "Unsupported string found in GameDataManager.Instance.GameSession.BossSession.Definition.ID "
            "(boss_unknown)"},
        TableErrorCase{"Bounce", [] { BossBarrelTable::BounceAudioClipNameFor("projectile_rock"); },
                       "Failed to get bounce audio clip name for projectile ID: projectile_rock"},
        TableErrorCase{"Roll", [] { BossBarrelTable::RollAudioClipNameFor("projectile_rock"); },
                       "Failed to get roll audio clip name for projectile ID: projectile_rock"}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- The shared attacks ----------------------------------------------------------------------------

struct IntensityCase {
    const char* Name;
    AttackIntensity Intensity;
    // The speed modifier of summoned walkers. Flyers and jumpers stay at 1 at every intensity
    // listed.
    float WalkerSpeed;
    float Telegraph;
    float BarrelSpeed;
};

class SharedAttackIntensityTest : public BossPhaseTest,
                                  public ::testing::WithParamInterface<IntensityCase> {};

TEST_P(SharedAttackIntensityTest, EachIntensityHasItsOwnNumbers) {
    const BossAttackSpawnMinionsIntensityVO summon(GetParam().Intensity);
    EXPECT_FLOAT_EQ(summon.ObtainMinionModifierFor(MinionType::WALKER)->SpeedModifier,
                    GetParam().WalkerSpeed);
    EXPECT_FLOAT_EQ(summon.ObtainMinionModifierFor(MinionType::FLYER)->SpeedModifier, 1.0f);
    EXPECT_FLOAT_EQ(summon.ObtainMinionModifierFor(MinionType::JUMPER)->SpeedModifier, 1.0f);
    // The lane is drawn anew each time the record is built. Twelve builds give an air lane a
    // chance to turn up where it must not, while the durations and modifiers have to be the same
    // in all of them.
    for (int build = 0; build < 12; ++build) {
        const BossAttackThrownObstacleIntensityVO thrown(GetParam().Intensity);
        EXPECT_FLOAT_EQ(thrown.TelegraphLoopDuration, GetParam().Telegraph);
        EXPECT_FLOAT_EQ(thrown.ProjectileModifierVO->SpeedModifier, GetParam().BarrelSpeed);
        EXPECT_FLOAT_EQ(thrown.ProjectileModifierVO->DamageModifier, 1.0f);
        // An air lane means a bouncing barrel, so at this intensity none may ever be selected.
        if (GetParam().Intensity == AttackIntensity::EASY) {
            EXPECT_EQ(LaneTargetEnumSets::AirLanesSet().count(thrown.SelectedLane()), 0u) << "EASY rolls";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Intensities, SharedAttackIntensityTest,
    ::testing::Values(IntensityCase{"Easy", AttackIntensity::EASY, 1.0f, 0.25f, 1.0f},
                      IntensityCase{"Medium", AttackIntensity::MEDIUM, 1.066f, 0.175f, 1.075f},
                      IntensityCase{"Hard", AttackIntensity::HARD, 1.133f, 0.1f, 1.15f},
                      IntensityCase{"Nightmare", AttackIntensity::NIGHTMARE, 1.2f, 0.0625f, 1.25f}),
    [](const auto& info) { return std::string(info.param.Name); });

class SharedAttackTest : public ObstacleModeTest {
protected:
    void SetUp() override {
        ObstacleModeTest::SetUp();
        // Back in play at its projectile range, with the leg's minion kinds of the phase it left.
        boss->SetVirtualZDistanceToCharacter(boss->VirtualZDistanceProjectileRange());
        boss->SetVirtualPositionY(0.0f);
    }
    // The handlers are attached before Execute, since an attack can complete inside that call, as
    // the summon with nothing to place does.
    template <typename T>
    std::shared_ptr<T> Attack(AttackIntensity intensity) {
        auto attack = std::make_shared<T>(intensity);
        attack->OnShouldAddActor.add([this](AbstractActor* actor) { Add(actor); });
        attack->OnComplete.add([this](void*, const velmo::EventArgs&) { ++completions; });
        attack->Execute();
        return attack;
    }
    // The attack's fall back to 26 at 5 a second.
    void FallBack() { RunFor((BossAttackSpawnMinionsCommand::FALL_BACK_BEYOND_RANGE) / 5.0f + 0.05f); }
};

TEST_F(SharedAttackTest, TheSummonReleasesItsMinionPointThreeSecondsOfRunTimeIntoTheTelegraph) {
    auto summon = Attack<BossAttackSpawnMinionsCommand>(AttackIntensity::NIGHTMARE);
    FallBack();
    EXPECT_TRUE(IsSet(Anim::TRIGGER_ATTACK_SUMMON_START));
    // Counted before the telegraph starts, so that minions already out do not matter.
    const size_t before = world().Director()->ActiveMinions().size();
    // The animation's event is raised by hand; the release is timed from here.
    Relay().OnBossTelegraphLoopStart.raise();
    // Sixty paused steps must add nothing to the 0.3 s. A clock that ran on through the pause
    // would have released the minion already.
    SetPaused(true);
    step(60);
    SetPaused(false);
    // 0.25 s is just short of the release and the next 0.1 s go past it, so the minion has to
    // appear between the two.
    RunFor(0.25f);
    EXPECT_EQ(world().Director()->ActiveMinions().size(), before);
    RunFor(0.1f);
    ASSERT_EQ(world().Director()->ActiveMinions().size(), before + 1);
    EXPECT_TRUE(summon->IsAttackLogicComplete());
    EXPECT_EQ(completions, 0) << "waits for the animation's end";
    Relay().OnBossAttackComplete.raise();
    EXPECT_EQ(completions, 1);
}

// Completing inside its own execution, the command is kept alive through it.
TEST_F(SharedAttackTest, TheSummonWithNoKindToPlaceCompletesAtOnceWithoutMoving) {
    // Spawns until the boss finds no kind it may still place. The break ends the loop if the
    // director spawns nothing, which would otherwise repeat for ever.
    while (std::optional<MinionType> type = boss->SelectMinionToSpawn())
        if (!world().Director()->SpawnMinion(MinionSpawnDefinition(*type))) break;
    ASSERT_FALSE(boss->SelectMinionToSpawn().has_value());
    const float distance = boss->VirtualZDistanceToCharacter();
    auto summon = Attack<BossAttackSpawnMinionsCommand>(AttackIntensity::EASY);
    // Checked without a single step, so the completion must have come from inside Execute.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(summon->State(), velmo::CommandStateEnum::DISPOSED);
    // A fall back at 5 a second would have moved the boss about 2.5 by now, so an unchanged
    // distance shows that none began.
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(boss->VirtualZDistanceToCharacter(), distance);
    EXPECT_FALSE(IsSet(Anim::TRIGGER_ATTACK_SUMMON_START));
}

TEST_F(SharedAttackTest, TheThrowGrowsABarrelInHandAndThrowsAnotherDownTheChosenLane) {
    auto thrown = Attack<BossAttackThrownObstacleCommand>(AttackIntensity::HARD);
    EXPECT_FLOAT_EQ(thrown->TelegraphLoopDuration, 0.1f);
    FallBack();
    EXPECT_TRUE(IsSet(Anim::TRIGGER_ATTACK_THROW_START));
    Relay().OnBossSpawnProjectile.raise();
    // Kept in a local because the attack lets go of this barrel at the throw, and the test still
    // has to see it culled.
    Projectile* held = thrown->HeldThrowable();
    ASSERT_NE(held, nullptr);
    const float spawnRange =
        registry().GameSession->Definition->InitialSetup->SpawnRanges.at("projectile_city_barrel");
    EXPECT_FLOAT_EQ(held->VirtualPositionZ(), RunCharacter().VirtualPositionZ() - spawnRange);
    // Time for the held barrel to grow to its full size in the hand.
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(held->Visual->localScale().x,
                    BossAttackThrownObstacleCommand::VISUAL_SCALE_HOLD_ADJUSTEMENT);

    Relay().OnBossThrowProjectile.raise();
    EXPECT_TRUE(held->HasBeenFlaggedForCulling());
    EXPECT_EQ(thrown->HeldThrowable(), nullptr);
    // At least the held barrel and the thrown one have been added; the thrown one is the last.
    ASSERT_GE(added.size(), 2u);
    auto* barrel = dynamic_cast<Projectile*>(added.back().Actor);
    ASSERT_NE(barrel, nullptr);
    // The throw must add another barrel and not send off the one in the hand.
    ASSERT_NE(barrel, held);
    // The lane is chosen at random, so the attack is asked for it. An air lane bounces, and the
    // starting height, the distance and the sounds expected all follow from that.
    const bool bounces = LaneTargetEnumSets::AirLanesSet().count(thrown->IntensityVO().SelectedLane()) != 0;
    EXPECT_FLOAT_EQ(barrel->VirtualPositionY(), bounces
                                                    ? BossAttackThrownObstacleIntensityVO::BOUNCING_HEIGHT
                                                    : BossAttackThrownObstacleIntensityVO::ROLLING_HEIGHT);
    EXPECT_FLOAT_EQ(barrel->Visual->localScale().x,
                    BossAttackThrownObstacleCommand::VISUAL_SCALE_THROW_ADJUSTMENT);
    EXPECT_TRUE(thrown->IsAttackLogicComplete());
    Relay().OnBossAttackComplete.raise();
    EXPECT_EQ(completions, 1);

    // It travels one and a half times the boss's distance to the character (2.5 more bouncing).
    const float from = boss->VirtualPositionZ();
    // With the boss 26 behind the character, a rolling barrel goes 39 and a bouncing one 41.5.
    const float expected = (RunCharacter().VirtualPositionZ() - from) * 1.5f + (bounces ? 2.5f : 0.0f);
    float travelled = 0.0f;
    ASSERT_TRUE(stepUntil(
        [&] {
            // Measured against where the boss is now, since both move during the flight; the value
            // kept is that of the frame on which the barrel is flagged.
            travelled = barrel->VirtualPositionZ() - boss->VirtualPositionZ();
            return barrel->HasBeenFlaggedForCulling();
        },
        60 * 10, "barrel ended"));
    EXPECT_NEAR(travelled, expected, 1.0f);
    if (bounces) {
        EXPECT_GE(std::count(host->Played.begin(), host->Played.end(), "BossBarrelMetalBounce.asset 1"), 4);
    }
}

// A controller refuses a barrel it has no cue for before it takes the projectile.
TEST_F(SharedAttackTest, ABarrelControllerRefusesAProjectileOutsideTheTableAndLeavesIt) {
    const GameDefinition& content = *registry().GameSession->Definition;
    std::shared_ptr<ProjectileDefinition> other;
    // Any definition without "barrel" in its ID will do; the last one found is taken.
    for (const auto& definition : content.ProjectileDefinitions)
        if (definition->ID.find("barrel") == std::string::npos) other = definition;
    ASSERT_NE(other, nullptr);
    Projectile* projectile =
        GameAssetManager::Instance()->GetProjectile(std::make_shared<ProjectileSession>(other));
    // The projectile is live in the world first, so that a controller taking it over would have
    // something to move or cull.
    world().Director()->SpawnActor(projectile, RunCharacter().VirtualPosition());
    EXPECT_THROW(ProjectileController::Start<RollingObstacleController>(projectile, boss, &RunCharacter()),
                 std::invalid_argument);
    // Two steps in which a controller that had taken the projectile before refusing could still
    // end it.
    step(2);
    EXPECT_FALSE(projectile->HasBeenFlaggedForCulling());
}

}  // namespace
}  // namespace kvo::zeph::test
