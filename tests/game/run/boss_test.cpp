#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/boss.hpp"
#include "actors/boss_collision_rig.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/collision_volume.hpp"
#include "actors/weapon.hpp"
#include "bosses/common/abstract_boss_behaviour_store.hpp"
#include "bosses/common/basic_boss_behaviour_store.hpp"
#include "bosses/common/boss_base_attack_command.hpp"
#include "bosses/common/boss_base_command.hpp"
#include "bosses/common/boss_base_death_command.hpp"
#include "bosses/common/boss_base_victory_from_kill_command.hpp"
#include "bosses/common/boss_exit_command.hpp"
#include "bosses/common/boss_face_animation.hpp"
#include "bosses/common/boss_obstacle_mode_command.hpp"
#include "bosses/common/boss_weapon_spawn_slot.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/object.hpp"
#include "run/constants/boss_constants.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/constants/obstacle_mode_minions.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/modules/animation_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/weapon_session.hpp"
#include "tests/game/run/run_test.hpp"

namespace kvo::zeph::test {
namespace {

using Journal = std::vector<std::string>;

// A command that logs its execution and disposal and completes only when told to (or at once,
// from its hook).
template <typename Base>
class Recording : public Base {
public:
    template <typename... A>
    Recording(Journal* journal, std::string name, A&&... args)
        : Base(std::forward<A>(args)...), m_Journal(journal), m_Name(std::move(name)) {}

    std::function<void(Recording&)> OnExecute;
    void Finish() { this->CompleteCommand(); }

protected:
    void ExecuteActual() override {
        m_Journal->push_back("execute " + m_Name);
        if (OnExecute) OnExecute(*this);
    }
    void DisposeSelf() override {
        m_Journal->push_back("dispose " + m_Name);
        Base::DisposeSelf();
    }

private:
    Journal* m_Journal;
    std::string m_Name;
};

using RecordingAttack = Recording<BossBaseAttackCommand>;
using RecordingCommand = Recording<BossBaseCommand>;
using RecordingExit = Recording<BossExitCommand>;
using RecordingObstacleMode = Recording<BossObstacleModeCommand>;

// Registers the given ids with recording commands and logs each registration step.
class RecordingStore : public AbstractBossBehaviourStore {
public:
    struct Ids {
        std::vector<std::string> Attacks;
        std::vector<std::string> Entrances;
        std::vector<std::string> Exits;
        bool HasObstacleMode = true;
    };

    RecordingStore(Journal* journal, Ids ids) : m_Journal(journal), m_Ids(std::move(ids)) {}

