#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/beam_weapon.hpp"
#include "actors/beam_weapon_part_visual.hpp"
#include "actors/boss.hpp"
#include "actors/boss_collision_rig.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/collision_volume.hpp"
#include "actors/effect.hpp"
#include "actors/run_host.hpp"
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
#include "bosses/common/city_boss_event_sfx.hpp"
#include "bosses/common/library_boss_event_sfx.hpp"
#include "bosses/common/pirate_boss_event_sfx.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/render/material.hpp"
#include "platform/render/renderer.hpp"
#include "run/constants/boss_constants.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/constants/obstacle_mode_minions.hpp"
#include "run/definitions/beam_weapon_definition.hpp"
#include "run/definitions/beam_weapon_part_definition.hpp"
#include "run/definitions/boss_behaviour_pattern_stage_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/modules/animation_module.hpp"
#include "run/modules/color_add_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/beam_weapon_session.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/effect_session.hpp"
#include "run/sessions/weapon_session.hpp"
#include "run/spawning/spawn_minion_manager.hpp"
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

// Stands in for the application's run host while installed, logging every cue and held source
// and handing the held ones on to the application.
class RecordingRunHost : public RunHost {
public:
    RecordingRunHost() : m_Previous(RunHost::Current()) { RunHost::SetCurrent(this); }
    ~RecordingRunHost() override { RunHost::SetCurrent(m_Previous); }

    Journal Played;
    Journal Held;

    void PlayAudioCueOneShot(const std::string& cueKey, AudioGroup group, float) override {
        Played.push_back(cueKey + " " + std::to_string(int(group)));
    }
    velmo::engine_audio::EngineAudioSourceAdapter* AcquireAudioAdapter(const std::string& cueKey,
                                                                       AudioGroup group) override {
        Held.push_back("acquire " + cueKey + " " + std::to_string(int(group)));
        return m_Previous ? m_Previous->AcquireAudioAdapter(cueKey, group) : nullptr;
    }
    void ReleaseAudioAdapter(velmo::engine_audio::EngineAudioSourceAdapter* adapter) override {
        Held.push_back("release");
        if (m_Previous) m_Previous->ReleaseAudioAdapter(adapter);
    }
    void ApplySkin(ActorVisual*, const std::string&, std::function<void()> done) override { done(); }
    void ApplyEquippedHat(ActorVisual*, CharacterType, bool, std::function<void()> done) override { done(); }
    void ApplyEquippedEffect(ActorVisual*, CharacterType, std::function<void()> done) override { done(); }
    void PlayMusicLoopTrack(const std::string&, float) override {}
    std::shared_ptr<IGameOverPrompt> ShowGameOverPrompt(const GameOverPromptData&) override {
        return nullptr;
    }

private:
    RunHost* m_Previous;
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
    void InPlay() {
        boss->EnterIntoPlay();
        FinishEntrance();
    }

