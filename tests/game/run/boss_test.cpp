// A boss in a started run: its fight through the obstacle modes, its attacks, movement, damage,
// reactions, revival and nightmare reset.
#include "tests/game/run/boss_test.hpp"

namespace kvo::zeph::test {
namespace {

// ---- The boss in a run -------------------------------------------------------------------------

TEST_F(BossTest, AFightGoesThroughBothObstacleModesIntoItsAngriestLeg) {
    StartWithBoss();
    const int32_t total = Session().TotalHitPoints();
    EXPECT_EQ(State(), BossState::BENCHED);
    EXPECT_EQ(boss->AngerState(), BossAngerState::LIGHT);
    EXPECT_EQ(boss->BehaviourState(), BossBehaviourState::NONE);
    EXPECT_TRUE(boss->ShouldEnterPlay());
    EXPECT_FALSE(boss->ShouldExitPlay());
    EXPECT_EQ(boss->ExitPlayHitPointThreshold(),
              Boss::ExitPlayHitPointThreshold(BossAngerState::LIGHT, total));
    // The character's depth when the boss was made, less one spline part.
    EXPECT_FLOAT_EQ(boss->VirtualZDistanceToCharacter(), registry().Character->VirtualPositionZ() - 2.5f);
    EXPECT_EQ(GamePhase(), 1);

    boss->EnterIntoPlay();
    EXPECT_EQ(State(), BossState::TRANSITION_INTO_PLAY);
    EXPECT_EQ(boss->BehaviourState(), BossBehaviourState::ENTERING);
    EXPECT_FALSE(boss->ShouldEnterPlay());
    // Addresses are compared, not contents: legs whose lists happen to hold equal patterns must
    // still be told apart.
    EXPECT_EQ(&boss->PrimaryBossAttacks(), &Session().PrimaryAttacksFirstLeg());
    FinishEntrance();
    EXPECT_EQ(State(), BossState::IN_PLAY);
    EXPECT_EQ(boss->BehaviourState(), BossBehaviourState::NONE);

    // A hit during an attack that crosses both thresholds only asks to leave.
    boss->Attack();
    EXPECT_EQ(boss->BehaviourState(), BossBehaviourState::ATTACKING);
    // Takes all but one hit point. The attack goes on, since the hit only sets the request; the
    // boss leaves when ExitFromPlay is called, here by the test.
    DamageTo(1);
    EXPECT_TRUE(boss->ShouldExitPlay());
    EXPECT_EQ(State(), BossState::IN_PLAY);
    FinishAttack();
    EXPECT_EQ(boss->BehaviourState(), BossBehaviourState::NONE);

    boss->ExitFromPlay();
    EXPECT_EQ(State(), BossState::TRANSITION_OUT_OF_PLAY);
    EXPECT_EQ(boss->BehaviourState(), BossBehaviourState::EXITING);
    EXPECT_EQ(boss->AngerState(), BossAngerState::MEDIUM);
    EXPECT_FALSE(boss->ShouldExitPlay());
    EXPECT_EQ(boss->ActiveObstacleMode(), boss->FirstTransitionObstacleMode());
    EXPECT_EQ(boss->MinionOptions(),
              ObstacleModeMinions::ValidMinionOptionsFor(boss->FirstTransitionObstacleMode()));
    EXPECT_EQ(GamePhase(), 2);
    // Playing out benches the boss, and finishing the exit then starts the obstacle mode, so its
    // command exists by the time FinishObstacleMode casts it.
    PlayOutAndFinishExit();
    EXPECT_EQ(boss->BehaviourState(), BossBehaviourState::NONE);
    ASSERT_NE(boss->ObstacleModeCommand(), nullptr);
    FinishObstacleMode();
    EXPECT_TRUE(boss->ShouldEnterPlay());
    EXPECT_EQ(GamePhase(), 3);

    // The second leg: one exit needed another damaging hit.
    boss->EnterIntoPlay();
    EXPECT_FALSE(boss->ActiveObstacleMode().has_value());
    EXPECT_EQ(&boss->PrimaryBossAttacks(), &Session().PrimaryAttacksSecondLeg());
    FinishEntrance();
    EXPECT_FALSE(boss->ShouldExitPlay());
    // No damage is dealt, but ApplyDamage still checks the threshold. One hit point has been left
    // since the first leg, so a hit of 0 is enough to ask for the exit, while merely entering was
    // not.
    boss->ApplyDamage(0);
    EXPECT_TRUE(boss->ShouldExitPlay());
    boss->ExitFromPlay();
    EXPECT_EQ(boss->AngerState(), BossAngerState::HEAVY);
    EXPECT_EQ(boss->ActiveObstacleMode(), boss->SecondTransitionObstacleMode());
    PlayOutAndFinishExit();
    FinishObstacleMode();
    EXPECT_EQ(GamePhase(), 5);

    boss->EnterIntoPlay();
    EXPECT_EQ(&boss->PrimaryBossAttacks(), &Session().PrimaryAttacksThirdLeg());
    FinishEntrance();
    // The same hit of 0 as in the second leg, still at one hit point: with HEAVY anger there is no
    // further exit to ask for.
    boss->ApplyDamage(0);
    EXPECT_FALSE(boss->ShouldExitPlay());
    EXPECT_EQ(State(), BossState::IN_PLAY);

    ASSERT_GT(journal.size(), 2u);
    // The test does not fix which pattern Attack picks, so its name is read from the third entry,
    // after the entrance's two. Dropping the eight characters of "execute " turns "execute attack
    // X 1" into "attack X 1", which then serves for the dispose line too.
    const std::string attack = journal[2].substr(std::string("execute ").size());
    EXPECT_EQ(attack.rfind("attack ", 0), 0u) << attack;
    EXPECT_EQ(journal,
              (Journal{"execute entrance " + ids.Entrances[0], "dispose entrance " + ids.Entrances[0],
                       "execute " + attack, "dispose " + attack, "execute exit " + ids.Exits[0],
                       "execute obstacle mode", "dispose exit " + ids.Exits[0], "dispose obstacle mode",
                       "execute entrance " + ids.Entrances[0], "dispose entrance " + ids.Entrances[0],
                       "execute exit " + ids.Exits[0], "execute obstacle mode",
                       "dispose exit " + ids.Exits[0], "dispose obstacle mode",
                       "execute entrance " + ids.Entrances[0], "dispose entrance " + ids.Entrances[0]}));
}

// Compares what the journal logs for each attack, its id and intensity, with the attack before it.
// Two equal entries in the list would therefore count as a repeat even at different indices.
TEST_F(BossTest, PrimaryAttacksNeverRepeatTheLastIndex) {
    StartWithBoss(EpisodeStageType::NIGHTMARE);
    boss->EnterIntoPlay();
    FinishEntrance();
    const size_t count = boss->PrimaryBossAttacks().size();
    // With a single pattern a repeat could not be avoided and the loop would prove nothing.
    ASSERT_GT(count, 1u);
    std::string last;
    for (int turn = 0; turn < 12; ++turn) {
        // Drops the lines of the previous turn, its dispose line included, so that front() is this
        // turn's execute line. On the first turn last is empty and matches nothing.
        journal.clear();
        boss->Attack();
        ASSERT_FALSE(journal.empty());
        EXPECT_NE(journal.front(), last);
        last = journal.front();
        FinishAttack();
    }
}

TEST_F(BossTest, FollowsTheCharacterAndGlidesBackOverThreeSecondsAfterAReset) {
    StartWithBoss();
    const float characterZ = registry().Character->VirtualPositionZ();
    const float set = boss->VirtualZDistanceToCharacter();
    boss->UpdateSelf(0.0f);
    EXPECT_FLOAT_EQ(boss->VirtualPositionZ(), characterZ - set);

    boss->SetVirtualPositionZ(characterZ - 20.0f);
    boss->Reset();
    EXPECT_EQ(State(), BossState::RESSURECT_BACK_INTO_PLAY);
    struct Step {
        float Dt;
        float Distance;
        BossState State;
    };
    // Each update places the boss by the time gathered before it: the first 1.5 s step still shows
    // 20, the second shows 1.5 of 3 s, halfway between 20 and set, and the third reaches set with
    // the full 3 s. The state turns to IN_PLAY one update later, which is why a second 0.1 s step
    // at the same distance is needed.
    for (const Step& step :
         {Step{1.5f, 20.0f, BossState::RESSURECT_BACK_INTO_PLAY},
          Step{1.5f, 20.0f + 0.5f * (set - 20.0f), BossState::RESSURECT_BACK_INTO_PLAY},
          Step{0.1f, set, BossState::RESSURECT_BACK_INTO_PLAY}, Step{0.1f, set, BossState::IN_PLAY}}) {
        boss->UpdateSelf(step.Dt);
        EXPECT_NEAR(characterZ - boss->VirtualPositionZ(), step.Distance, 1e-3f);
        EXPECT_EQ(State(), step.State);
    }
    const InitialSetupDefinition& setup = *registry().GameSession->Definition->InitialSetup;
    EXPECT_FLOAT_EQ(Session().Speed, setup.InitialCharacterSpeed);
}

// Damage counts up to the hit points that are left, and the death event is raised on the hit that
// takes the last of them. The later parts hit the boss once it is dead, and then while it is dying
// with the director's flag cleared, to show that the flag alone is not what stops a second death.
TEST_F(BossTest, DamageCountsOnceAndRaisesOneDeath) {
    StartWithBoss();
    boss->EnterIntoPlay();
    FinishEntrance();
    int deaths = 0;
    boss->OnBossDeathTriggered.add([&deaths] { ++deaths; });
    auto weaponOf = [this](size_t index) {
        auto weapon =
            std::make_shared<WeaponSession>(registry().GameSession->Definition->WeaponDefinitions.at(index));
        return GameAssetManager::Instance()->GetWeapon(weapon);
    };
    const int32_t before = registry().GameSession->DamageDealt;
    const int32_t hitPoints = Session().CurrentHitPoints();
    Weapon* first = weaponOf(0);
    const int32_t damage =
        std::dynamic_pointer_cast<WeaponSession>(first->Session())->Definition()->GetDamage();
    boss->TakeHit(first);
    EXPECT_TRUE(first->HasBeenFlaggedForCulling());
    EXPECT_EQ(Session().CurrentHitPoints(), hitPoints - damage);
    // Overshoots on purpose. With 100 hit points and a weapon damage of 5, this asks for 110 while
    // 95 are left; DamageDealt rises by 95, so both hits together add 100, not 115.
    boss->ApplyDamage(hitPoints + 10);
    EXPECT_EQ(registry().GameSession->DamageDealt, before + hitPoints);
    EXPECT_EQ(Session().CurrentHitPoints(), 0);
    EXPECT_TRUE(registry().GameplayDirector->IsBossDead);
    EXPECT_EQ(deaths, 1);

    // A weapon still in flight and a splash after the killing hit.
    Weapon* late = weaponOf(0);
    boss->TakeHit(late);
    EXPECT_TRUE(late->HasBeenFlaggedForCulling());
    boss->TakeHitFromBombSplash(2);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(registry().GameSession->DamageDealt, before + hitPoints);

    // Nor while dying, even with the flag cleared.
    registry().GameplayDirector->IsBossDead = false;
    // Hit points are put back so that having none left is not what stops the damage: a hit of 5
    // would otherwise kill again. After PreDeathByCharacter it must leave them at 5.
    Session().SetCurrentHitPoints(5);
    boss->PreDeathByCharacter();
    boss->ApplyDamage(5);
    EXPECT_EQ(Session().CurrentHitPoints(), 5);
    EXPECT_EQ(deaths, 1);
}

// The model's hurt and anger clips raise the relay's events, which the boss answers.
struct ReactionCase {
    // Becomes the end of the generated test's name, so it must differ between cases and hold only
    // letters, digits and underscores.
    const char* Name;
    const char* Trigger;
    BossBehaviourState During;
};

class BossReactionTest : public BossTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(BossReactionTest, TheClipsEventsTurnTheIdleBossAndBack) {
    StartWithBoss();
    boss->EnterIntoPlay();
    FinishEntrance();
    std::vector<BossBehaviourState> seen;
    boss->AnimationModule()->SetTrigger(GetParam().Trigger);
    ASSERT_TRUE(stepUntil(
        [&] {
            // Notes changes only, so the same state over many steps makes one entry. The first
            // poll must still find NONE; the third entry ends the wait.
            if (seen.empty() || seen.back() != boss->BehaviourState()) seen.push_back(boss->BehaviourState());
            return seen.size() == 3;
        },
        60 * 3, GetParam().Trigger));
    EXPECT_EQ(seen, (std::vector<BossBehaviourState>{BossBehaviourState::NONE, GetParam().During,
                                                     BossBehaviourState::NONE}));
    EXPECT_EQ(boss->FaceAnimation()->FaceAnimator()->object().compareTag(Boss::FACE_TAG), true);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossReactionTest,
    ::testing::Values(ReactionCase{"Hurt", "Hurt_Small", BossBehaviourState::TAKING_HIT_WHILE_IDLE},
                      ReactionCase{"Anger", "Angry_Large", BossBehaviourState::ANGRY_WHILE_IDLE}),
    [](const ::testing::TestParamInfo<ReactionCase>& info) { return std::string(info.param.Name); });

// What runs when the character dies, and how the revive brings the boss back.
struct ReviveCase {
    const char* Name;
    // Brings the boss from its started entrance to the moment of death. It runs after
    // EnterIntoPlay, so the Entering case has nothing to do; it can call the fixture's helpers
    // because BossTest makes them public.
    std::function<void(BossTest&)> Before;
    Boss::LastActiveCommand Last;
    BossState After;
    float Height;
    CameraMode Camera;
};

class BossReviveTest : public BossTest, public ::testing::WithParamInterface<ReviveCase> {};

// A death in the entrance, in an attack or while idle brings the boss back through the
// resurrection state; one during the exit or the obstacle mode leaves it benched with the obstacle
// mode running.
TEST_P(BossReviveTest, TheLastActiveCommandDecidesWhereTheBossComesBack) {
    StartWithBoss();
    boss->EnterIntoPlay();
    GetParam().Before(*this);
    // Read after the case's setup, since ExitFromPlay already raises the anger; the revive must
    // keep the raised value and not raise it again.
    const BossAngerState anger = boss->AngerState();
    // Null when no obstacle mode has been made yet; the checks that need one are then skipped.
    RecordingObstacleMode* obstacle = dynamic_cast<RecordingObstacleMode*>(boss->ObstacleModeCommand());

    boss->CharacterPreDeathByObstacle();
    boss->CharacterDeathByObstacle();
    EXPECT_EQ(boss->LastActive(), GetParam().Last);
    EXPECT_EQ(boss->BehaviourState(), BossBehaviourState::NONE);
    EXPECT_EQ(boss->AttackPattern(), nullptr);
    EXPECT_EQ(boss->EntrancePattern(), nullptr);
    EXPECT_EQ(boss->ExitPattern(), nullptr);
    if (obstacle) {
        EXPECT_TRUE(obstacle->IsExecutionPaused());
    }

    boss->ResetForRevive();
    EXPECT_EQ(State(), GetParam().After);
    EXPECT_FLOAT_EQ(boss->VirtualPositionY(), GetParam().Height);
    EXPECT_EQ(registry().CameraRig->ActiveMode(), GetParam().Camera);
    EXPECT_EQ(boss->AngerState(), anger);
    if (GetParam().Last == Boss::LastActiveCommand::Exit ||
        GetParam().Last == Boss::LastActiveCommand::Obstacle) {
        ASSERT_NE(boss->ObstacleModeCommand(), nullptr);
        EXPECT_FALSE(boss->ObstacleModeCommand()->IsExecutionPaused());
        if (obstacle) {
            // A mode that was running is resumed as the same object, not replaced by a new one.
            EXPECT_EQ(boss->ObstacleModeCommand(), obstacle);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossReviveTest,
    ::testing::Values(ReviveCase{"Entering", [](BossTest&) {}, Boss::LastActiveCommand::Entrance,
                                 BossState::RESSURECT_BACK_INTO_PLAY, 0.0f, CameraMode::BOSS_FIGHT},
                      ReviveCase{"Attacking",
                                 [](BossTest& t) {
                                     t.FinishEntrance();
                                     t.boss->Attack();
                                 },
                                 Boss::LastActiveCommand::Attack, BossState::RESSURECT_BACK_INTO_PLAY, 0.0f,
                                 CameraMode::BOSS_FIGHT},
                      ReviveCase{"Idle", [](BossTest& t) { t.FinishEntrance(); },
                                 Boss::LastActiveCommand::None, BossState::RESSURECT_BACK_INTO_PLAY, 0.0f,
                                 CameraMode::BOSS_FIGHT},
                      ReviveCase{"Exiting",
                                 [](BossTest& t) {
                                     t.FinishEntrance();
                                     t.boss->ExitFromPlay();
                                 },
                                 Boss::LastActiveCommand::Exit, BossState::BENCHED, Boss::BENCHED_VIRTUAL_Y,
                                 CameraMode::OBSTACLE},
                      ReviveCase{"InObstacleMode",
                                 [](BossTest& t) {
                                     t.FinishEntrance();
                                     t.boss->ExitFromPlay();
                                     t.PlayOutAndFinishExit();
                                 },
                                 Boss::LastActiveCommand::Obstacle, BossState::BENCHED,
                                 Boss::BENCHED_VIRTUAL_Y, CameraMode::OBSTACLE}),
    [](const ::testing::TestParamInfo<ReviveCase>& info) { return std::string(info.param.Name); });

// The boss dies in the second leg at MEDIUM anger with an exit still asked for. The reset must
// take the anger, threshold and phase back to the first leg's, while the attack list stays the
// second leg's.
TEST_F(BossTest, TheNightmareResetForgetsTheExitButKeepsTheLegItDiedIn) {
    StartWithBoss();
    boss->EnterIntoPlay();
    FinishEntrance();
    boss->ExitFromPlay();
    PlayOutAndFinishExit();
    FinishObstacleMode();
    boss->EnterIntoPlay();
    FinishEntrance();
    const BossDefinition::PatternList* leg = &boss->PrimaryBossAttacks();
    // One hit point left puts the boss below its threshold, so there is a pending exit for the
    // reset to drop; the next hit takes the last point.
    DamageTo(1);
    ASSERT_TRUE(boss->ShouldExitPlay());
    boss->ApplyDamage(1);
    boss->PreDeathByCharacter();
    boss->DeathByCharacter();
    boss->Death();

    Session().ResetBossForNightmareMode();
    boss->ResetForNightmareMode();
    EXPECT_EQ(State(), BossState::RESSURECT_BACK_INTO_PLAY);
    EXPECT_EQ(boss->AngerState(), BossAngerState::LIGHT);
    EXPECT_EQ(boss->ExitPlayHitPointThreshold(),
              Boss::ExitPlayHitPointThreshold(BossAngerState::LIGHT, Session().TotalHitPoints()));
    EXPECT_FALSE(boss->ShouldExitPlay());
    EXPECT_FALSE(registry().GameplayDirector->IsBossDead);
    EXPECT_EQ(GamePhase(), 1);
    EXPECT_EQ(&boss->PrimaryBossAttacks(), leg);
}

}  // namespace
}  // namespace kvo::zeph::test