    // Hooks for the next commands made.
    std::function<void(RecordingAttack&)> OnAttack;
    std::function<void(RecordingCommand&)> OnEntrance;

protected:
    void RegisterAttacks() override {
        m_Journal->push_back("register attacks");
        for (const std::string& id : m_Ids.Attacks)
            RegisterAttack(id, [this, id](AttackIntensity intensity) {
                auto attack = std::make_shared<RecordingAttack>(
                    m_Journal, "attack " + id + " " + std::to_string(int(intensity)), intensity);
                attack->OnExecute = OnAttack;
                return attack;
            });
    }
    void RegisterEntrances() override {
        m_Journal->push_back("register entrances");
        for (const std::string& id : m_Ids.Entrances)
            RegisterEntrance(id, [this, id] {
                auto entrance = std::make_shared<RecordingCommand>(m_Journal, "entrance " + id);
                entrance->OnExecute = OnEntrance;
                return entrance;
            });
    }
    void RegisterExits() override {
        m_Journal->push_back("register exits");
        for (const std::string& id : m_Ids.Exits)
            RegisterExit(id, [this, id] { return std::make_shared<RecordingExit>(m_Journal, "exit " + id); });
    }
    void RegisterRunaway() override { m_Journal->push_back("register runaway"); }
    void RegisterObstacleMode() override {
        m_Journal->push_back("register obstacle mode");
        if (m_Ids.HasObstacleMode)
            AbstractBossBehaviourStore::RegisterObstacleMode(
                [this] { return std::make_shared<RecordingObstacleMode>(m_Journal, "obstacle mode"); });
    }
    void RegisterDeath() override { m_Journal->push_back("register death"); }
    void RegisterResurrection() override {
        m_Journal->push_back("register resurrection");
        AbstractBossBehaviourStore::RegisterResurrection(
            [this] { return std::make_shared<RecordingCommand>(m_Journal, "resurrection"); });
    }
    void RegisterVictoryFromKill() override { m_Journal->push_back("register victory from kill"); }

private:
    Journal* m_Journal;
    Ids m_Ids;
};

// ---- The store ---------------------------------------------------------------------------------

TEST(BossBehaviourStoreTest, RegistersInOrderAndLooksUpByItsRules) {
    Journal journal;
    auto store = std::make_shared<RecordingStore>(
        &journal, RecordingStore::Ids{{"attack_a"}, {"entrance_a"}, {"exit_a"}, true});
    store->Create();
    store->Create();
    EXPECT_EQ(journal, (Journal{"register attacks", "register entrances", "register exits",
                                "register runaway", "register obstacle mode", "register death",
                                "register resurrection", "register victory from kill"}));

    std::shared_ptr<BossBaseAttackCommand> attack = store->GetAttackByID("attack_a", AttackIntensity::HARD);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->Intensity(), AttackIntensity::HARD);
    EXPECT_NE(store->GetEntranceByID("entrance_a"), nullptr);
    EXPECT_NE(store->GetExitByID("exit_a"), nullptr);
    EXPECT_EQ(store->GetExitByID("exit_unknown"), nullptr);
    EXPECT_NE(store->GetObstacleMode(), nullptr);
    EXPECT_EQ(store->GetRunaway(), nullptr);
    EXPECT_EQ(store->GetDeath(), nullptr);
    EXPECT_EQ(store->GetVictoryFromKill(), nullptr);
    std::shared_ptr<BossBaseCommand> first = store->GetResurrection();
    std::shared_ptr<BossBaseCommand> second = store->GetResurrection();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);

    for (const auto& lookup : std::vector<std::function<void()>>{
             [&] { store->GetAttackByID("attack_unknown", AttackIntensity::EASY); },
             [&] { store->GetEntranceByID("attack_unknown"); }}) {
        try {
            lookup();
            ADD_FAILURE() << "an unknown id was looked up without an error";
        } catch (const std::out_of_range& error) {
            EXPECT_NE(std::string(error.what()).find("'attack_unknown'"), std::string::npos) << error.what();
        }
    }
}

TEST(BossBehaviourStoreTest, AnIdRegisteredTwiceFailsAtCreation) {
    Journal journal;
    auto store = std::make_shared<RecordingStore>(
        &journal, RecordingStore::Ids{{"attack_a", "attack_a"}, {"entrance_a"}, {"exit_a"}, true});
    try {
        store->Create();
        FAIL() << "a repeated id was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("'attack_a'"), std::string::npos) << error.what();
    }
}

// ---- Thresholds --------------------------------------------------------------------------------

struct ThresholdCase {
    const char* Name;
    BossAngerState Anger;
    int32_t Total;
    int32_t Threshold;
};

class BossThresholdTest : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(BossThresholdTest, RoundsThe32BitProductHalvesToEven) {
    EXPECT_EQ(Boss::ExitPlayHitPointThreshold(GetParam().Anger, GetParam().Total), GetParam().Threshold);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossThresholdTest,
    ::testing::Values(ThresholdCase{"Light30", BossAngerState::LIGHT, 30, 20},
                      ThresholdCase{"Medium30", BossAngerState::MEDIUM, 30, 10},
                      ThresholdCase{"Light25HalfToEven", BossAngerState::LIGHT, 25, 16},
                      ThresholdCase{"Medium25", BossAngerState::MEDIUM, 25, 8},
                      ThresholdCase{"Light50", BossAngerState::LIGHT, 50, 33},
                      ThresholdCase{"Medium50HalfToEven", BossAngerState::MEDIUM, 50, 16},
                      ThresholdCase{"Light15", BossAngerState::LIGHT, 15, 10},
                      ThresholdCase{"HeavyNeverLeaves", BossAngerState::HEAVY, 30,
                                    std::numeric_limits<int32_t>::min()}),
    [](const ::testing::TestParamInfo<ThresholdCase>& info) { return std::string(info.param.Name); });