    // A session of a copy of the run's boss whose current stage record the edit changes; the
    // content itself stays as it is.
    std::shared_ptr<BossSession> EditedSession(
        const std::function<void(BossBehaviourPatternStageDefinition&)>& edit,
        BossType type = BossType::TAXI_CAB) {
        const BossDefinition& run = *RunBossSession().Definition();
        auto copy = std::make_shared<BossDefinition>();
        copy->ID = run.ID;
        copy->Type = type;
        copy->TotalHitPoints = run.TotalHitPoints;
        copy->Entrance = run.Entrance;
        copy->Exit = run.Exit;
        const auto& stage = registry().GameSession->EpisodeSession->StageDefinition;
        for (const auto& pattern : run.BossBehaviourPatternStageDefinitions) {
            auto edited = std::make_shared<BossBehaviourPatternStageDefinition>(*pattern);
            if (edited->Stage == stage->Stage) edit(*edited);
            copy->BossBehaviourPatternStageDefinitions.push_back(edited);
        }
        copy->HandleAfterJSONDecode();
        return std::make_shared<BossSession>(copy, stage);
    }
    static BossDefinition::PatternList Patterns(const std::vector<std::string>& ids) {
        BossDefinition::PatternList list;
        for (const std::string& id : ids)
            list.push_back(std::make_shared<BossBehaviourPatternDefinition>(id, AttackIntensity::MEDIUM));
        return list;
    }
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

// ---- Attack turns ------------------------------------------------------------------------------

// The stage's secondary list and chance (its frequency times the tier's 0.5) and whether a
// minion can spawn, with the secondary the turn runs before its primary (if any) and the draws it
// makes: the chance only when a secondary is valid, the secondary's index over the valid ones.
struct TurnCase {
    const char* Name;
    std::vector<std::string> Secondaries;
    float Frequency;
    bool MinionsCanSpawn;
    bool DrawsChance;
    int ValidSecondaries;
    std::string Secondary;
};

class BossTurnTest : public BossTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(BossTurnTest, TheStageChanceDecidesASecondaryBeforeThePrimary) {
    StartWithBoss();
    const TurnCase& turn = GetParam();
    for (const char* id : {"attack_primary", "attack_secondary", Boss::SPAWN_MINIONS_ATTACK_ID})
        if (std::find(ids.Attacks.begin(), ids.Attacks.end(), id) == ids.Attacks.end())
            ids.Attacks.push_back(id);
    boss->InitFromPool(EditedSession([&turn](BossBehaviourPatternStageDefinition& stage) {
        stage.SecondaryAttacksFirstLeg = Patterns(turn.Secondaries);
        stage.PrimaryAttacksFirstLeg = Patterns({"attack_primary"});
        stage.SecondaryAttackFrequency = turn.Frequency;
    }));
    InPlay();
    SpawnMinionManager& spawner = *SpawnMinionManager::Instance();
    if (!turn.MinionsCanSpawn) spawner.ConsumeSpawnMinionFlag();
    ASSERT_EQ(spawner.IsReadyToSpawnMinion() && !spawner.HasSpawnedMaximumMinions(), turn.MinionsCanSpawn);
    journal.clear();

    platform::RandomGenerator expected;
    expected.setState(platform::random().state());
    if (turn.DrawsChance) expected.value();
    if (!turn.Secondary.empty()) expected.range(0, turn.ValidSecondaries);
    expected.range(0, 1);
    boss->Attack();
    const std::string medium = " " + std::to_string(int(AttackIntensity::MEDIUM));
    const std::string primary = "execute attack attack_primary" + medium;
    if (!turn.Secondary.empty()) {
        const std::string secondary = "attack " + turn.Secondary + medium;
        EXPECT_EQ(journal, Journal{"execute " + secondary});
        FinishAttack();
        EXPECT_EQ(journal, (Journal{"execute " + secondary, primary, "dispose " + secondary}));
        EXPECT_EQ(boss->BehaviourState(), BossBehaviourState::ATTACKING);
    } else {
        EXPECT_EQ(journal, Journal{primary});
    }
    EXPECT_EQ(platform::random().state(), expected.state());
    FinishAttack();
    EXPECT_EQ(boss->BehaviourState(), BossBehaviourState::NONE);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossTurnTest,
    ::testing::Values(
        TurnCase{"NoSecondaryList", {}, 4.0f, true, false, 0, ""},
        TurnCase{
            "OnlySpawnMinionsWhileNoneCanSpawn", {Boss::SPAWN_MINIONS_ATTACK_ID}, 4.0f, false, false, 0, ""},
        TurnCase{"SpawnMinionsWhileOneCan",
                 {Boss::SPAWN_MINIONS_ATTACK_ID},
                 4.0f,
                 true,
                 true,
                 1,
                 Boss::SPAWN_MINIONS_ATTACK_ID},
        TurnCase{"ChanceZero", {"attack_secondary"}, 0.0f, true, true, 0, ""},
        TurnCase{"ChanceAboveOneLeavesOutSpawnMinions",
                 {Boss::SPAWN_MINIONS_ATTACK_ID, "attack_secondary"},
                 4.0f,
                 false,
                 true,
                 1,
                 "attack_secondary"}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.Name); });

