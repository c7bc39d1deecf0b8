#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/effect.hpp"
#include "bosses/common/attack_intensity_vo.hpp"
#include "bosses/common/basic_boss_behaviour_store.hpp"
#include "bosses/common/boss_base_attack_command.hpp"
#include "bosses/common/boss_base_command.hpp"
#include "bosses/common/boss_event_actions.hpp"
#include "bosses/minion_modifier_vo.hpp"
#include "bosses/projectile_modifier_vo.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/animator_controller_builder.hpp"
#include "platform/core/object.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/constants/minion_type.hpp"
#include "run/definitions/boss_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/definitions/projectile_definition.hpp"
#include "run/modules/animation_module.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/boss_state.hpp"
#include "run/sessions/effect_session.hpp"
#include "run/sessions/projectile_session.hpp"
#include "run/timing/game_timer.hpp"
#include "tests/game/run/run_test.hpp"

namespace kvo::zeph::test {
namespace {

using Journal = std::vector<std::string>;
using platform::tween::Ease;

// ---- Commands the tests drive ------------------------------------------------------------------

// Opens the timed operations of the base.
class ProbeCommand : public BossBaseCommand {
public:
    using BossBaseCommand::IsMoving;
    using BossBaseCommand::IsOrienting;
    using BossBaseCommand::IsWaiting;
    using BossBaseCommand::Move;
    using BossBaseCommand::MoveOverTime;
    using BossBaseCommand::Orient;
    using BossBaseCommand::OrientImmediate;
    using BossBaseCommand::OrientOverTime;
    using BossBaseCommand::Wait;
    void Finish() { CompleteCommand(); }

protected:
    void ExecuteActual() override {}
};

// A command that never overrides ExecuteActual.
class BareCommand : public BossBaseCommand {};

// Logs every hook of the phase machine; its logic completes when the test (or a hook) says so.
class ProbeAttack : public BossBaseAttackCommand {
public:
    static constexpr const char* INTRO = "Probe_Intro";
    static constexpr const char* ATTACK = "Probe_Attack";
    static constexpr const char* END = "Probe_End";

    explicit ProbeAttack(Journal* journal) : m_Journal(journal) {
        IntroStartAnimationTrigger = INTRO;
        AttackStartAnimationTrigger = ATTACK;
        EndStartAnimationTrigger = END;
        TelegraphLoopDuration = 0.5f;
        AttackLoopDuration = 0.25f;
    }

    using BossBaseAttackCommand::MoveTelegraphTarget;
    using BossBaseAttackCommand::OnBossAttackLogicComplete;
    using BossBaseAttackCommand::RegisterGameTimerID;
    using BossBaseAttackCommand::SpawnTelegraphTarget;

    // Runs inside a hook, by its name.
    std::map<std::string, std::function<void()>> InHook;

protected:
    void ExecuteActual() override {
        Log("execute");
        BeginAttackIntro();
    }
    void HandleOnBossTelegraphLoopStart() override { Log("telegraph loop start"); }
    void HandleTelegraphLoopComplete() override { Log("telegraph loop complete"); }
    void HandleOnSpawnProjectile() override { Log("spawn projectile"); }
    void HandleOnThrowProjectile() override { Log("throw projectile"); }
    void HandleOnBossAttackLoopStart() override { Log("attack loop start"); }
    void HandleAttackLoopComplete() override { Log("attack loop complete"); }
    void HandleAttackComplete() override { Log("attack complete"); }
    void HandleOnEnableAttackCollision() override { Log("enable collision"); }
    void HandleOnDisableAttackCollision() override { Log("disable collision"); }
    void DisposeSelf() override {
        Log("dispose");
        BossBaseAttackCommand::DisposeSelf();
    }

private:
    void Log(const std::string& hook) {
        m_Journal->push_back(hook);
        auto found = InHook.find(hook);
        if (found != InHook.end()) found->second();
    }