// ---- The boss in a run -------------------------------------------------------------------------

// A boss of the run's content, taken from the pool next to the run's own and driven only by the
// test: the director and the world never see it.
class BossTest : public RunTest {
public:
    using RunTest::registry;

    Journal journal;
    std::shared_ptr<RecordingStore> store;
    RecordingStore::Ids ids;
    Boss* boss = nullptr;

    // Starts the run, then makes a boss of its definition with a recording store.
    void StartWithBoss(EpisodeStageType stage = EpisodeStageType::STAGE_1) {
        ASSERT_TRUE(StartRun(EpisodeType::CITY, stage));
        const BossDefinition& definition = *RunBossSession().Definition();
        const std::set<std::string> attacks = BasicBossBehaviourStore::AttackIDsOf(definition);
        ids = {std::vector<std::string>(attacks.begin(), attacks.end()),
               {definition.Entrance->ID},
               {definition.Exit->ID},
               true};
        Boss::RegisterBehaviourStore(definition.ID, [this](const BossDefinition&) {
            auto made = std::make_shared<RecordingStore>(&journal, ids);
            made->Create();
            if (!store) store = made;
            return made;
        });
        boss = registry().GameSession ? MakeBoss() : nullptr;
        ASSERT_NE(boss, nullptr);
        journal.clear();
    }

    Boss* MakeBoss() { return GameAssetManager::Instance()->GetBoss(NewSession()); }
    std::shared_ptr<BossSession> NewSession() {
        return std::make_shared<BossSession>(RunBossSession().Definition(),
                                             registry().GameSession->EpisodeSession->StageDefinition);
    }
    BossSession& RunBossSession() { return *registry().GameSession->BossSession; }
    BossSession& Session() { return *boss->BossSession(); }
    BossState State() { return Session().State(); }
    int32_t GamePhase() { return registry().GameSession->GamePhase; }

    template <typename C, typename P>
    C& Running(P* command) {
        auto* recording = dynamic_cast<C*>(command);
        if (!recording) throw std::logic_error("no such command running");
        return *recording;
    }
    void FinishEntrance() { Running<RecordingCommand>(boss->EntrancePattern()).Finish(); }
    void FinishAttack() { Running<RecordingAttack>(boss->AttackPattern()).Finish(); }
    void PlayOutAndFinishExit() {
        RecordingExit& exit = Running<RecordingExit>(boss->ExitPattern());
        exit.OnBossPlayOutComplete.raise();
        EXPECT_EQ(State(), BossState::BENCHED);
        exit.Finish();
    }
    void FinishObstacleMode() { Running<RecordingObstacleMode>(boss->ObstacleModeCommand()).Finish(); }
    void DamageTo(int32_t hitPoints) { boss->ApplyDamage(Session().CurrentHitPoints() - hitPoints); }
};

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
    EXPECT_EQ(&boss->PrimaryBossAttacks(), &Session().PrimaryAttacksFirstLeg());
    FinishEntrance();
    EXPECT_EQ(State(), BossState::IN_PLAY);
    EXPECT_EQ(boss->BehaviourState(), BossBehaviourState::NONE);

    // A hit during an attack that crosses both thresholds only asks to leave.
    boss->Attack();
    EXPECT_EQ(boss->BehaviourState(), BossBehaviourState::ATTACKING);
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
    boss->ApplyDamage(0);
    EXPECT_FALSE(boss->ShouldExitPlay());
    EXPECT_EQ(State(), BossState::IN_PLAY);

    ASSERT_GT(journal.size(), 2u);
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