// ---- Damage, one source at a time --------------------------------------------------------------

struct DamageCase {
    const char* Name;
    // Deals the damage; returns it.
    std::function<int32_t(BossTest&)> Hit;
    std::string Cue;
    const char* Trigger;
};

Weapon* WeaponOfSize(BossTest& t, WeaponSize size) {
    for (const auto& definition : t.registry().GameSession->Definition->WeaponDefinitions)
        if (definition->Size == size)
            return GameAssetManager::Instance()->GetWeapon(std::make_shared<WeaponSession>(definition));
    return nullptr;
}

int32_t HitWith(BossTest& t, WeaponSize size) {
    Weapon* weapon = WeaponOfSize(t, size);
    const int32_t damage =
        std::dynamic_pointer_cast<WeaponSession>(weapon->Session())->Definition()->GetDamage();
    t.boss->TakeHit(weapon);
    EXPECT_TRUE(weapon->HasBeenFlaggedForCulling());
    return damage;
}

class BossDamageTest : public BossTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(BossDamageTest, PlaysItsCueFlashesSpawnsTheHitEffectAndWinces) {
    StartWithBoss();
    InPlay();
    RecordingRunHost host;
    std::vector<std::string> added;
    boss->OnShouldAddActor.add([&added](AbstractActor* actor) {
        if (auto* effect = dynamic_cast<Effect*>(actor))
            added.push_back(std::dynamic_pointer_cast<EffectSession>(effect->Session())->Definition()->ID);
    });
    const int32_t before = Session().CurrentHitPoints();
    const int32_t damage = GetParam().Hit(*this);
    EXPECT_EQ(Session().CurrentHitPoints(), before - damage);
    EXPECT_EQ(host.Played, GetParam().Cue.empty() ? Journal{} : Journal{GetParam().Cue});
    EXPECT_TRUE(boss->ColorAddModule()->IsAnimating());
    EXPECT_EQ(added, std::vector<std::string>{Boss::HIT_EFFECT_ID});
    platform::anim::Animator* body = boss->AnimationModule()->Animator();
    for (const char* trigger : {"Hurt_Small", "Hurt_Medium", "Hurt_Large"})
        EXPECT_EQ(body->getBool(trigger), GetParam().Trigger && std::string(trigger) == GetParam().Trigger)
            << trigger;
}

const std::string& ImpactCue(WeaponSize size) {
    return *BossConstants::BOSS_IMPACT_SFX_MAP.find(BossConstants::ID_TAXI_CAB)->find(size);
}
const std::string SFX_GROUP = " " + std::to_string(int(AudioGroup::SFX));

INSTANTIATE_TEST_SUITE_P(
    Cases, BossDamageTest,
    ::testing::Values(DamageCase{"SmallWeapon", [](BossTest& t) { return HitWith(t, WeaponSize::SMALL); },
                                 ImpactCue(WeaponSize::SMALL) + SFX_GROUP, "Hurt_Small"},
                      DamageCase{"MediumWeapon", [](BossTest& t) { return HitWith(t, WeaponSize::MEDIUM); },
                                 ImpactCue(WeaponSize::MEDIUM) + SFX_GROUP, "Hurt_Medium"},
                      DamageCase{"LargeWeapon", [](BossTest& t) { return HitWith(t, WeaponSize::LARGE); },
                                 ImpactCue(WeaponSize::LARGE) + SFX_GROUP, "Hurt_Large"},
                      DamageCase{"Bomb",
                                 [](BossTest& t) {
                                     t.boss->TakeHitFromBomb(nullptr, 3);
                                     return 3;
                                 },
                                 std::string(Boss::BOMB_EXPLOSION_SFX) + SFX_GROUP, "Hurt_Large"},
                      DamageCase{"Splash",
                                 [](BossTest& t) {
                                     t.boss->TakeHitFromBombSplash(2);
                                     return 2;
                                 },
                                 "", nullptr}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.Name); });