    Journal* m_Journal;
};

std::string MessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

// ---- Pure measures and records -----------------------------------------------------------------

struct OrientMeasureCase {
    const char* Name;
    float Current;
    float Target;
    float Measure;
};

class OrientMeasureTest : public ::testing::TestWithParam<OrientMeasureCase> {};

TEST_P(OrientMeasureTest, MapsAbove180BeforeTakingTheDifference) {
    EXPECT_FLOAT_EQ(BossBaseCommand::DetermineOrientDegreeDifference(GetParam().Current, GetParam().Target),
                    GetParam().Measure);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrientMeasureTest,
                         ::testing::Values(OrientMeasureCase{"From350To0", 350.0f, 0.0f, 10.0f},
                                           OrientMeasureCase{"From170To190CountsTheLongWay", 170.0f, 190.0f,
                                                             340.0f},
                                           OrientMeasureCase{"From180StaysAt180", 180.0f, 0.0f, 180.0f},
                                           OrientMeasureCase{"From181MapsToMinus179", 181.0f, 0.0f, 179.0f},
                                           OrientMeasureCase{"From0To90", 0.0f, 90.0f, 90.0f},
                                           OrientMeasureCase{"From20ToMinus20", 20.0f, -20.0f, 40.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A record in the built-in records' form: literal values per intensity, a shared derivation step,
// the projectile modifier made by its factory and a minion modifier per kind.
class SampleIntensityVO : public AttackIntensityVO {
public:
    explicit SampleIntensityVO(AttackIntensity intensity) : AttackIntensityVO(intensity) {
        MinionModifiers = std::make_shared<std::map<MinionType, std::shared_ptr<MinionModifierVO>>>();
        SetValuesPerIntensity();
    }

    float TelegraphLoopDuration = 0.0f;
    float AttackLoopDuration = 0.0f;
    float ApproximateShotTime = 0.0f;
    int32_t SetterRuns = 0;
    std::shared_ptr<ProjectileModifierVO> ProjectileModifier;
    std::shared_ptr<std::map<MinionType, std::shared_ptr<MinionModifierVO>>> MinionModifiers;

    using AttackIntensityVO::SetValuesPerIntensity;

protected:
    void SetEasyIntensityValues() override { Set(2.0f, 1.0f, 1.0f, 1.0f, 1.0f); }
    void SetMediumIntensityValues() override { Set(1.5f, 1.0f, 1.0f, 1.25f, 1.1f); }
    void SetHardIntensityValues() override { Set(1.2f, 1.5f, 1.5f, 1.5f, 1.2f); }
    void SetNightmareIntensityValues() override { Set(1.0f, 2.0f, 2.0f, 2.0f, 1.5f); }

private:
    void Set(float telegraph, float attack, float damage, float speed, float walkerSpeed) {
        ++SetterRuns;
        TelegraphLoopDuration = telegraph;
        AttackLoopDuration = attack;
        GenerateProjectileModifierVO(damage, speed);
        (*MinionModifiers)[MinionType::WALKER] = std::make_shared<MinionModifierVO>(walkerSpeed);
        CommonVariableValues();
    }
    void GenerateProjectileModifierVO(float damage, float speed) {
        ProjectileModifier = std::make_shared<ProjectileModifierVO>(damage, speed);
    }
    void CommonVariableValues() { ApproximateShotTime = 1.55f / ProjectileModifier->SpeedModifier; }
};

struct IntensityCase {
    const char* Name;
    AttackIntensity Intensity;
    float Telegraph;
    float Attack;
    float Damage;
    float Speed;
    float WalkerSpeed;
};

class AttackIntensityRecordTest : public ::testing::TestWithParam<IntensityCase> {};

TEST_P(AttackIntensityRecordTest, FillsEveryMemberOnceFromItsOwnIntensity) {
    const IntensityCase& c = GetParam();
    SampleIntensityVO record(c.Intensity);
    EXPECT_EQ(record.Intensity(), c.Intensity);
    EXPECT_EQ(record.SetterRuns, 1);
    EXPECT_FLOAT_EQ(record.TelegraphLoopDuration, c.Telegraph);
    EXPECT_FLOAT_EQ(record.AttackLoopDuration, c.Attack);
    ASSERT_NE(record.ProjectileModifier, nullptr);
    EXPECT_FLOAT_EQ(record.ProjectileModifier->DamageModifier, c.Damage);
    EXPECT_FLOAT_EQ(record.ProjectileModifier->SpeedModifier, c.Speed);
    // The derived value comes from the same intensity's speed.
    EXPECT_FLOAT_EQ(record.ApproximateShotTime, 1.55f / c.Speed);
    ASSERT_EQ(record.MinionModifiers->count(MinionType::WALKER), 1u);
    EXPECT_FLOAT_EQ(record.MinionModifiers->at(MinionType::WALKER)->SpeedModifier, c.WalkerSpeed);

    // The record is filled once: running the step again changes nothing.
    record.SetValuesPerIntensity();
    EXPECT_EQ(record.SetterRuns, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Intensities, AttackIntensityRecordTest,
    ::testing::Values(IntensityCase{"Easy", AttackIntensity::EASY, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f},
                      IntensityCase{"Medium", AttackIntensity::MEDIUM, 1.5f, 1.0f, 1.0f, 1.25f, 1.1f},
                      IntensityCase{"Hard", AttackIntensity::HARD, 1.2f, 1.5f, 1.5f, 1.5f, 1.2f},
                      IntensityCase{"Nightmare", AttackIntensity::NIGHTMARE, 1.0f, 2.0f, 2.0f, 2.0f, 1.5f}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(AttackIntensityRecordTest, AValueOutsideTheFourSetsNothingAndIsRefusedWhenTheAttackIsBuilt) {
    SampleIntensityVO record(static_cast<AttackIntensity>(7));
    EXPECT_EQ(record.SetterRuns, 0);
    EXPECT_EQ(record.ProjectileModifier, nullptr);
    EXPECT_TRUE(record.MinionModifiers->empty());

    for (int32_t value : {-1, 4, 7}) {
        EXPECT_FALSE(AttackIntensityVO::IsKnownIntensity(static_cast<AttackIntensity>(value)));
    }
    // The store refuses the intensity before the attack's factory runs.
    class OneAttackStore : public BasicBossBehaviourStore {
    public:
        using BasicBossBehaviourStore::BasicBossBehaviourStore;
        int32_t Built = 0;

    protected:
        void RegisterAttacks() override {
            RegisterAttack("boss_attack_sample", [this](AttackIntensity intensity) {
                ++Built;
                return std::make_shared<BossBaseAttackCommand>(intensity);
            });
        }
    };
    auto store = std::make_shared<OneAttackStore>(BossDefinition{});
    store->Create();
    const std::string message =
        MessageOf([&] { store->GetAttackByID("boss_attack_sample", static_cast<AttackIntensity>(7)); });
    EXPECT_NE(message.find("boss_attack_sample"), std::string::npos) << message;
    EXPECT_NE(message.find("7"), std::string::npos) << message;
    EXPECT_THROW(store->GetAttackByID("boss_attack_sample", static_cast<AttackIntensity>(-1)),
                 std::invalid_argument);
    EXPECT_EQ(store->Built, 0);
    EXPECT_NE(store->GetAttackByID("boss_attack_sample", AttackIntensity::NIGHTMARE), nullptr);
    EXPECT_EQ(store->Built, 1);
}

// ---- Commands on the run's boss ----------------------------------------------------------------

// The run's boss with a probe animator whose triggers stay set until reset, and the run time
// counted from the clock.
class BossCommandTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        ASSERT_TRUE(StartRun());
        boss = registry().Boss.get();
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(boss->AnimationModule(), nullptr);
        // The run's own entrance would move the boss under the probes.
        boss->ClearPatterns();
        InstallProbeAnimator();
        m_ClockToken = GameTimer::Instance()->OnDeltaTime.add([this](float dt) { runTime += dt; });
    }

    void TearDown() override {
        if (boss && boss->AnimationModule()) boss->AnimationModule()->InitAnimator(m_BossAnimator);
        if (GameTimer::Instance()) GameTimer::Instance()->OnDeltaTime.remove(m_ClockToken);
        RunTest::TearDown();
    }

    void InstallProbeAnimator() {
        platform::anim::AnimatorControllerBuilder b("Probe_Boss_Body");
        for (const char* trigger : {ProbeAttack::INTRO, ProbeAttack::ATTACK, ProbeAttack::END})
            b.trigger(trigger);
        for (const char* trigger : BossAnimationConstants::STATE_SPECIFIC_TRIGGERS) b.trigger(trigger);
        b.state("Idle").clip(1.0f, platform::anim::Loop::Yes);
        platform::Object* holder = platform::createObject("Probe Animator");
        probeAnimator = holder->add<platform::anim::Animator>(b.build());
        m_BossAnimator = boss->AnimationModule()->Animator();
        boss->AnimationModule()->InitAnimator(probeAnimator);
    }

    bool IsSet(const char* trigger) const { return probeAnimator->getBool(trigger); }

    // Steps until `seconds` more of run time have passed.
    void RunFor(float seconds) {
        const float until = runTime + seconds;
        stepUntil([&] { return runTime >= until - 1e-4f; }, 20000, "run time");
    }
    void SetPaused(bool paused) { GameTimer::Instance()->SetDeltaTimeModifier(paused ? 0.0f : 1.0f); }

    float Yaw() const { return boss->Orientation->localEulerAngles().y; }
    void SetYaw(float yaw) { boss->Orientation->setLocalEulerAngles(platform::Vec3(0.0f, yaw, 0.0f)); }
    BossEventActions& Relay() { return *boss->AnimationEvents(); }

    template <typename T, typename... A>
    std::shared_ptr<T> Executed(A&&... args) {
        auto command = std::make_shared<T>(std::forward<A>(args)...);
        command->OnComplete.add([this](void*, const velmo::EventArgs&) { ++completions; });
        command->Execute();
        return command;
    }

    Boss* boss = nullptr;
    platform::anim::Animator* probeAnimator = nullptr;
    float runTime = 0.0f;
    int completions = 0;

private:
    platform::anim::Animator* m_BossAnimator = nullptr;
    platform::Event<float>::Token m_ClockToken;
};

TEST_F(BossCommandTest, WaitCountsRunTimeOnlyAndAZeroWaitEndsOnTheNextTick) {
    auto command = Executed<ProbeCommand>();
    int zeroDone = 0;
    command->Wait(0.0f, [&] { ++zeroDone; });
    EXPECT_EQ(zeroDone, 0);
    step();
    EXPECT_EQ(zeroDone, 1);

    float doneAt = -1.0f;
    const float start = runTime;
    command->Wait(0.5f, [&] { doneAt = runTime - start; });
    RunFor(0.3f);
    SetPaused(true);
    step(60);
    EXPECT_LT(doneAt, 0.0f);
    EXPECT_TRUE(command->IsWaiting());
    SetPaused(false);
    RunFor(0.3f);
    EXPECT_GE(doneAt, 0.5f - 1e-4f);
    EXPECT_LT(doneAt, 0.5f + 1.0f / 30.0f);
    EXPECT_EQ(completions, 0);
}

TEST_F(BossCommandTest, MoveTweensTheDistanceAtItsSpeedStandsStillWhilePausedAndIsReplacedByASecond) {
    auto command = Executed<ProbeCommand>();
    const float start = boss->VirtualZDistanceToCharacter();

    // The same distance completes after a zero-length tween, never during the call.
    int same = 0;
    command->Move(start, 5.0f, Ease::Linear, [&] { ++same; });
    EXPECT_EQ(same, 0);
    step(2);
    EXPECT_EQ(same, 1);

    int first = 0;
    command->Move(start + 30.0f, 5.0f, Ease::Linear, [&] { ++first; });
    RunFor(0.5f);
    const float midway = boss->VirtualZDistanceToCharacter();
    EXPECT_GT(midway, start + 1.0f);
    EXPECT_LT(midway, start + 4.0f);
    SetPaused(true);
    step(30);
    EXPECT_FLOAT_EQ(boss->VirtualZDistanceToCharacter(), midway);
    SetPaused(false);

    // The second move goes on from where the boss is; the first one's callback never runs.
    int second = 0;
    command->Move(start + 6.0f, 6.0f, Ease::Linear, [&] { ++second; });
    RunFor(1.0f);
    step(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(boss->VirtualZDistanceToCharacter(), start + 6.0f);

    int timed = 0;
    command->MoveOverTime(start, 0.25f, Ease::InOutQuad, [&] { ++timed; });
    RunFor(0.3f);
    step();
    EXPECT_EQ(timed, 1);
    EXPECT_FLOAT_EQ(boss->VirtualZDistanceToCharacter(), start);
}

TEST_F(BossCommandTest, OrientTakesItsTimeFromTheMappedMeasureButTurnsTheShortWay) {
    ASSERT_NE(boss->Orientation.get(), nullptr);
    const float speed = boss->BossSession()->OrientationSpeedDegreesPerSecond();
    ASSERT_GT(speed, 0.0f);
    auto command = Executed<ProbeCommand>();

    // From 350 to 0 counts 10 degrees; at twice the speed it takes 10 / speed / 2 seconds.
    SetYaw(350.0f);
    float doneAt = -1.0f;
    const float start = runTime;
    command->Orient(0.0f, 2.0f, Ease::Linear, [&] { doneAt = runTime - start; });
    RunFor(5.0f / speed / 2.0f);
    EXPECT_GT(Yaw(), 350.0f);  // half way round through 355, not back through 180
    RunFor(5.0f / speed / 2.0f + 0.05f);
    EXPECT_NEAR(doneAt, 10.0f / speed / 2.0f, 1.0f / 30.0f);
    EXPECT_NEAR(std::fmod(Yaw() + 360.0f, 360.0f), 0.0f, 0.01f);

    // From 170 to 190 the measure is 340 degrees, yet the turn passes through 180.
    SetYaw(170.0f);
    command->OrientOverTime(190.0f, 1.0f, Ease::Linear);
    RunFor(0.5f);
    EXPECT_NEAR(Yaw(), 180.0f, 1.0f);
    RunFor(0.6f);
    EXPECT_NEAR(Yaw(), 190.0f, 0.01f);

    // Paused, the turn stands still.
    SetYaw(0.0f);
    int turned = 0;
    command->Orient(90.0f, Ease::Linear, [&] { ++turned; });
    RunFor(0.5f);
    const float paused = Yaw();
    SetPaused(true);
    step(30);
    EXPECT_FLOAT_EQ(Yaw(), paused);
    SetPaused(false);
    RunFor(90.0f / speed);
    step();
    EXPECT_EQ(turned, 1);

    command->OrientImmediate(30.0f);
    EXPECT_NEAR(Yaw(), 120.0f, 0.01f);
}

TEST_F(BossCommandTest, AZeroSpeedOrMultiplierIsACallersErrorNamedClearly) {
    auto command = Executed<ProbeCommand>();
    const float start = boss->VirtualZDistanceToCharacter();
    EXPECT_NE(MessageOf([&] { command->Move(start + 5.0f, 0.0f, Ease::Linear); }).find("virtualZSpeed"),
              std::string::npos);
    EXPECT_NE(MessageOf([&] { command->Orient(90.0f, 0.0f, Ease::Linear); }).find("speedMult"),
              std::string::npos);
    EXPECT_THROW(command->Move(start + 5.0f, -1.0f, Ease::Linear), std::invalid_argument);
    EXPECT_FALSE(command->IsMoving());
    EXPECT_FALSE(command->IsOrienting());

    auto bare = std::make_shared<BareCommand>();
    EXPECT_THROW(bare->Execute(), std::logic_error);
}

TEST_F(BossCommandTest, AnAttackOfAnUnknownIntensityIsRefusedNamingItAndLeavesTheBossIdle) {
    ASSERT_TRUE(
        stepUntil([&] { return boss->BossSession()->State() == BossState::IN_PLAY; }, 1200, "in play"));
    ASSERT_TRUE(stepUntil([&] { return boss->BehaviourState() == BossBehaviourState::NONE; }, 1200, "idle"));
    // Every pattern of the leg at a value outside the four, restored afterwards: the content is
    // shared by the whole process.
    std::vector<std::pair<BossBehaviourPatternDefinition*, AttackIntensity>> saved;
    for (const auto* list : {&boss->PrimaryBossAttacks(), &boss->SecondaryBossAttacks()})
        for (const auto& pattern : *list) {
            saved.emplace_back(pattern.get(), pattern->Intensity);
            pattern->Intensity = static_cast<AttackIntensity>(9);
        }
    ASSERT_FALSE(saved.empty());
    const std::string message = MessageOf([&] { boss->Attack(); });
    for (auto& [pattern, intensity] : saved) pattern->Intensity = intensity;
    EXPECT_NE(message.find("9"), std::string::npos) << message;
    bool named = false;
    for (auto& [pattern, intensity] : saved) named = named || message.find(pattern->ID) != std::string::npos;
    EXPECT_TRUE(named) << message;
    EXPECT_EQ(boss->BehaviourState(), BossBehaviourState::NONE);
    EXPECT_EQ(boss->AttackPattern(), nullptr);
}

TEST_F(BossCommandTest, AShotsDamageIsReadThroughItsModifierOnEveryRead) {
    auto definition = std::make_shared<ProjectileDefinition>();
    definition->Damage = 3;
    auto modifier = std::make_shared<ProjectileModifierVO>(1.5f, 1.0f);
    ProjectileSession shot(definition, modifier);
    EXPECT_EQ(shot.Damage(), 4);  // floor of 4.5
    modifier->DamageModifier = 0.5f;
    EXPECT_EQ(shot.Damage(), 1);
}

TEST_F(BossCommandTest, DisposalStopsEveryOperationWithoutACallbackAndResetsTheStateTriggers) {
    auto command = Executed<ProbeCommand>();
    const float start = boss->VirtualZDistanceToCharacter();
    SetYaw(0.0f);
    Journal raised;
    command->Wait(0.5f, [&] { raised.push_back("wait"); });
    command->Move(start + 10.0f, 5.0f, Ease::Linear, [&] { raised.push_back("move"); });
    command->Orient(90.0f, Ease::Linear, [&] { raised.push_back("orient"); });
    boss->AnimationModule()->SetTrigger(BossAnimationConstants::STATE_SPECIFIC_TRIGGERS.front());
    boss->AnimationModule()->SetTrigger(ProbeAttack::INTRO);
    RunFor(0.25f);
    const float distance = boss->VirtualZDistanceToCharacter();
    const float yaw = Yaw();

    command->Dispose();
    EXPECT_EQ(command->State(), velmo::CommandStateEnum::DISPOSED);
    for (const char* trigger : BossAnimationConstants::STATE_SPECIFIC_TRIGGERS) EXPECT_FALSE(IsSet(trigger));
    EXPECT_TRUE(IsSet(ProbeAttack::INTRO));  // not a state-specific trigger
    RunFor(3.0f);
    EXPECT_TRUE(raised.empty());
    EXPECT_FLOAT_EQ(boss->VirtualZDistanceToCharacter(), distance);
    EXPECT_FLOAT_EQ(Yaw(), yaw);
    EXPECT_EQ(completions, 0);
    command->Dispose();
}

// Which timed operation's callback lets go of the command and disposes it.
struct ReleaseCase {
    const char* Name;
    std::function<void(ProbeCommand&, std::function<void()>)> Start;
};

class BossCommandReleaseTest : public BossCommandTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(BossCommandReleaseTest, ACommandReleasedAndDisposedInsideItsOwnCallbackLivesUntilItReturns) {
    auto command = std::make_shared<ProbeCommand>();
    std::weak_ptr<ProbeCommand> weak = command;
    command->Execute();
    int called = 0;
    GetParam().Start(*command, [&] {
        ++called;
        std::shared_ptr<ProbeCommand> last = std::move(command);
        last->Dispose();
        last.reset();
        EXPECT_FALSE(weak.expired()) << "kept alive while its callback runs";
    });
    RunFor(1.0f);
    step(2);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(weak.expired());
}

INSTANTIATE_TEST_SUITE_P(
    Operations, BossCommandReleaseTest,
    ::testing::Values(ReleaseCase{"Wait",
                                  [](ProbeCommand& c, std::function<void()> done) { c.Wait(0.2f, done); }},
                      ReleaseCase{"Move",
                                  [](ProbeCommand& c, std::function<void()> done) {
                                      c.Move(c.Boss()->VirtualZDistanceToCharacter() + 1.0f, 5.0f,
                                             Ease::Linear, done);
                                  }},
                      ReleaseCase{"OrientOverTime",
                                  [](ProbeCommand& c, std::function<void()> done) {
                                      c.OrientOverTime(45.0f, 0.2f, Ease::OutQuint, done);
                                  }}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- The attack's phase machine ----------------------------------------------------------------

// Where the attack's logic reports itself done, and where the two projectile events come.
enum class Moment { Intro, TelegraphLoop, AttackLoop, InsideAttackCompleteHook, AfterEndAnimation };

struct PhaseOrderCase {
    const char* Name;
    Moment LogicDone;
    Moment Projectiles;
};

class BossAttackPhaseTest : public BossCommandTest, public ::testing::WithParamInterface<PhaseOrderCase> {};

TEST_P(BossAttackPhaseTest, RunsItsHooksInOrderAndCompletesOnceWhenLogicAndAnimationAreDone) {
    const PhaseOrderCase& c = GetParam();
    Journal journal;
    auto attack = std::make_shared<ProbeAttack>(&journal);
    attack->OnComplete.add([&](void*, const velmo::EventArgs&) {
        journal.push_back("complete");
        ++completions;
    });
    auto at = [&](Moment moment) {
        if (c.Projectiles == moment) {
            Relay().OnBossSpawnProjectile.raise();
            Relay().OnBossThrowProjectile.raise();
        }
        if (c.LogicDone == moment) attack->OnBossAttackLogicComplete();
    };
    if (c.LogicDone == Moment::InsideAttackCompleteHook)
        attack->InHook["attack complete"] = [&] { attack->OnBossAttackLogicComplete(); };

    attack->Execute();
    EXPECT_TRUE(IsSet(ProbeAttack::INTRO));
    at(Moment::Intro);

    Relay().OnBossTelegraphLoopStart.raise();
    at(Moment::TelegraphLoop);
    RunFor(0.4f);
    EXPECT_FALSE(IsSet(ProbeAttack::ATTACK));
    RunFor(0.15f);
    EXPECT_TRUE(IsSet(ProbeAttack::ATTACK));
    EXPECT_GE(attack->ElapsedTelegraphTime(), 0.5f);

    Relay().OnBossAttackLoopStart.raise();
    Relay().OnBossEnableAttackCollision.raise();
    at(Moment::AttackLoop);
    RunFor(0.15f);
    EXPECT_FALSE(IsSet(ProbeAttack::END));
    Relay().OnBossDisableAttackCollision.raise();
    RunFor(0.15f);
    EXPECT_TRUE(IsSet(ProbeAttack::END));
    EXPECT_EQ(completions, 0);

    Relay().OnBossAttackComplete.raise();
    EXPECT_TRUE(attack->IsAttackAnimationComplete());
    at(Moment::AfterEndAnimation);
    // Events after the end reach no hook.
    Relay().OnBossSpawnProjectile.raise();
    Relay().OnBossAttackComplete.raise();
    attack->OnBossAttackLogicComplete();
    RunFor(0.5f);

    Journal expected{"execute"};
    auto expect = [&](Moment moment) {
        if (c.Projectiles == moment) {
            expected.push_back("spawn projectile");
            expected.push_back("throw projectile");
        }
    };
    expect(Moment::Intro);
    expected.push_back("telegraph loop start");
    expect(Moment::TelegraphLoop);
    expected.push_back("telegraph loop complete");
    expected.push_back("attack loop start");
    expected.push_back("enable collision");
    expect(Moment::AttackLoop);
    expected.push_back("disable collision");
    expected.push_back("attack loop complete");
    expected.push_back("attack complete");
    expected.push_back("complete");
    expected.push_back("dispose");
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(attack->State(), velmo::CommandStateEnum::DISPOSED);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, BossAttackPhaseTest,
    ::testing::Values(
        PhaseOrderCase{"LogicInIntroShotsInIntro", Moment::Intro, Moment::Intro},
        PhaseOrderCase{"LogicInTelegraphShotsInAttack", Moment::TelegraphLoop, Moment::AttackLoop},
        PhaseOrderCase{"LogicInAttackShotsInTelegraph", Moment::AttackLoop, Moment::TelegraphLoop},
        PhaseOrderCase{"LogicInsideTheEndHookShotsInAttack", Moment::InsideAttackCompleteHook,
                       Moment::AttackLoop},
        PhaseOrderCase{"LogicAfterTheEndShotsInIntro", Moment::AfterEndAnimation, Moment::Intro},
        PhaseOrderCase{"LogicAfterTheEndShotsInTelegraph", Moment::AfterEndAnimation, Moment::TelegraphLoop}),
    [](const auto& info) { return std::string(info.param.Name); });

// A hook in which the attack's owner lets go of it and disposes it (as the boss does when it
// clears its commands), and the event that leads there.
struct ClearedInHookCase {
    const char* Name;
    const char* Hook;
    // The steps after the intro; the last one reaches the hook.
    int Steps;
    // The trigger the disposal keeps from being set, if any.
    const char* NeverSet;
};

class BossAttackClearedTest : public BossCommandTest,
                              public ::testing::WithParamInterface<ClearedInHookCase> {};

TEST_P(BossAttackClearedTest, StopsAtTheHookWithoutATriggerOrACompletion) {
    const ClearedInHookCase& c = GetParam();
    Journal journal;
    auto attack = std::make_shared<ProbeAttack>(&journal);
    std::weak_ptr<ProbeAttack> weak = attack;
    attack->OnComplete.add([&](void*, const velmo::EventArgs&) { ++completions; });
    attack->InHook[c.Hook] = [&] {
        std::shared_ptr<ProbeAttack> last = std::move(attack);
        last->Dispose();
    };
    weak.lock()->Execute();
    const std::function<void()> steps[] = {[&] { Relay().OnBossSpawnProjectile.raise(); },
                                           [&] { Relay().OnBossTelegraphLoopStart.raise(); },
                                           [&] { RunFor(0.6f); },
                                           [&] { Relay().OnBossAttackLoopStart.raise(); },
                                           [&] { RunFor(0.3f); },
                                           [&] { Relay().OnBossAttackComplete.raise(); }};
    for (int i = 0; i < c.Steps; ++i) steps[i]();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(journal.back(), "dispose");
    // Whatever comes later reaches nothing.
    for (const auto& later : steps) later();
    EXPECT_EQ(journal.back(), "dispose");
    EXPECT_EQ(completions, 0);
    if (c.NeverSet) EXPECT_FALSE(IsSet(c.NeverSet));
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, BossAttackClearedTest,
    ::testing::Values(ClearedInHookCase{"SpawnProjectile", "spawn projectile", 1, ProbeAttack::ATTACK},
                      ClearedInHookCase{"TelegraphLoopStart", "telegraph loop start", 2, ProbeAttack::ATTACK},
                      ClearedInHookCase{"TelegraphLoopComplete", "telegraph loop complete", 3},
                      ClearedInHookCase{"AttackLoopComplete", "attack loop complete", 5, ProbeAttack::END},
                      ClearedInHookCase{"AttackComplete", "attack complete", 6, nullptr}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BossCommandTest, AnAttackWhoseLogicOutlastsItsAnimationStaysBusyUntilTheLogicEnds) {
    Journal journal;
    auto attack = Executed<ProbeAttack>(&journal);
    attack->TelegraphLoopDuration = 0.0f;
    attack->EndStartAnimationTrigger.clear();
    Relay().OnBossTelegraphLoopStart.raise();
    EXPECT_FALSE(IsSet(ProbeAttack::ATTACK));
    step();  // a zero telegraph loop sets the attack trigger on the first tick
    EXPECT_TRUE(IsSet(ProbeAttack::ATTACK));
    Relay().OnBossAttackLoopStart.raise();
    RunFor(0.3f);
    EXPECT_FALSE(IsSet(ProbeAttack::END));  // no end trigger: nothing is set
    Relay().OnBossAttackComplete.raise();
    RunFor(1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(attack->State(), velmo::CommandStateEnum::EXECUTING);
    attack->OnBossAttackLogicComplete();
    EXPECT_EQ(completions, 1);
    attack->OnBossAttackLogicComplete();
    EXPECT_EQ(completions, 1);
}

TEST_F(BossCommandTest, DisposingDuringTheTelegraphCancelsItsCallsAndLeavesItsTargetsToEnd) {
    Journal journal;
    auto attack = Executed<ProbeAttack>(&journal);
    attack->OnShouldAddActor.add([this](AbstractActor* actor) { world().AddActor(actor); });
    Relay().OnBossTelegraphLoopStart.raise();
    int called = 0;
    const uint32_t id =
        attack->RegisterGameTimerID(GameTimer::Instance()->CallLaterSeconds(0.3f, [&] { ++called; }));
    const uint32_t uid = attack->SpawnTelegraphTarget(Lane::LEFT, 1.0f, 0.5f);
    Effect* target = attack->TelegraphTarget(uid);
    ASSERT_NE(target, nullptr);
    RunFor(0.1f);

    attack->Dispose();
    EXPECT_FALSE(GameTimer::Instance()->IsCallPending(id));
    RunFor(0.6f);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(IsSet(ProbeAttack::ATTACK));
    EXPECT_FALSE(target->HasBeenFlaggedForCulling());  // it blinks on until its own end
    Relay().OnBossAttackLoopStart.raise();
    EXPECT_EQ(journal, (Journal{"execute", "telegraph loop start", "dispose"}));
    EXPECT_EQ(completions, 0);
    RunFor(1.0f);
    EXPECT_TRUE(target->HasBeenFlaggedForCulling() || !target->IsEffectActive());
}

TEST_F(BossCommandTest, TelegraphTargetsTravelWithTheCharacterSlideBetweenLanesAndLeaveWhenCulled) {
    Journal journal;
    auto attack = Executed<ProbeAttack>(&journal);
    std::vector<AbstractActor*> added;
    attack->OnShouldAddActor.add([&](AbstractActor* actor) {
        added.push_back(actor);
        world().AddActor(actor);
    });
    const auto& offsets = registry().GameSession->Definition->InitialSetup->LaneOffsets;
    Character& character = *registry().Character;

    const uint32_t left = attack->SpawnTelegraphTarget(Lane::LEFT, 3.0f, 0.5f);
    const uint32_t air = attack->SpawnTelegraphTarget(LaneTarget::RIGHT_AIR, 3.0f, 0.5f);
    ASSERT_NE(left, 0u);
    ASSERT_NE(air, 0u);
    EXPECT_EQ(attack->TelegraphTargetCount(), 2u);
    Effect* target = attack->TelegraphTarget(left);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(added, (std::vector<AbstractActor*>{target, attack->TelegraphTarget(air)}));
    EXPECT_EQ(target->CurrentEffectID(), Effect::BOSS_TELEGRAPH_TARGET_ID);
    EXPECT_FLOAT_EQ(target->VirtualPositionX(), *offsets.find(Lane::LEFT));
    EXPECT_FLOAT_EQ(attack->TelegraphTarget(air)->VirtualPositionX(), *offsets.find(Lane::RIGHT));
    EXPECT_FLOAT_EQ(target->VirtualPositionY(), 0.0f);
    EXPECT_FLOAT_EQ(target->VirtualPositionZ(), character.VirtualPositionZ());
    EXPECT_FLOAT_EQ(target->Session()->Speed, character.Session()->Speed);

    // A slide changes only the lateral place, over its time, and stops while paused.
    const float height = target->VirtualPositionY();
    attack->MoveTelegraphTarget(left, Lane::RIGHT, 0.5f);
    EXPECT_TRUE(attack->IsTelegraphTargetSliding(left));
    RunFor(0.25f);
    const float sliding = target->VirtualPositionX();
    EXPECT_LT(sliding, *offsets.find(Lane::LEFT));
    EXPECT_GT(sliding, *offsets.find(Lane::RIGHT));
    SetPaused(true);
    step(20);
    EXPECT_FLOAT_EQ(target->VirtualPositionX(), sliding);
    SetPaused(false);
    RunFor(0.3f);
    step();
    EXPECT_FLOAT_EQ(target->VirtualPositionX(), *offsets.find(Lane::RIGHT));
    EXPECT_FLOAT_EQ(target->VirtualPositionY(), height);

    // A jump re-aligns it with the character.
    target->SetVirtualPositionZ(character.VirtualPositionZ() + 2.0f);
    attack->MoveTelegraphTarget(left, Lane::MIDDLE, 0.0f);
    EXPECT_FLOAT_EQ(target->VirtualPositionX(), *offsets.find(Lane::MIDDLE));
    EXPECT_FLOAT_EQ(target->VirtualPositionZ(), character.VirtualPositionZ());

    // A culled target leaves the attack; its id is then ignored.
    attack->MoveTelegraphTarget(left, Lane::LEFT, 0.5f);
    target->Cull();
    EXPECT_EQ(attack->TelegraphTarget(left), nullptr);
    EXPECT_FALSE(attack->IsTelegraphTargetSliding(left));
    EXPECT_EQ(attack->TelegraphTargetCount(), 1u);
    attack->MoveTelegraphTarget(left, Lane::RIGHT, 0.0f);
    attack->MoveTelegraphTarget(12345u, Lane::RIGHT, 0.0f);

    // A target whose actor now carries another session is no longer the attack's.
    Effect* other = attack->TelegraphTarget(air);
    ASSERT_NE(other, nullptr);
    other->InitFromPool(std::make_shared<EffectSession>(
        registry().GameSession->Definition->GetEffectDefinitionByID(Effect::BOSS_TELEGRAPH_TARGET_ID)));
    const float x = other->VirtualPositionX();
    attack->MoveTelegraphTarget(air, Lane::LEFT, 0.0f);
    EXPECT_FLOAT_EQ(other->VirtualPositionX(), x);
    EXPECT_EQ(attack->TelegraphTarget(air), nullptr);
    EXPECT_EQ(attack->TelegraphTargetCount(), 0u);
    attack->Dispose();
}

}  // namespace
}  // namespace kvo::zeph::test