TEST_F(BossTest, PrimaryAttacksNeverRepeatTheLastIndex) {
    StartWithBoss(EpisodeStageType::NIGHTMARE);
    boss->EnterIntoPlay();
    FinishEntrance();
    const size_t count = boss->PrimaryBossAttacks().size();
    ASSERT_GT(count, 1u);
    std::string last;
    for (int turn = 0; turn < 12; ++turn) {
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
    Session().SetCurrentHitPoints(5);
    boss->PreDeathByCharacter();
    boss->ApplyDamage(5);
    EXPECT_EQ(Session().CurrentHitPoints(), 5);
    EXPECT_EQ(deaths, 1);
}

// The model's hurt and anger clips raise the relay's events, which the boss answers.
struct ReactionCase {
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
    std::function<void(BossTest&)> Before;
    Boss::LastActiveCommand Last;
    BossState After;
    float Height;
    CameraMode Camera;
};

class BossReviveTest : public BossTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(BossReviveTest, TheLastActiveCommandDecidesWhereTheBossComesBack) {
    StartWithBoss();
    boss->EnterIntoPlay();
    GetParam().Before(*this);
    const BossAngerState anger = boss->AngerState();
    RecordingObstacleMode* obstacle = dynamic_cast<RecordingObstacleMode*>(boss->ObstacleModeCommand());

    boss->CharacterPreDeathByObstacle();
    boss->CharacterDeathByObstacle();
    EXPECT_EQ(boss->LastActive(), GetParam().Last);
    EXPECT_EQ(boss->BehaviourState(), BossBehaviourState::NONE);
    EXPECT_EQ(boss->AttackPattern(), nullptr);
    EXPECT_EQ(boss->EntrancePattern(), nullptr);
    EXPECT_EQ(boss->ExitPattern(), nullptr);
    if (obstacle) EXPECT_TRUE(obstacle->IsExecutionPaused());

    boss->ResetForRevive();
    EXPECT_EQ(State(), GetParam().After);
    EXPECT_FLOAT_EQ(boss->VirtualPositionY(), GetParam().Height);
    EXPECT_EQ(registry().CameraRig->ActiveMode(), GetParam().Camera);
    EXPECT_EQ(boss->AngerState(), anger);
    if (GetParam().Last == Boss::LastActiveCommand::Exit ||
        GetParam().Last == Boss::LastActiveCommand::Obstacle) {
        ASSERT_NE(boss->ObstacleModeCommand(), nullptr);
        EXPECT_FALSE(boss->ObstacleModeCommand()->IsExecutionPaused());
        if (obstacle) EXPECT_EQ(boss->ObstacleModeCommand(), obstacle);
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

// ---- The plain store in a run ------------------------------------------------------------------

// The run's own boss with its world's plain store, driven frame by frame by the director's rules
// for entering, attacking and leaving, and hit down to each threshold while in play.
class BossPlainStoreTest : public RunTest, public ::testing::WithParamInterface<EpisodeType> {
protected:
    Boss& RunBoss() { return *registry().Boss; }
    BossState State() { return RunBoss().BossSession()->State(); }

    // The director's boss clock without its attack interval.
    void ApplyRules() {
        Boss& boss = RunBoss();
        if (State() == BossState::BENCHED && boss.ShouldEnterPlay()) boss.EnterIntoPlay();
        if (State() != BossState::IN_PLAY || boss.BehaviourState() != BossBehaviourState::NONE) return;
        if (boss.ShouldExitPlay())
            boss.ExitFromPlay();
        else
            boss.Attack();
    }
    bool PlayUntil(const std::function<bool()>& done, const char* what) {
        return stepUntil(
            [&] {
                driver->AfterFrame();
                ApplyRules();
                return done();
            },
            60 * 30, what);
    }
    bool Finishes(const std::shared_ptr<velmo::AbstractCommand>& command, const char* what) {
        if (!command) return false;
        bool completed = false;
        command->OnComplete.add([&completed](void*, const velmo::EventArgs&) { completed = true; });
        command->Execute();
        return completed || stepUntil(
                                [&] {
                                    driver->AfterFrame();
                                    return completed;
                                },
                                60 * 10, what);
    }
};

TEST_P(BossPlainStoreTest, AFightPassesBothExitsAndEveryEndingCompletes) {
    ASSERT_TRUE(StartRun(GetParam()));
    Boss& boss = RunBoss();
    BossSession& session = *boss.BossSession();
    for (BossAngerState leg : {BossAngerState::LIGHT, BossAngerState::MEDIUM}) {
        ASSERT_TRUE(PlayUntil([&] { return State() == BossState::IN_PLAY; }, "in play"));
        ASSERT_EQ(boss.AngerState(), leg);
        boss.ApplyDamage(session.CurrentHitPoints() - boss.ExitPlayHitPointThreshold());
        ASSERT_TRUE(PlayUntil([&] { return boss.ObstacleModeCommand() != nullptr; }, "obstacle mode"));
        EXPECT_EQ(State(), BossState::BENCHED);
        EXPECT_FLOAT_EQ(boss.VirtualPositionY(), Boss::BENCHED_VIRTUAL_Y);
    }
    ASSERT_TRUE(PlayUntil([&] { return State() == BossState::IN_PLAY; }, "in play at the angriest"));
    EXPECT_EQ(boss.AngerState(), BossAngerState::HEAVY);
    EXPECT_EQ(registry().GameSession->GamePhase, 5);
    EXPECT_FLOAT_EQ(boss.VirtualPositionY(), 0.0f);

    ASSERT_TRUE(Finishes(boss.GetRunawayCommand(), "runaway"));
    EXPECT_EQ(State(), BossState::PRE_DYING);
    ASSERT_TRUE(Finishes(boss.GetDeathCommand(), "death"));
    EXPECT_EQ(State(), BossState::DEAD);
    ASSERT_TRUE(Finishes(boss.GetResurrectionCommand(), "resurrection"));
    boss.ResetForNightmareMode();
    ASSERT_TRUE(stepUntil(
        [&] {
            driver->AfterFrame();
            return State() == BossState::IN_PLAY;
        },
        60 * 4, "back in play"));

    int wins = 0;
    boss.OnCharacterDeathByBossComplete.add([&wins] { ++wins; });
    boss.CharacterPreDeathByBoss();
    ASSERT_TRUE(Finishes(boss.GetVictoryFromKillCommand(), "victory"));
    EXPECT_EQ(wins, 1);
}

INSTANTIATE_TEST_SUITE_P(Worlds, BossPlainStoreTest,
                         ::testing::Values(EpisodeType::CITY, EpisodeType::JUNKYARD, EpisodeType::LIBRARY,
                                           EpisodeType::PIRATE),
                         [](const ::testing::TestParamInfo<EpisodeType>& info) {
                             return EnumMemberName(info.param);
                         });

// ---- The collision rig -------------------------------------------------------------------------

struct RigCase {
    const char* Name;
    std::vector<int> Changes;  // +1 enable, -1 disable
    int32_t Count;
    bool Active;
};

class BossRigTest : public BossTest, public ::testing::WithParamInterface<RigCase> {};

TEST_P(BossRigTest, CountsEnablesAndTheResetClearsThem) {
    StartWithBoss();
    BossCollisionRig& rig = *registry().BossCollisionRig;
    for (int change : GetParam().Changes) {
        if (change > 0)
            rig.EnableAttackCollision(LaneTarget::LEFT_GROUND);
        else
            rig.DisableAttackCollision(LaneTarget::LEFT_GROUND);
    }
    rig.EnableAttackCollision(LaneTarget::NONE);
    CollisionVolume& volume = *rig.Volume(LaneTarget::LEFT_GROUND);
    EXPECT_EQ(volume.EnableCount(), GetParam().Count);
    EXPECT_EQ(volume.IsEnabled(), GetParam().Active);
    EXPECT_EQ(volume.Transform()->object().activeSelf(), GetParam().Active);

    boss->Reset();
    for (LaneTarget target : {LaneTarget::LEFT_GROUND, LaneTarget::MIDDLE_GROUND, LaneTarget::RIGHT_GROUND,
                              LaneTarget::LEFT_AIR, LaneTarget::MIDDLE_AIR, LaneTarget::RIGHT_AIR}) {
        ASSERT_NE(rig.Volume(target), nullptr);
        EXPECT_EQ(rig.Volume(target)->EnableCount(), 0);
        EXPECT_FALSE(rig.Volume(target)->Transform()->object().activeSelf());
    }
    rig.EnableAttackCollision(LaneTarget::LEFT_GROUND);
    EXPECT_TRUE(volume.IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, BossRigTest,
                         ::testing::Values(RigCase{"TwoEnablesOneDisable", {1, 1, -1}, 1, true},
                                           RigCase{"TwoEnablesTwoDisables", {1, 1, -1, -1}, 0, false},
                                           RigCase{"DisableNeverEnabled", {-1}, -1, false},
                                           RigCase{"DisableThenEnable", {-1, 1}, 0, true},
                                           RigCase{"DisableEnableDisable", {-1, 1, -1}, -1, false}),
                         [](const ::testing::TestParamInfo<RigCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(BossTest, RigVolumesSitAtTheirLanesAndHeights) {
    StartWithBoss();
    const BossCollisionRig& rig = *registry().BossCollisionRig;
    const InitialSetupDefinition& setup = *registry().GameSession->Definition->InitialSetup;
    struct Place {
        LaneTarget Target;
        Lane OfLane;
        float Height;
    };
    for (const Place& place : {Place{LaneTarget::LEFT_GROUND, Lane::LEFT, setup.BossGroundCollisionHeight},
                               Place{LaneTarget::MIDDLE_AIR, Lane::MIDDLE, setup.BossAirCollisionHeight},
                               Place{LaneTarget::RIGHT_AIR, Lane::RIGHT, setup.BossAirCollisionHeight}}) {
        const platform::Vec3 position = rig.Volume(place.Target)->Transform()->localPosition();
        EXPECT_FLOAT_EQ(position.x, -setup.LaneOffsets.at(place.OfLane));
        EXPECT_FLOAT_EQ(position.y, place.Height);
        EXPECT_NE(rig.GetCollider(place.Target), nullptr);
    }
    EXPECT_EQ(rig.GetCollider(LaneTarget::NONE), nullptr);
}

// ---- Lifetimes and bad input -------------------------------------------------------------------

TEST_F(BossTest, CommandsThatEndInsideTheirOwnCallsLeaveTheBossSound) {
    StartWithBoss();
    store->OnEntrance = [](RecordingCommand& entrance) { entrance.Finish(); };
    boss->EnterIntoPlay();
    EXPECT_EQ(State(), BossState::IN_PLAY);
    EXPECT_EQ(boss->EntrancePattern(), nullptr);

    // An attack that clears the boss's commands from inside its own execution.
    store->OnAttack = [this](RecordingAttack&) { boss->ClearPatterns(); };
    boss->Attack();
    EXPECT_EQ(boss->AttackPattern(), nullptr);
    EXPECT_EQ(boss->LastActive(), Boss::LastActiveCommand::Attack);
    EXPECT_EQ(boss->BehaviourState(), BossBehaviourState::NONE);
}

TEST_F(BossTest, ObstacleModeChoiceFallsBackToWalkersWithoutChangingTheContent) {
    StartWithBoss();
    // The content's options are shared by every run: an empty list stays empty.
    std::vector<ObstacleModeType>& options = Session().FirstObstacleModeData()->TypeOptions;
    const std::vector<ObstacleModeType> kept = options;
    options.clear();
    boss->InitFromPool(NewSession());
    EXPECT_EQ(boss->FirstTransitionObstacleMode(), ObstacleModeType::WALKERS);
    EXPECT_TRUE(options.empty());
    EXPECT_TRUE(logs().contains(Boss::NO_OBSTACLE_MODE_OPTIONS));
    options = kept;
    const std::vector<ObstacleModeType> one = {ObstacleModeType::JUMPERS};
    EXPECT_EQ(Boss::SelectObstacleMode(one), ObstacleModeType::JUMPERS);

    // Minions come from the current options only.
    EXPECT_FALSE(boss->SelectMinionToSpawn().has_value());
    boss->EnterIntoPlay();
    FinishEntrance();
    boss->ExitFromPlay();
    EXPECT_EQ(boss->SelectMinionToSpawn(), boss->MinionOptions().front());

    std::set<MinionType> expected;
    for (ObstacleModeType mode : {boss->FirstTransitionObstacleMode(), boss->SecondTransitionObstacleMode()})
        for (MinionType type : ObstacleModeMinions::ValidMinionOptionsFor(mode)) expected.insert(type);
    for (const auto* list : {&Session().MinionOptionsFirstLeg(), &Session().MinionOptionsSecondLeg(),
                             &Session().MinionOptionsThirdLeg()})
        expected.insert(list->begin(), list->end());
    EXPECT_EQ(boss->UseableMinionsForGameSession(), expected);
}

struct BadInputCase {
    const char* Name;
    std::function<void(BossTest&)> Act;
    const char* Named;
};

class BossBadInputTest : public BossTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(BossBadInputTest, IsRefusedNamingTheValueAndTheBossStaysAsItWas) {
    StartWithBoss();
    boss->EnterIntoPlay();
    FinishEntrance();
    const std::shared_ptr<AbstractActorSession> session = boss->Session();
    try {
        GetParam().Act(*this);
        FAIL() << "accepted";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().Named), std::string::npos) << error.what();
    }
    EXPECT_EQ(boss->Session(), session);
    EXPECT_EQ(State(), BossState::IN_PLAY);
    EXPECT_EQ(boss->BehaviourDataStore(), store);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossBadInputTest,
    ::testing::Values(
        BadInputCase{"UnknownBossId",
                     [](BossTest& t) {
                         auto definition = std::make_shared<BossDefinition>(*t.RunBossSession().Definition());
                         definition->ID = "boss_unknown";
                         t.boss->InitFromPool(std::make_shared<BossSession>(
                             definition, t.registry().GameSession->EpisodeSession->StageDefinition));
                     },
                     "'boss_unknown'"},
        BadInputCase{"StoreWithoutObstacleMode",
                     [](BossTest& t) {
                         t.ids.HasObstacleMode = false;
                         t.boss->InitFromPool(t.NewSession());
                     },
                     "has no obstacle mode"},
        BadInputCase{"TwoSlotsOfOneName",
                     [](BossTest& t) {
                         platform::Object* slot =
                             platform::createObject(BossConstants::SPAWN_ID_THROWABLE, &t.boss->transform());
                         slot->add<BossWeaponSpawnSlot>();
                         t.boss->InitFromPool(t.NewSession());
                     },
                     BossConstants::SPAWN_ID_THROWABLE},
        BadInputCase{"MissingSlot", [](BossTest& t) { t.boss->GetWeaponSpawnTransformByID("spawn_nowhere"); },
                     "'spawn_nowhere'"}),
    [](const ::testing::TestParamInfo<BadInputCase>& info) { return std::string(info.param.Name); });

TEST_F(BossTest, EachWorldSlotIsFoundByName) {
    StartWithBoss();
    EXPECT_NE(boss->GetWeaponSpawnTransformByID(BossConstants::SPAWN_ID_TAXI_CAB_CAR_ENGINE), nullptr);
    EXPECT_NE(boss->GetWeaponSpawnTransformByID(BossConstants::SPAWN_ID_THROWABLE), nullptr);
}

}  // namespace
}  // namespace kvo::zeph::test
