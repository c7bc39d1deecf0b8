#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/minion.hpp"
#include "run/constants/obstacle_mode_minions.hpp"
#include "run/definitions/difficulty_scaling.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/definitions/minion_spawn_definition.hpp"
#include "run/modules/collision_module.hpp"
#include "run/modules/lane_module.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/minion_session.hpp"
#include "run/spawning/lane_target_enum_sets.hpp"
#include "run/spawning/lane_target_enum_to_lane_target.hpp"
#include "run/spawning/spawn_minion_manager.hpp"
#include "tests/game/run/run_test.hpp"

namespace kvo::zeph::test {
namespace {

using enum MinionType;

class SpawnMinionTest : public RunTest {
protected:
    // STAGE_10 allows seven minions at once.
    void Start(EpisodeStageType stage = EpisodeStageType::STAGE_10, BossState state = BossState::BENCHED) {
        ASSERT_TRUE(StartRun(EpisodeType::CITY, stage));
        spawner = SpawnMinionManager::Instance();
        ASSERT_NE(spawner, nullptr);
        registry().GameSession->BossSession->SetState(state);
    }
    void TearDown() override {
        if (SpawnMinionManager* instance = SpawnMinionManager::Instance()) instance->Dispose();
        RunTest::TearDown();
    }

    Minion* Spawn(MinionType type) { return spawner->SpawnMinion(MinionSpawnDefinition(type)); }
    static Lane LaneOf(const Minion& minion) {
        return LaneTargetEnumToLaneTarget::Convert(minion.MinionSession()->OccupiedLane());
    }
    // Steps until the minion's death has left play.
    void Kill(Minion& minion, bool byPlayer) {
        minion.MinionSession()->SetCurrentHitPoints(1);
        if (byPlayer)
            minion.TakeHitFromCharacterStomp(registry().Character.get());
        else
            minion.DeathByBoss(registry().Boss.get());
        StepRun(1);
    }