TEST_F(BossTest, TheKillingHitFlashesButNeverWincesAndDamageAfterTheCharactersDeathChangesNothing) {
    StartWithBoss();
    InPlay();
    Session().SetCurrentHitPoints(1);
    HitWith(*this, WeaponSize::SMALL);
    EXPECT_TRUE(registry().GameplayDirector->IsBossDead);
    EXPECT_TRUE(boss->ColorAddModule()->IsAnimating());
    EXPECT_FALSE(boss->AnimationModule()->Animator()->getBool("Hurt_Small"));

    // A second boss hit while the character lies dead.
    Boss* other = MakeBoss();
    other->EnterIntoPlay();
    Running<RecordingCommand>(other->EntrancePattern()).Finish();
    registry().GameplayDirector->IsBossDead = false;
    registry().GameplayDirector->CharacterDeathTriggered(nullptr);
    ASSERT_TRUE(registry().GameplayDirector->IsCharacterDead());
    const int32_t hitPoints = other->BossSession()->CurrentHitPoints();
    other->TakeHitFromBomb(nullptr, 3);
    EXPECT_EQ(other->BossSession()->CurrentHitPoints(), hitPoints);
    EXPECT_FALSE(other->ColorAddModule()->IsAnimating());
    EXPECT_FALSE(other->AnimationModule()->Animator()->getBool("Hurt_Large"));
}

// ---- Daze --------------------------------------------------------------------------------------

class BossDazeTest : public BossTest {
public:
    void Activate() {
        registry().GameSession->ActivateAbility(
            registry().GameSession->Definition->GetAbilityDefinitionByType(AbilityType::DAZE));
    }
    bool HoldsDazeLoop(const RecordingRunHost& host) {
        // The run's own boss may be dazed beside the test's.
        const std::string loop = "acquire BrimbleDazedLoop.asset " + std::to_string(int(AudioGroup::Boss));
        return std::find(host.Held.begin(), host.Held.end(), loop) != host.Held.end();
    }
};

TEST_F(BossDazeTest, TheAbilityDazesTheBossInPlayAndSlidesItToTheMiddleLane) {
    StartWithBoss();
    InPlay();
    boss->Attack();
    boss->SetVirtualPositionX(1.5f);
    RecordingRunHost host;
    Activate();
    EXPECT_TRUE(boss->IsDazed());
    EXPECT_TRUE(HoldsDazeLoop(host));
    EXPECT_EQ(boss->AttackPattern(), nullptr);
    EXPECT_EQ(boss->BehaviourState(), BossBehaviourState::NONE);
    EXPECT_FLOAT_EQ(boss->AnimationModule()->Animator()->speed(), Boss::DAZED_ANIMATION_SPEED);
    EXPECT_TRUE(boss->AnimationModule()->Animator()->getBool("Running"));
    EXPECT_EQ(boss->FaceAnimation()->PendingTrigger(), "Force_Face");

    // While dazed a hit sets no wince.
    HitWith(*this, WeaponSize::SMALL);
    EXPECT_FALSE(boss->AnimationModule()->Animator()->getBool("Hurt_Small"));

    StepRun(60);
    EXPECT_GT(boss->VirtualPositionX(), 0.0f);
    StepRun(75);
    EXPECT_FLOAT_EQ(boss->VirtualPositionX(), 0.0f);

    registry().GameSession->EndActiveAbility();
    EXPECT_FALSE(boss->IsDazed());
    EXPECT_EQ(host.Held.back(), "release");
    EXPECT_FLOAT_EQ(boss->AnimationModule()->Animator()->speed(), 1.0f);
}

TEST_F(BossDazeTest, ADazeAskedForDuringTheEntranceStartsWhenItCompletes) {
    StartWithBoss();
    boss->EnterIntoPlay();
    RecordingRunHost host;
    Activate();
    EXPECT_FALSE(boss->IsDazed());
    FinishEntrance();
    EXPECT_TRUE(boss->IsDazed());
    EXPECT_TRUE(HoldsDazeLoop(host));
}

