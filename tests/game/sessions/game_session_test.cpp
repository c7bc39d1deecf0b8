#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/track/environment_spline.hpp"
#include "session_test_fixture.hpp"

namespace kvo::zeph::session_test {
namespace {

class GameSessionTest : public SessionTest {
protected:
    std::shared_ptr<AbilityDefinition> Ability(AbilityType type) {
        auto ability = std::make_shared<AbilityDefinition>();
        ability->Type = type;
        return ability;
    }
    std::shared_ptr<MinionDefinition> Minion(const std::string& id, int32_t vuzezEdir, int32_t experience) {
        auto minion = std::make_shared<MinionDefinition>();
        minion->ID = id;
        minion->RewardedVuzezEdir = vuzezEdir;
        minion->RewardedExperiencePoints = experience;
        return minion;
    }
    // A boss session for the stage with the nightmare figures set.
    std::shared_ptr<BossSession> BossFor(EpisodeStageType stage) {
        auto boss = std::make_shared<BossDefinition>();
        boss->TotalHitPoints = 10;
        boss->NightmareModeDamagePerBossKillIncrease = 2;
        boss->NightmareBonusMultiplierPerKill = 0.25f;
        boss->RewardedVuzezEdir = 30;
        boss->RewardedExperiencePoints = 40;
        auto stageDefinition = std::make_shared<StageDefinition>();
        stageDefinition->Stage = stage;
        stageDefinition->BossHealthMultiplier = 1.0f;
        return std::make_shared<BossSession>(boss, stageDefinition);
    }
};

TEST_F(GameSessionTest, ANewSessionStartsAtTheRunsInitialValues) {
    GameSession session(app.Content);
    EXPECT_EQ(session.Definition, app.Content);
    EXPECT_EQ(session.GamePhase, GameSession::INITIAL_GAME_PHASE);
    EXPECT_EQ(session.ReviveMultiplier(), GameSession::INITIAL_REVIVE_MULTIPLIER);
    for (MinionType type : {MinionType::WALKER, MinionType::FLYER, MinionType::JUMPER}) {
        EXPECT_EQ(session.GetMinionKillCount(type), 0);
    }
    EXPECT_TRUE(session.DamageMap.empty());
    EXPECT_EQ(session.MetersTravelled(), 0.0);
    EXPECT_EQ(session.ActiveAbilityDefinition(), nullptr);
    EXPECT_EQ(session.GoldVuzezEdirMaterial(), nullptr);
    EXPECT_EQ(session.GetWeaponsThrownCount(WeaponSize::LARGE), 0);
    EXPECT_EQ(session.GetAbilityUseCount(AbilityType::HEAL), 0);
    session.AdvanceGamePhase();
    session.AdvanceGamePhase();
    EXPECT_EQ(session.GamePhase, 3);
    session.ResetGamePhase();
    EXPECT_EQ(session.GamePhase, 1);
}

TEST_F(GameSessionTest, DistanceCountsOnlyWhileTheStatisticsClockRuns) {
    StartClock();
    GameSession session(app.Content);
    Record(session);
    session.SetMetersTravelled(5.0);
    EXPECT_EQ(session.MetersTravelled(), 0.0);
    session.StartStatsTimer();
    session.SetMetersTravelled(1.23456);
    EXPECT_EQ(session.MetersTravelled(), 1.234);
    session.SetMetersTravelled(1.234);  // unchanged
    session.PauseStatsTimer();
    session.SetMetersTravelled(9.0);
    EXPECT_EQ(session.MetersTravelled(), 1.234);
    EXPECT_EQ(TakeBindingNames(), (std::vector<std::string>{"BINDING_PROGRESS_UPDATED"}));
}

TEST_F(GameSessionTest, LaneAndJumpStretchesAreTimedOnTheStatisticsClock) {
    auto timer = StartClock();
    GameSession session(app.Content);
    session.StartStatsTimer();
    step(10);  // 2.5 s in the middle lane
    session.TrackLaneChange(Lane::LEFT);
    EXPECT_EQ(session.GetSecondsInLane(Lane::MIDDLE), 2);  // 2.5: half to even
    EXPECT_EQ(session.MostSecondsWithoutChangingLanes(), 2);
    step(14);  // 3.5 s more in the left lane
    EXPECT_EQ(session.MostSecondsWithoutChangingLanes(), 4);
    EXPECT_EQ(session.GetSecondsInLane(Lane::LEFT), 4);  // the running stretch, no entry yet
    EXPECT_EQ(session.GetSecondsInLane(Lane::RIGHT), 0);
    EXPECT_EQ(session.MostSecondsWithoutJumping(), 6);

    session.TrackJump();
    timer->SetDeltaTimeModifier(0.0f);  // paused: the statistics clock stands still
    step(20);
    session.TrackJump();
    EXPECT_EQ(session.JumpCount, 2);
    EXPECT_EQ(session.MostSecondsWithoutJumping(), 6);
    session.PauseStatsTimer();
    timer->SetDeltaTimeModifier(1.0f);
    step(20);
    EXPECT_EQ(session.MostSecondsWithoutChangingLanes(), 4);
}

TEST_F(GameSessionTest, DamageAndKillsAreCountedWithTheirBindings) {
    GameSession session(app.Content);
    session.TrackDamage(DamageType::NONE, 5);
    EXPECT_TRUE(session.DamageMap.empty());
    EXPECT_EQ(session.LastDamageType, DamageType::NONE);
    session.TrackDamage(DamageType::BOSS, 3);
    session.TrackDamage(DamageType::WALKER, 1);
    session.TrackDamage(DamageType::BOSS, 3);
    EXPECT_EQ(session.DamageMap[DamageType::BOSS], 6);
    EXPECT_EQ(session.LastDamageType, DamageType::BOSS);
    session.TrackWeaponThrow(WeaponSize::SMALL);
    session.TrackWeaponThrow(WeaponSize::SMALL);
    EXPECT_EQ(session.GetWeaponsThrownCount(WeaponSize::SMALL), 2);

    Record(session);
    session.AwardMinionKill(*Minion("minion_flyer", 5, 0));
    session.AwardBossKill(*BossFor(EpisodeStageType::STAGE_1)->Definition());
    EXPECT_EQ(session.GetMinionKillCount(MinionType::FLYER), 1);
    EXPECT_EQ(session.BossKillCounter(), 1);
    EXPECT_EQ(session.VuzezEdirFromKills(), 35);
    EXPECT_EQ(session.ExperiencePointsCollected(), 40);
    session.SetVuzezEdirFromPickups(7);
    EXPECT_EQ(session.TotalVuzezEdirObtained(), 42);
    session.SetEnergyFromPickups(1);
    session.SetReviveMultiplier(2);
    session.SetReviveMultiplier(2);
    EXPECT_EQ(TakeBindingNames(),
              (std::vector<std::string>{"BINDING_VUZEZ_EDIR_UPDATED", "BINDING_VUZEZ_EDIR_UPDATED",
                                        "BINDING_EXPERIENCE_POINTS_UPDATED", "BINDING_VUZEZ_EDIR_UPDATED",
                                        "BINDING_ENERGY_UPDATED", "BINDING_REVIVE_MULTIPLIER_UPDATED"}));
    EXPECT_THROW(session.AwardMinionKill(*Minion("minion_unknown", 1, 1)), std::out_of_range);
}

TEST_F(GameSessionTest, NightmareFiguresFollowTheBossKills) {
    GameSession session(app.Content);
    EXPECT_EQ(session.NightmareDamageModifier(), 0);  // no boss yet
    session.BossSession = BossFor(EpisodeStageType::STAGE_2);
    session.SetBossKillCounter(3);
    EXPECT_EQ(session.NightmareDamageModifier(), 6);
    EXPECT_EQ(session.NightmareBonusMultiplier(), 0.0f);  // a numbered stage
    session.BossSession = BossFor(EpisodeStageType::NIGHTMARE_RERUN2);
    EXPECT_EQ(session.NightmareBonusMultiplier(), 0.75f);
}

TEST_F(GameSessionTest, OneAbilityAtATimeEndingOnTheRunClock) {
    StartClock();
    GameSession session(app.Content);
    Record(session);
    session.ActivateAbility(Ability(AbilityType::BOMB));  // the bomb lasts 2 s
    session.ActivateAbility(Ability(AbilityType::HEAL));
    EXPECT_TRUE(logs().contains("HEAL ability was activated while BOMB is already active!"));
    EXPECT_EQ(session.ActiveAbilityDefinition()->Type, AbilityType::BOMB);
    EXPECT_EQ(session.GetAbilityUseCount(AbilityType::BOMB), 1);
    EXPECT_EQ(session.GetAbilityUseCount(AbilityType::HEAL), 0);
    step(7);
    EXPECT_NE(session.ActiveAbilityDefinition(), nullptr);
    step();
    EXPECT_EQ(session.ActiveAbilityDefinition(), nullptr);
    step(10);
    EXPECT_EQ(TakeBindingNames(),
              (std::vector<std::string>{"BINDING_ABILITY_ACTIVATED", "BINDING_ABILITY_ENDED"}));

    // Game over ends a running ability first; its pending end is cancelled.
    session.ActivateAbility(Ability(AbilityType::BOMB));
    session.HandleGameOver();
    session.HandleRevive();
    session.HandleNightmareBossReset();
    step(10);
    EXPECT_EQ(TakeBindingNames(),
              (std::vector<std::string>{"BINDING_ABILITY_ACTIVATED", "BINDING_ABILITY_ENDED",
                                        "BINDING_GAME_OVER", "BINDING_REVIVE", "BINDING_NIGHTMARE_RESET"}));
    EXPECT_EQ(GameTimer::Instance()->PendingCallCount(), 0u);
}

TEST_F(GameSessionTest, AnAbilityOutlivedByTheClockEndsNothingWhenItsSessionIsGone) {
    StartClock();
    {
        GameSession session(app.Content);
        session.ActivateAbility(Ability(AbilityType::BOMB));
    }
    step(12);  // the end call finds no session and does nothing
    EXPECT_EQ(GameTimer::Instance()->PendingCallCount(), 0u);
}

TEST_F(GameSessionTest, AGoldMaterialThatCannotLoadLeavesTheRunWithout) {
    app.Loadout = {AbilityType::MAGNET, AbilityType::FORTUNE};
    GameSession session(app.Content);  // no such libraries in this engine
    EXPECT_TRUE(logs().contains("[GameSession] - The gold material could not be loaded"));
    step(3);
    EXPECT_EQ(session.GoldVuzezEdirMaterial(), nullptr);
}

TEST_F(GameSessionTest, TheRegistryIsTheInstanceUntilDisposedAndOwnsOnlyTheSpline) {
    EXPECT_EQ(GameDataManager::Instance(), nullptr);
    GameDataManager& run = StartRun();
    EXPECT_EQ(GameDataManager::Instance(), &run);
    platform::Object* root = platform::createObject("EnvironmentRoot");
    run.EnvironmentRoot = &root->transform();
    std::weak_ptr<EnvironmentSpline> spline = run.Spline = std::make_shared<EnvironmentSpline>(2.5f, 190.0f);
    std::shared_ptr<GameSession> session = run.GameSession;

    platform::destroy(root);
    EXPECT_EQ(run.EnvironmentRoot, nullptr);  // a destroyed root reads as none
    run.Dispose();
    EXPECT_EQ(GameDataManager::Instance(), nullptr);
    EXPECT_TRUE(spline.expired());
    EXPECT_EQ(run.GameSession, nullptr);
    EXPECT_FALSE(session->IsDisposed());  // others' objects are only let go

    StartRun();
    EXPECT_EQ(GameDataManager::Instance(), registry.get());
}

}  // namespace
}  // namespace kvo::zeph::session_test
