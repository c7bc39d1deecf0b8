// Commands on the run's boss: waits, moves and turns over run time, pause, bad input, disposal
// and release inside a callback.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/game/run/boss_command_test.hpp"
#include "tests/game/run/message_of.hpp"

namespace kvo::zeph::test {
namespace {

// ---- Commands on the run's boss ----------------------------------------------------------------

TEST_F(BossCommandTest, WaitCountsRunTimeOnlyAndAZeroWaitEndsOnTheNextTick) {
    // ProbeCommand starts no operation of its own when executed, so the only waits running on it
    // are those opened here.
    auto command = Executed<ProbeCommand>();
    int zeroDone = 0;
    // Even a wait of no length must not call back from inside Wait; the caller gets control back
    // first and the callback comes with the next step.
    command->Wait(0.0f, [&] { ++zeroDone; });
    EXPECT_EQ(zeroDone, 0);
    step();
    EXPECT_EQ(zeroDone, 1);

    // A negative value marks a wait that has not ended, since a measured time cannot be below
    // zero.
    float doneAt = -1.0f;
    const float start = runTime;
    command->Wait(0.5f, [&] { doneAt = runTime - start; });
    RunFor(0.3f);
    SetPaused(true);
    // At this point 0.3 of the 0.5 seconds are used. The paused steps must not take anything from
    // the remaining 0.2, which the second RunFor(0.3) then covers.
    step(60);
    EXPECT_LT(doneAt, 0.0f);
    EXPECT_TRUE(command->IsWaiting());
    SetPaused(false);
    RunFor(0.3f);
    // The lower bound leaves room for float rounding, and the upper one lets the callback come up
    // to a thirtieth of a second late, because a wait can only end on a tick.
    EXPECT_GE(doneAt, 0.5f - 1e-4f);
    EXPECT_LT(doneAt, 0.5f + 1.0f / 30.0f);
    // The end of a wait does not complete the command; that takes a call to CompleteCommand, which
    // this test never makes.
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
    // Thirty units at 5 units a second would take 6 seconds. After half a second the boss should
    // have covered about 2.5, and the bounds of 1 and 4 leave room for the step size.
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
    // About 3.5 units are left at 6 units a second, roughly 0.6 seconds, so the second that
    // follows is enough. Had the first tween gone on, the boss would not come to rest at this
    // target.
    command->Move(start + 6.0f, 6.0f, Ease::Linear, [&] { ++second; });
    RunFor(1.0f);
    step(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(boss->VirtualZDistanceToCharacter(), start + 6.0f);

    int timed = 0;
    // Here the third argument's place is taken by a duration instead of a speed: the 6 units back
    // are covered in 0.25 seconds, however far the boss stands.
    command->MoveOverTime(start, 0.25f, Ease::InOutQuad, [&] { ++timed; });
    RunFor(0.3f);
    step();
    EXPECT_EQ(timed, 1);
    EXPECT_FLOAT_EQ(boss->VirtualZDistanceToCharacter(), start);
}

TEST_F(BossCommandTest, OrientTakesItsTimeFromTheMappedMeasureButTurnsTheShortWay) {
    // SetYaw goes through this pointer, so the test stops here if it is null.
    ASSERT_NE(boss->Orientation.get(), nullptr);
    const float speed = boss->BossSession()->OrientationSpeedDegreesPerSecond();
    ASSERT_GT(speed, 0.0f);
    auto command = Executed<ProbeCommand>();

    // From 350 to 0 counts 10 degrees; at twice the speed it takes 10 / speed / 2 seconds.
    SetYaw(350.0f);
    float doneAt = -1.0f;
    const float start = runTime;
    command->Orient(0.0f, 2.0f, Ease::Linear, [&] { doneAt = runTime - start; });
    // Half of the expected duration. At 90 degrees a second, for instance, the whole turn would
    // take 10 / 90 / 2, about 0.056 seconds, and this would run 0.028 of them.
    RunFor(5.0f / speed / 2.0f);
    EXPECT_GT(Yaw(), 350.0f);  // half way round through 355, not back through 180
    RunFor(5.0f / speed / 2.0f + 0.05f);
    EXPECT_NEAR(doneAt, 10.0f / speed / 2.0f, 1.0f / 30.0f);
    // The remainder makes 0 and 360 count as the same heading, as a turn through 360 may end on
    // either.
    EXPECT_NEAR(std::fmod(Yaw() + 360.0f, 360.0f), 0.0f, 0.01f);

    // From 170 to 190 the measure is 340 degrees, yet the turn passes through 180.
    SetYaw(170.0f);
    // With a given duration the 340 degree measure plays no part. Half the time brings the yaw
    // half way along the short 20 degree arc, to 180.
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
    // The turn needs 90 / speed seconds in all and has already had half a second, so this outlasts
    // what is left without counting the pause.
    RunFor(90.0f / speed);
    step();
    EXPECT_EQ(turned, 1);

    // The argument is added to the present yaw and is not a heading: 90 and 30 make 120, and the
    // turn is done without any run time passing.
    command->OrientImmediate(30.0f);
    EXPECT_NEAR(Yaw(), 120.0f, 0.01f);
}

TEST_F(BossCommandTest, AZeroSpeedOrMultiplierIsACallersErrorNamedClearly) {
    auto command = Executed<ProbeCommand>();
    const float start = boss->VirtualZDistanceToCharacter();
    // The target lies 5 units off, so it is the speed that is refused and not a move without
    // distance. The message must name the parameter at fault.
    EXPECT_NE(MessageOf([&] { command->Move(start + 5.0f, 0.0f, Ease::Linear); }).find("virtualZSpeed"),
              std::string::npos);
    EXPECT_NE(MessageOf([&] { command->Orient(90.0f, 0.0f, Ease::Linear); }).find("speedMult"),
              std::string::npos);
    EXPECT_THROW(command->Move(start + 5.0f, -1.0f, Ease::Linear), std::invalid_argument);
    // The arguments are refused before anything starts, so no tween is left running behind the
    // exception.
    EXPECT_FALSE(command->IsMoving());
    EXPECT_FALSE(command->IsOrienting());

    // BareCommand has no ExecuteActual of its own, and executing it has to fail loudly instead of
    // doing nothing.
    auto bare = std::make_shared<BareCommand>();
    EXPECT_THROW(bare->Execute(), std::logic_error);
}

TEST_F(BossCommandTest, AnAttackOfAnUnknownIntensityIsRefusedNamingItAndLeavesTheBossIdle) {
    // The entrance waits for the model's anger animation.
    RestoreBossAnimator();
    // The boss must be in play and then idle before the attack is asked for; only then does the
    // NONE state at the end show that the refusal changed nothing.
    ASSERT_TRUE(
        stepUntil([&] { return boss->BossSession()->State() == BossState::IN_PLAY; }, 1200, "in play"));
    ASSERT_TRUE(stepUntil([&] { return boss->BehaviourState() == BossBehaviourState::NONE; }, 1200, "idle"));
    // Every pattern of the leg at a value outside the four, restored afterwards: the content is
    // shared by the whole process.
    std::vector<std::pair<BossBehaviourPatternDefinition*, AttackIntensity>> saved;
    // Both lists are changed in full because the test does not choose the pattern that Attack
    // picks. The raw pointers stay usable since the lists keep their patterns.
    for (const auto* list : {&boss->PrimaryBossAttacks(), &boss->SecondaryBossAttacks()})
        for (const auto& pattern : *list) {
            saved.emplace_back(pattern.get(), pattern->Intensity);
            pattern->Intensity = static_cast<AttackIntensity>(9);
        }
    ASSERT_FALSE(saved.empty());
    const std::string message = MessageOf([&] { boss->Attack(); });
    // Restored before the first check that follows the change, so that a failing check cannot
    // leave the value 9 in content that later tests use.
    for (auto& [pattern, intensity] : saved) pattern->Intensity = intensity;
    EXPECT_NE(message.find("9"), std::string::npos) << message;
    // Any one of the changed patterns may have been picked, so it is enough that one of their IDs
    // appears in the message.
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
    // The session holds the same modifier object, so the change shows in the next read: 3 times
    // 0.5 is 1.5, floored to 1. A damage worked out once at construction would still be 4.
    modifier->DamageModifier = 0.5f;
    EXPECT_EQ(shot.Damage(), 1);
}

TEST_F(BossCommandTest, DisposalStopsEveryOperationWithoutACallbackAndResetsTheStateTriggers) {
    // The run's own entrance would move the boss under the probe.
    boss->ClearPatterns();
    auto command = Executed<ProbeCommand>();
    const float start = boss->VirtualZDistanceToCharacter();
    SetYaw(0.0f);
    Journal raised;
    command->Wait(0.5f, [&] { raised.push_back("wait"); });
    command->Move(start + 10.0f, 5.0f, Ease::Linear, [&] { raised.push_back("move"); });
    command->Orient(90.0f, Ease::Linear, [&] { raised.push_back("orient"); });
    boss->AnimationModule()->SetTrigger(BossAnimationConstants::STATE_SPECIFIC_TRIGGERS.front());
    boss->AnimationModule()->SetTrigger(ProbeAttack::INTRO);
    // A quarter of a second leaves the wait of 0.5 and the move of 2 seconds unfinished, so
    // disposal has running operations to stop.
    RunFor(0.25f);
    const float distance = boss->VirtualZDistanceToCharacter();
    const float yaw = Yaw();

    command->Dispose();
    EXPECT_EQ(command->State(), velmo::CommandStateEnum::DISPOSED);
    for (const char* trigger : BossAnimationConstants::STATE_SPECIFIC_TRIGGERS) EXPECT_FALSE(IsSet(trigger));
    EXPECT_TRUE(IsSet(ProbeAttack::INTRO));  // not a state-specific trigger
    // Long enough for the wait and the move to have ended had they gone on, so a late callback or
    // a further step of the boss would show.
    RunFor(3.0f);
    EXPECT_TRUE(raised.empty());
    EXPECT_FLOAT_EQ(boss->VirtualZDistanceToCharacter(), distance);
    EXPECT_FLOAT_EQ(Yaw(), yaw);
    // Disposal is not completion, so the completion count stays at zero.
    EXPECT_EQ(completions, 0);
    // Disposing a second time must be harmless.
    command->Dispose();
}

// Which timed operation's callback lets go of the command and disposes it.
struct ReleaseCase {
    const char* Name;
    std::function<void(ProbeCommand&, std::function<void()>)> Start;
};

// The parameter comes through WithParamInterface because BossCommandTest is a gtest fixture
// already; TestWithParam would bring in a second Test base.
class BossCommandReleaseTest : public BossCommandTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(BossCommandReleaseTest, ACommandReleasedAndDisposedInsideItsOwnCallbackLivesUntilItReturns) {
    auto command = std::make_shared<ProbeCommand>();
    // Watches the command without keeping it alive, so its expiry shows when the last owner lets
    // go.
    std::weak_ptr<ProbeCommand> weak = command;
    command->Execute();
    int called = 0;
    GetParam().Start(*command, [&] {
        ++called;
        // Moving empties the test's own pointer, and after the reset below the test owns nothing.
        // Whatever still keeps the command alive is then held by the operation whose callback is
        // running.
        std::shared_ptr<ProbeCommand> last = std::move(command);
        last->Dispose();
        last.reset();
        EXPECT_FALSE(weak.expired()) << "kept alive while its callback runs";
    });
    RunFor(1.0f);
    step(2);
    EXPECT_EQ(called, 1);
    // The hold must end with the callback; a reference kept any longer would leak the command.
    EXPECT_TRUE(weak.expired());
}

INSTANTIATE_TEST_SUITE_P(
    Operations, BossCommandReleaseTest,
    ::testing::Values(ReleaseCase{"Wait",
                                  [](ProbeCommand& c, std::function<void()> done) { c.Wait(0.2f, done); }},
                      ReleaseCase{"Move",
                                  [](ProbeCommand& c, std::function<void()> done) {
                                      // One unit at 5 units a second takes 0.2 seconds, the same
                                      // as the other two operations and well inside the second
                                      // that the test runs.
                                      c.Move(c.Boss()->VirtualZDistanceToCharacter() + 1.0f, 5.0f,
                                             Ease::Linear, done);
                                  }},
                      ReleaseCase{"OrientOverTime",
                                  [](ProbeCommand& c, std::function<void()> done) {
                                      c.OrientOverTime(45.0f, 0.2f, Ease::OutQuint, done);
                                  }}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kvo::zeph::test