TEST_F(BossDazeTest, ABossTypeOutsideTheFourIsRefusedNamingItAndLeavesTheBossUndazed) {
    StartWithBoss();
    boss->InitFromPool(EditedSession([](BossBehaviourPatternStageDefinition&) {}, static_cast<BossType>(7)));
    InPlay();
    RecordingRunHost host;
    try {
        boss->EnterDazedState();
        FAIL() << "accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()), "Failed to get dazed clip name for boss 7");
    }
    EXPECT_FALSE(boss->IsDazed());
    EXPECT_TRUE(host.Held.empty());
}

// ---- The anger shake ---------------------------------------------------------------------------

TEST_F(BossTest, TheAngerClipShakesTheCameraUntilItEnds) {
    StartWithBoss();
    InPlay();
    CameraRig& rig = *registry().CameraRig;
    const size_t before = rig.ActiveShakeCount();
    boss->AnimationModule()->SetTrigger("Angry_Small");
    ASSERT_TRUE(stepUntil([&] { return boss->BehaviourState() == BossBehaviourState::ANGRY_WHILE_IDLE; }, 60,
                          "angry"));
    EXPECT_EQ(rig.ActiveShakeCount(), before + 1);
    ASSERT_TRUE(stepUntil([&] { return boss->BehaviourState() == BossBehaviourState::NONE; }, 120, "calm"));
    // Stopped, it fades out.
    EXPECT_TRUE(stepUntil([&] { return rig.ActiveShakeCount() == before; }, 120, "shake faded"));
}

// ---- The face ----------------------------------------------------------------------------------

TEST_F(BossTest, TheFaceShowsTheFramesCellAndBlinksOnlyOnTheBlinkingFrame) {
    StartWithBoss();
    BossFaceAnimation& face = *boss->FaceAnimation();
    ASSERT_NE(face.Face1Renderer(), nullptr);
    ASSERT_NE(face.Face2Renderer(), nullptr);
    ASSERT_EQ(face.m_NumberOfFace1Cols, 4);
    ASSERT_EQ(face.m_NumberOfFace1Rows, 2);
    auto offset = [](platform::render::Renderer* renderer, int32_t index) {
        return renderer->materials()
            .at(size_t(index))
            ->getTextureOffset(platform::render::Shader::propertyToId("_MainTex"));
    };
    platform::anim::Animator& animator = *face.FaceAnimator();
    face.m_FaceBlinkingFrame = 0.0f;
    face.m_CurrentFace1Frame = 5.7f;
    face.m_CurrentFace2Frame = 2.0f;
    face.AnimationUpdate(0.1f);
    EXPECT_FLOAT_EQ(face.m_CurrentFace1Frame, 5.0f);
    EXPECT_EQ(offset(face.Face1Renderer(), face.Face1MaterialIndex()), platform::Vec2(0.25f, 0.0f));
    EXPECT_EQ(offset(face.Face2Renderer(), face.Face2MaterialIndex()), platform::Vec2(0.5f, 0.5f));
    for (int tick = 0; tick < 100; ++tick) face.AnimationUpdate(0.1f);
    EXPECT_FALSE(animator.getBool(BossFaceAnimation::BLINK_TRIGGER));

    // The first tick at the blinking frame blinks, then not before 3 s.
    face.m_CurrentFace1Frame = 0.0f;
    face.AnimationUpdate(0.1f);
    EXPECT_TRUE(animator.getBool(BossFaceAnimation::BLINK_TRIGGER));
    EXPECT_GE(face.NextBlinkTime(), BossFaceAnimation::MIN_NEXT_BLINK_TIME);
    EXPECT_LE(face.NextBlinkTime(), BossFaceAnimation::MAX_NEXT_BLINK_TIME);

    face.ChangeFace("Hurt_Face");
    face.ChangeFace("Angry_Face");
    EXPECT_FALSE(animator.getBool("Hurt_Face"));
    EXPECT_TRUE(animator.getBool("Angry_Face"));
    face.AnimationUpdate(0.0f);
    EXPECT_TRUE(face.PendingTrigger().empty());
}