    SpawnMinionManager* spawner = nullptr;
};

struct LaneCase {
    const char* Name;
    std::vector<MinionType> Requests;
    // Which requests get a minion.
    std::vector<bool> Spawned;
    // Asked after the requests.
    std::map<MinionType, bool> Possible;
};

class SpawnMinionLaneTest : public SpawnMinionTest, public ::testing::WithParamInterface<LaneCase> {};

// A lane holds at most one walker and at most one flyer or jumper; each minion is placed in its
// lane at its kind's range behind the character (a flyer or jumper in the middle lane 1 further),
// at its kind's scale, and its lane target is counted.
TEST_P(SpawnMinionLaneTest, KindsShareLanesOnlyAcrossGroups) {
    const LaneCase& c = GetParam();
    Start();
    const InitialSetupDefinition& setup = *registry().GameSession->Definition->InitialSetup;
    std::map<Lane, std::multiset<MinionType>> lanes;
    for (size_t i = 0; i < c.Requests.size(); ++i) {
        SCOPED_TRACE("request " + std::to_string(i));
        const float characterZ = registry().Character->VirtualPositionZ();
        Minion* minion = Spawn(c.Requests[i]);
        ASSERT_EQ(minion != nullptr, bool(c.Spawned[i]));
        if (!minion) continue;
        const MinionType type = c.Requests[i];
        const Lane lane = LaneOf(*minion);
        EXPECT_EQ(minion->MinionSession()->OccupiedLane(),
                  LaneTargetEnumToLaneTarget::LaneTargetEnumFor(lane, type));
        EXPECT_EQ(minion->LaneModule()->CurrentLane(), lane);
        EXPECT_FLOAT_EQ(minion->VirtualPositionX(), setup.LaneOffsets.at(lane));
        const std::string& id = minion->MinionSession()->Definition()->ID;
        const float ahead = type != WALKER && lane == Lane::MIDDLE ? 1.0f : 0.0f;
        EXPECT_FLOAT_EQ(minion->VirtualPositionZ(), characterZ - setup.SpawnRanges.at(id) + ahead);
        EXPECT_FALSE(spawner->ShouldSpawnPortalEffect());
        for (MinionType other : SpawnMinionManager::ObtainMutuallyExclusiveOptionsFor(type))
            EXPECT_EQ(lanes[lane].count(other), 0u) << "a second of its group in one lane";
        lanes[lane].insert(type);
    }
    for (const auto& [type, possible] : c.Possible)
        EXPECT_EQ(spawner->IsPossibleToSpawnMinionFor(type), possible) << int(type);
    int32_t counted = 0;
    for (LaneTarget target : LaneTargetEnumSets::AllLanesList()) counted += spawner->OccupiedCount(target);
    EXPECT_EQ(size_t(counted), spawner->ActiveMinionCount());
    EXPECT_EQ(spawner->ActiveMinions().size(), spawner->ActiveMinionCount());

    // Grown in place over one second to the kind's scale.
    StepRun(70);
    for (Minion* minion : spawner->ActiveMinions())
        EXPECT_FLOAT_EQ(minion->transform().localScale().x,
                        setup.MinionScaling.at(minion->MinionSession()->Definition()->ID));
    EXPECT_EQ(spawner->AnimateInTweenCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Requests, SpawnMinionLaneTest,
                         ::testing::Values(LaneCase{"WalkerInEveryLane",
                                                    {WALKER, WALKER, WALKER, WALKER, FLYER},
                                                    {true, true, true, false, true},
                                                    {{WALKER, false}, {FLYER, true}, {JUMPER, true}}},
                                           LaneCase{"FlyerAndJumpersShareAGroup",
                                                    {FLYER, JUMPER, JUMPER, JUMPER, WALKER},
                                                    {true, true, true, false, true},
                                                    {{WALKER, true}, {FLYER, false}, {JUMPER, false}}},
                                           LaneCase{"AllSixTargets",
                                                    {WALKER, FLYER, WALKER, JUMPER, WALKER, FLYER, WALKER},
                                                    {true, true, true, true, true, true, false},
                                                    {{WALKER, false}, {FLYER, false}}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Only as many live minions as the stage allows; the spawn clock runs only below the limit; a
// minion that leaves play frees its lane and count, and only a kill by the player is awarded.
TEST_F(SpawnMinionTest, LimitClockAndAwards) {
    Start(EpisodeStageType::STAGE_1);
    GameSession& session = *registry().GameSession;
    EXPECT_TRUE(spawner->IsReadyToSpawnMinion());
    EXPECT_FLOAT_EQ(spawner->MinionSpawnInterval(), 100.0f);
    Minion* first = Spawn(WALKER);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(spawner->IsReadyToSpawnMinion());
    EXPECT_TRUE(spawner->HasSpawnedMaximumMinions());
    EXPECT_EQ(Spawn(FLYER), nullptr);
    StepRun(30);
    EXPECT_FLOAT_EQ(spawner->ElapsedMinionSpawnTime(), 0.0f) << "stands still at the limit";

    struct Leave {
        const char* Name;
        bool ByPlayer;
        int Awarded;
    };
    Minion* minion = first;
    for (const Leave& leave : {Leave{"culled", false, 0}, Leave{"killed by the boss", false, 0},
                               Leave{"killed by the player", true, 1}}) {
        SCOPED_TRACE(leave.Name);
        const int32_t killsBefore = session.GetMinionKillCount(WALKER);
        const int32_t rewardBefore = session.VuzezEdirFromKills();
        const LaneTarget target = minion->MinionSession()->OccupiedLane();
        if (std::string(leave.Name) == "culled") {
            minion->Cull();
            StepRun(1);
        } else {
            Kill(*minion, leave.ByPlayer);
        }
        EXPECT_EQ(spawner->ActiveMinionCount(), 0u);
        EXPECT_EQ(spawner->OccupiedCount(target), 0);
        EXPECT_TRUE(spawner->IsPossibleToSpawnMinionFor(WALKER));
        EXPECT_EQ(session.GetMinionKillCount(WALKER) - killsBefore, leave.Awarded);
        EXPECT_EQ(session.VuzezEdirFromKills() > rewardBefore, leave.Awarded > 0);

        StepRun(30);
        EXPECT_GT(spawner->ElapsedMinionSpawnTime(), 0.0f) << "runs below the limit";
        spawner->ConsumeSpawnMinionFlag();
        minion = Spawn(WALKER);
        ASSERT_NE(minion, nullptr);
    }
}

// The difficulty tier's extra minions count from the first check after the tier changes, both
// ways, also once the limit has been read at the old tier.
TEST_F(SpawnMinionTest, TheLimitFollowsTheDifficultyTier) {
    Start(EpisodeStageType::STAGE_1);
    GameSession& session = *registry().GameSession;
    ASSERT_NE(Spawn(WALKER), nullptr);
    EXPECT_TRUE(spawner->HasSpawnedMaximumMinions());
    session.DifficultyScalingTier = DifficultyScaling::MAX_DIFFICULTY_LEVEL;
    EXPECT_FALSE(spawner->HasSpawnedMaximumMinions());
    spawner->ConsumeSpawnMinionFlag();
    StepRun(1);
    EXPECT_GT(spawner->ElapsedMinionSpawnTime(), 0.0f) << "the clock runs below the raised limit";
    EXPECT_NE(Spawn(FLYER), nullptr);
    session.DifficultyScalingTier = 0;
    EXPECT_TRUE(spawner->HasSpawnedMaximumMinions());
    EXPECT_EQ(Spawn(JUMPER), nullptr);
}

// The first minion may come at once; the next waits the full interval of run time.
TEST_F(SpawnMinionTest, TheNextMinionWaitsTheInterval) {
    Start();
    ASSERT_NE(Spawn(WALKER), nullptr);
    const int intervalFrames = int(spawner->MinionSpawnInterval() * 60.0f);
    StepRun(intervalFrames - 30);
    EXPECT_FALSE(spawner->IsReadyToSpawnMinion());
    StepRun(60);
    EXPECT_TRUE(spawner->IsReadyToSpawnMinion());
    EXPECT_FLOAT_EQ(spawner->ElapsedMinionSpawnTime(), 0.0f);
}

struct StyleCase {
    BossState State;
    bool Portal;
};

class SpawnMinionStyleTest : public SpawnMinionTest, public ::testing::WithParamInterface<StyleCase> {};

// While the boss enters or is in play a minion waits in a portal twice its base scale, keeping
// pace with the character and unable to collide, and then grows in; while it is benched or
// leaving play the minion grows in place at once. Dying states keep the style they found.
TEST_P(SpawnMinionStyleTest, PortalOrGrowInPlace) {
    const StyleCase& c = GetParam();
    Start(EpisodeStageType::STAGE_10, BossState::IN_PLAY);
    registry().GameSession->BossSession->SetState(c.State);
    EXPECT_EQ(spawner->ShouldSpawnPortalEffect(), c.Portal);
    Minion* minion = Spawn(FLYER);
    ASSERT_NE(minion, nullptr);
    const float scale = registry().GameSession->Definition->InitialSetup->MinionScaling.at(
        minion->MinionSession()->Definition()->ID);
    if (c.Portal) {
        EXPECT_EQ(spawner->PendingPortalCount(), 1u);
        EXPECT_FALSE(minion->CollisionModule()->IsCollidable());
        EXPECT_FLOAT_EQ(minion->transform().localScale().x, 0.0f);
        EXPECT_FLOAT_EQ(minion->Session()->Speed, registry().Character->Session()->Speed);
        StepRun(30);
        EXPECT_FALSE(minion->CollisionModule()->IsCollidable()) << "while the portal grows";
        EXPECT_FLOAT_EQ(minion->transform().localScale().x, 0.0f);
        StepRun(45);
        EXPECT_EQ(spawner->PendingPortalCount(), 0u);
        StepRun(1);
        EXPECT_TRUE(minion->CollisionModule()->IsCollidable());
    } else {
        EXPECT_EQ(spawner->PendingPortalCount(), 0u);
        StepRun(1);
        EXPECT_TRUE(minion->CollisionModule()->IsCollidable());
    }
    EXPECT_EQ(spawner->AnimateInTweenCount(), 1u);
    StepRun(70);
    EXPECT_EQ(spawner->AnimateInTweenCount(), 0u);
    EXPECT_FLOAT_EQ(minion->transform().localScale().x, scale);
}

INSTANTIATE_TEST_SUITE_P(BossStates, SpawnMinionStyleTest,
                         ::testing::Values(StyleCase{BossState::BENCHED, false},
                                           StyleCase{BossState::TRANSITION_INTO_PLAY, true},
                                           StyleCase{BossState::IN_PLAY, true},
                                           StyleCase{BossState::TRANSITION_OUT_OF_PLAY, false},
                                           StyleCase{BossState::DYING, true},
                                           StyleCase{BossState::RESSURECT_BACK_INTO_PLAY, true}),
                         [](const auto& info) { return "State" + std::to_string(int(info.param.State)); });

// Ending the run while portals are open dismisses them at once and culls the waiting minions.
TEST_F(SpawnMinionTest, DisposalClosesPortalsAndCullsWaitingMinions) {
    Start(EpisodeStageType::STAGE_10, BossState::IN_PLAY);
    Minion* waiting = Spawn(WALKER);
    Minion* other = Spawn(FLYER);
    ASSERT_NE(waiting, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(spawner->PendingPortalCount(), 2u);
    spawner->Dispose();
    // The freed manager's address may come back for a new one: ask whether any is left.
    EXPECT_FALSE(SpawnMinionManager::HasInstance());
    EXPECT_TRUE(waiting->HasBeenFlaggedForCulling());
    EXPECT_TRUE(other->HasBeenFlaggedForCulling());
    StepRun(3);
}

// The least occupied targets of each set, in target order.
TEST_F(SpawnMinionTest, OptimalTargetsAreTheLeastOccupied) {
    Start();
    EXPECT_EQ(spawner->ObtainAllOptimalLaneTargetOptions(), LaneTargetEnumSets::AllLanesList());
    Minion* walker = Spawn(WALKER);
    ASSERT_NE(walker, nullptr);
    const LaneTarget taken = walker->MinionSession()->OccupiedLane();
    std::vector<LaneTarget> ground;
    for (LaneTarget target : LaneTargetEnumSets::GroundLanesList())
        if (target != taken) ground.push_back(target);
    EXPECT_EQ(spawner->ObtainOptimalGroundLaneTargetOptions(), ground);
    EXPECT_EQ(spawner->ObtainOptimalAirLaneTargetOptions(), LaneTargetEnumSets::AirLanesList());

    EXPECT_EQ(ObstacleModeMinions::ValidMinionOptionsFor(ObstacleModeType::NIGHTMARE_JUMPERS),
              std::vector<MinionType>{JUMPER});
    EXPECT_EQ(ObstacleModeMinions::ValidMinionOptionsFor(ObstacleModeType::THE_FLOOR_IS_LAVA),
              std::vector<MinionType>{FLYER});
    try {
        ObstacleModeMinions::ValidMinionOptionsFor(static_cast<ObstacleModeType>(42));
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Failed to determine minion types to spawn in obstacle mode 42");
    }
}

}  // namespace
}  // namespace kvo::zeph::test