// ---- The beam ----------------------------------------------------------------------------------

class BeamTest : public BossTest {
public:
    std::shared_ptr<BeamWeaponDefinition> Beam(float start, float middle, float end) {
        const auto& content = registry().GameSession->Definition->BeamWeaponDefinitions;
        auto beam = std::make_shared<BeamWeaponDefinition>(*content.at(0));
        beam->ID = "beam_test";
        auto part = [&content](float length) {
            auto made = std::make_shared<BeamWeaponPartDefinition>(*content.at(0)->Start);
            made->Length = length;
            return made;
        };
        beam->Start = part(start);
        beam->Middle = part(middle);
        beam->End = part(end);
        return beam;
    }
    std::shared_ptr<BeamWeaponSession> Session(std::shared_ptr<BeamWeaponDefinition> beam, float lifetime,
                                               float visible, float culling, platform::Vec3 target) {
        auto session = std::make_shared<BeamWeaponSession>(
            std::move(beam), [] { return platform::Vec3(0.0f, 5.0f, 0.0f); }, [target] { return target; },
            [] { return 100.0f; });
        session->LifetimeLengthTarget = lifetime;
        session->VisibleLengthTarget = visible;
        session->CullingLengthTarget = culling;
        session->BeamSpeed = 30.0f;
        return session;
    }
    BeamWeapon* Spawn(std::shared_ptr<BeamWeaponSession> session) {
        BeamWeapon* beam = GameAssetManager::Instance()->GetBeamWeapon(std::move(session));
        beam->SetVirtualPositionZ(100.0f);
        return beam;
    }
    // The kinds of the parts present, oldest first: S, M or E.
    static std::string Kinds(const BeamWeapon& beam) {
        std::string kinds;
        const BeamWeaponDefinition& definition = *beam.BeamWeaponSession()->Definition();
        for (const BeamWeaponPartVisual* part : beam.Parts())
            kinds += part->Definition() == definition.Start    ? 'S'
                     : part->Definition() == definition.Middle ? 'M'
                                                               : 'E';
        return kinds;
    }
};

struct GrowthCase {
    const char* Name;
    float Start, Middle, End, Lifetime, Visible;
    const char* Kinds;
    float LifetimeLength;
    size_t MostParts;
    // A beam whose first part is culled before a second can follow ends with it.
    bool EmitsToTheEnd = true;
};

class BeamGrowthTest : public BeamTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(BeamGrowthTest, EmitsItsPartsThenTravelsAndEndsOnceTheLastIsCulled) {
    StartWithBoss();
    const GrowthCase& growth = GetParam();
    BeamWeapon* beam = Spawn(Session(Beam(growth.Start, growth.Middle, growth.End), growth.Lifetime,
                                     growth.Visible, 40.0f, platform::Vec3(0.0f, 0.0f, 20.0f)));
    Journal events;
    beam->OnBeamEmissionStart.add([&events] { events.push_back("start"); });
    beam->OnBeamEmissionComplete.add([&events] { events.push_back("stop"); });
    beam->OnBeamComplete.add([&events] { events.push_back("complete"); });
    std::string kinds;
    size_t most = 0;
    for (int frame = 0; frame < 600 && (events.empty() || events.back() != "complete"); ++frame) {
        const size_t had = beam->Parts().size();
        beam->UpdateSelf(0.1f);
        if (beam->Parts().size() > had) kinds += Kinds(*beam).back();
        most = std::max(most, beam->Parts().size());
    }
    EXPECT_EQ(kinds, growth.Kinds);
    EXPECT_FLOAT_EQ(beam->LifetimeLength(), growth.LifetimeLength);
    EXPECT_EQ(most, growth.MostParts);
    const Journal expected =
        growth.EmitsToTheEnd ? Journal{"start", "stop", "complete"} : Journal{"start", "complete"};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(beam->HasBeenFlaggedForCulling());
    EXPECT_TRUE(beam->Parts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BeamGrowthTest,
    ::testing::Values(
        GrowthCase{"StartMiddlesEnd", 2.0f, 3.0f, 1.0f, 10.0f, 100.0f, "SMME", 11.0f, 4},
        GrowthCase{"StartReachingTheTargetIsTheEnd", 5.0f, 3.0f, 1.0f, 4.0f, 100.0f, "E", 5.0f, 1},
        GrowthCase{"VisibleTargetBelowOnePart", 2.0f, 3.0f, 1.0f, 10.0f, 1.0f, "S", 2.0f, 1, false}),
    [](const ::testing::TestParamInfo<GrowthCase>& info) { return std::string(info.param.Name); });

TEST_F(BeamTest, AllFourPartsShowNineUnitsAndATargetAtTheEmitterPutsHeadAndTailThere) {
    StartWithBoss();
    BeamWeapon* beam =
        Spawn(Session(Beam(2.0f, 3.0f, 1.0f), 10.0f, 100.0f, 1000.0f, platform::Vec3(0.0f, 5.0f, 0.0f)));
    std::vector<platform::Vec3> ends;
    beam->OnBeamProgress.add([&ends](platform::Vec3 head, platform::Vec3 tail) { ends = {head, tail}; });
    for (int frame = 0; frame < 10; ++frame) beam->UpdateSelf(0.1f);
    ASSERT_EQ(Kinds(*beam), "SMME");
    EXPECT_FLOAT_EQ(beam->VisibleLength(), 9.0f);
    ASSERT_EQ(ends.size(), 2u);
    for (const platform::Vec3& end : ends) {
        EXPECT_NEAR(end.x, 0.0f, 1e-4f);
        EXPECT_NEAR(end.y, 5.0f, 1e-4f);
        EXPECT_NEAR(end.z, 0.0f, 1e-4f);
    }
}

TEST_F(BeamTest, ABeamThatCouldNeverEndIsRefusedNamingItsDefinition) {
    StartWithBoss();
    const platform::Vec3 target(0.0f, 0.0f, 20.0f);
    for (const auto& session : {Session(Beam(2.0f, 0.0f, 1.0f), 10.0f, 100.0f, 40.0f, target),
                                Session(Beam(2.0f, 3.0f, -1.0f), 10.0f, 100.0f, 40.0f, target),
                                Session(Beam(2.0f, 3.0f, 1.0f), 0.0f, 100.0f, 40.0f, target)}) {
        try {
            GameAssetManager::Instance()->GetBeamWeapon(session);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("'beam_test'"), std::string::npos) << error.what();
        }
    }
}

// ---- Event sounds ------------------------------------------------------------------------------

struct SoundCase {
    const char* Name;
    const char* Method;
    BossState State;
    Journal Played;
};

class BossSoundTest : public BossTest, public ::testing::WithParamInterface<SoundCase> {};

const std::string BOSS_GROUP = " " + std::to_string(int(AudioGroup::Boss));

TEST_P(BossSoundTest, JumpsAndLandsAreSilentInTheirTransitions) {
    StartWithBoss();
    RecordingRunHost host;
    registry().Boss->BossSession()->SetState(GetParam().State);
    auto* sounds = boss->object().getInChildren<CityBossEventSFX>(true);
    ASSERT_NE(sounds, nullptr);
    EXPECT_TRUE(sounds->Invoke(GetParam().Method));
    EXPECT_EQ(host.Played, GetParam().Played);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossSoundTest,
    ::testing::Values(
        SoundCase{"JumpWhileEntering", "PlaySFXCityBossJump", BossState::TRANSITION_INTO_PLAY, {}},
        SoundCase{
            "JumpInPlay", "PlaySFXCityBossJump", BossState::IN_PLAY, {"BrimbleJump.asset" + BOSS_GROUP}},
        SoundCase{"LandWhileLeaving", "PlaySFXCityBossLand", BossState::TRANSITION_OUT_OF_PLAY, {}},
        SoundCase{"LandWhileEntering",
                  "PlaySFXCityBossLand",
                  BossState::TRANSITION_INTO_PLAY,
                  {"BrimbleLand.asset" + BOSS_GROUP}},
        SoundCase{"RunawayInTheSfxGroup",
                  "RunAway01Screech",
                  BossState::PRE_DYING,
                  {"BrimbleRunAway01Screech.asset" + SFX_GROUP}},
        SoundCase{"SilentRev", "PlaySFXCityBossEngineRev", BossState::IN_PLAY, {}}),
    [](const ::testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.Name); });

TEST_F(BossTest, TheLibraryHoldsOnePressureLoopUntilItFiresOrGoes) {
    StartWithBoss();
    RecordingRunHost host;
    auto* sounds = platform::createObject("LibrarySounds")->add<LibraryBossEventSFX>();
    for (const char* method : {LibraryBossEventSFX::PRESSURE_METHOD, LibraryBossEventSFX::PRESSURE_METHOD})
        sounds->Invoke(method);
    ASSERT_NE(sounds->HeldSource(), nullptr);
    EXPECT_TRUE(sounds->HeldSource()->IsPlaying());
    sounds->Invoke(LibraryBossEventSFX::FIRE_METHOD);
    sounds->Invoke(LibraryBossEventSFX::FIRE_METHOD);
    EXPECT_EQ(host.Held,
              (Journal{"acquire FolianAttackArtilleryBuildPressure.asset" + BOSS_GROUP, "release"}));
    const std::string fire = std::string(LibraryBossEventSFX::FIRE_SFX) + BOSS_GROUP;
    EXPECT_EQ(host.Played, (Journal{fire, fire}));

    sounds->Invoke(LibraryBossEventSFX::PRESSURE_METHOD);
    sounds->Dispose();
    EXPECT_EQ(host.Held.back(), "release");
    EXPECT_EQ(host.Held.size(), 4u);
}

TEST_F(BossTest, TheHeldLoopStartsPausedAndFollowsItsResumeAndPause) {
    StartWithBoss();
    RecordingRunHost host;
    registry().Boss->BossSession()->SetState(BossState::TRANSITION_INTO_PLAY);
    auto* sounds = platform::createObject("PirateSounds")->add<PirateBossEventSFX>();
    step();
    ASSERT_NE(sounds->HeldSource(), nullptr);
    EXPECT_EQ(host.Held.back(), "acquire MorvathRunLoop.asset" + BOSS_GROUP);
    EXPECT_TRUE(sounds->HeldSource()->IsPaused());
    sounds->Invoke(PirateBossEventSFX::RESUME_METHOD);
    sounds->Invoke(PirateBossEventSFX::RESUME_METHOD);
    EXPECT_TRUE(sounds->HeldSource()->IsPlaying());
    // The pause waits for the entrance to end.
    sounds->Invoke(PirateBossEventSFX::PAUSE_METHOD);
    EXPECT_TRUE(sounds->HeldSource()->IsPlaying());
    registry().Boss->BossSession()->SetState(BossState::IN_PLAY);
    sounds->Invoke(PirateBossEventSFX::PAUSE_METHOD);
    EXPECT_TRUE(sounds->HeldSource()->IsPaused());
    sounds->Dispose();
    EXPECT_EQ(host.Held.back(), "release");
}

TEST(BossCueTest, EveryCueOfTheBossHasALengthInTheRunsLibraries) {
    const std::vector<std::string>& keys = Boss::AudioCueKeys();
    for (const char* cue :
         {"BrimbleDazedLoop.asset", "FolianAttackArtilleryFireCork.asset", "WhirrikAttackRollLoop.asset",
          "BossResurrectionOutro.asset", "FolianWinSquish.asset", Boss::BOMB_EXPLOSION_SFX})
        EXPECT_NE(std::find(keys.begin(), keys.end(), cue), keys.end()) << cue;
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
}
}  // namespace
}  // namespace kvo::zeph::test
