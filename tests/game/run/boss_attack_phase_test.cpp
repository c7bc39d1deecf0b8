// The boss attack's phase machine: the order of its hooks, clearing inside a hook, logic that
// outlasts the animation, disposal during the telegraph and the telegraph targets.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/game/run/boss_command_test.hpp"

namespace kvo::zeph::test {
namespace {

// ---- The attack's phase machine ----------------------------------------------------------------

// Where the attack's logic reports itself done, and where the two projectile events come.
enum class Moment { Intro, TelegraphLoop, AttackLoop, InsideAttackCompleteHook, AfterEndAnimation };

// Each row sets the two moments independently. InsideAttackCompleteHook only has meaning for
// LogicDone, because the test wires it through a hook callback and no step of the run passes that
// moment to at().
struct PhaseOrderCase {
    const char* Name;
    Moment LogicDone;
    Moment Projectiles;
};

class BossAttackPhaseTest : public BossCommandTest, public ::testing::WithParamInterface<PhaseOrderCase> {};

// One script drives every row, and only the points where the projectile events and the logic's own
// end fall are moved. A single journal takes both the hook names written by ProbeAttack and the
// completion notice, so one comparison at the end checks their relative order. The test keeps the
// shared pointer, so the attack can still be inspected after it has been disposed.
TEST_P(BossAttackPhaseTest, RunsItsHooksInOrderAndCompletesOnceWhenLogicAndAnimationAreDone) {
    const PhaseOrderCase& c = GetParam();
    Journal journal;
    auto attack = std::make_shared<ProbeAttack>(&journal);
    attack->OnComplete.add([&](void*, const velmo::EventArgs&) {
        journal.push_back("complete");
        ++completions;
    });
    // When both fall on the same moment, as in the first row, the projectile events are raised
    // before the logic ends. The script calls this right after each phase has been entered.
    auto at = [&](Moment moment) {
        if (c.Projectiles == moment) {
            Relay().OnBossSpawnProjectile.raise();
            Relay().OnBossThrowProjectile.raise();
        }
        if (c.LogicDone == moment) attack->OnBossAttackLogicComplete();
    };
    // Ending the logic from within the hook re-enters the attack while it is still handling the
    // end of its animation. The expected journal is the same as for the other rows: "complete"
    // comes after "attack complete", and only once.
    if (c.LogicDone == Moment::InsideAttackCompleteHook)
        attack->InHook["attack complete"] = [&] { attack->OnBossAttackLogicComplete(); };

    attack->Execute();
    EXPECT_TRUE(IsSet(ProbeAttack::INTRO));
    at(Moment::Intro);

    Relay().OnBossTelegraphLoopStart.raise();
    at(Moment::TelegraphLoop);
    // The two runs bracket the end of the telegraph loop: after 0.4 s the attack trigger must
    // still be unset, and after 0.4 + 0.15 = 0.55 s it must be set, with at least 0.5 s counted.
    RunFor(0.4f);
    EXPECT_FALSE(IsSet(ProbeAttack::ATTACK));
    RunFor(0.15f);
    EXPECT_TRUE(IsSet(ProbeAttack::ATTACK));
    EXPECT_GE(attack->ElapsedTelegraphTime(), 0.5f);

    Relay().OnBossAttackLoopStart.raise();
    Relay().OnBossEnableAttackCollision.raise();
    at(Moment::AttackLoop);
    // The attack loop is bracketed the same way. END is still unset 0.15 s after the loop start
    // and set once 0.3 s have run. Switching the collision off in between does not hold the loop
    // up.
    RunFor(0.15f);
    EXPECT_FALSE(IsSet(ProbeAttack::END));
    Relay().OnBossDisableAttackCollision.raise();
    RunFor(0.15f);
    EXPECT_TRUE(IsSet(ProbeAttack::END));
    // In the rows where the logic ended during the intro, telegraph or attack loop, this shows
    // that its end alone does not complete the attack while the animation is still running.
    EXPECT_EQ(completions, 0);

    // For the rows whose logic ended earlier, or ends inside the hook, this event brings the
    // completion. In the AfterEndAnimation rows it only marks the animation as done, and the logic
    // call two lines below completes the attack.
    Relay().OnBossAttackComplete.raise();
    EXPECT_TRUE(attack->IsAttackAnimationComplete());
    at(Moment::AfterEndAnimation);
    // Events after the end reach no hook.
    Relay().OnBossSpawnProjectile.raise();
    // Both halves of the completion condition are reported a second time and time runs on, so a
    // repeated completion or a late hook would show up in the journal or the count.
    Relay().OnBossAttackComplete.raise();
    attack->OnBossAttackLogicComplete();
    RunFor(0.5f);

    Journal expected{"execute"};
    // Mirrors at(): the pair of projectile entries goes in at the place where the run raised the
    // events. For the second row that gives "enable collision", "spawn projectile", "throw
    // projectile", "disable collision".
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
    // Listeners hear of the completion before the attack is disposed. The test itself does not
    // call Dispose, so the last entry and the DISPOSED state come from the attack finishing.
    expected.push_back("complete");
    expected.push_back("dispose");
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(attack->State(), velmo::CommandStateEnum::DISPOSED);
}

// Every Moment serves at least once as the end of the logic, and each of the three running phases
// gets the projectiles twice.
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
    // Key into InHook. It must match the hook name ProbeAttack uses exactly, otherwise the
    // callback does not run and the attack stays alive.
    const char* Hook;
    // The steps after the intro; the last one reaches the hook.
    int Steps;
    // The trigger the disposal keeps from being set, if any.
    const char* NeverSet;
};

class BossAttackClearedTest : public BossCommandTest,
                              public ::testing::WithParamInterface<ClearedInHookCase> {};

// The hook takes away the test's only owning pointer and disposes the attack while the attack is
// still in the middle of handling an event or a tick. Nothing may follow "dispose" in the journal,
// neither from the rest of that handling nor from later events.
TEST_P(BossAttackClearedTest, StopsAtTheHookWithoutATriggerOrACompletion) {
    const ClearedInHookCase& c = GetParam();
    Journal journal;
    auto attack = std::make_shared<ProbeAttack>(&journal);
    // Lets the test see whether the attack is really gone without keeping it alive itself.
    std::weak_ptr<ProbeAttack> weak = attack;
    attack->OnComplete.add([&](void*, const velmo::EventArgs&) { ++completions; });
    attack->InHook[c.Hook] = [&] {
        // Moving into a local leaves the outer pointer empty and ends the test's ownership when
        // the lambda returns. The code that called the hook must not depend on the owner for the
        // attack's lifetime.
        std::shared_ptr<ProbeAttack> last = std::move(attack);
        last->Dispose();
    };
    // The temporary from lock() owns the attack until Execute returns, then lets go, so it does
    // not disturb the expiry check below.
    weak.lock()->Execute();
    // Each step relies on those before it: the 0.6 s run outlasts the telegraph loop and the 0.3 s
    // run the attack loop. With Steps = 3 the run is projectile, telegraph loop start, 0.6 s,
    // which ends in "telegraph loop complete". The steps touch only the relay and the clock, so
    // they can be replayed once the attack is gone.
    const std::function<void()> steps[] = {[&] { Relay().OnBossSpawnProjectile.raise(); },
                                           [&] { Relay().OnBossTelegraphLoopStart.raise(); },
                                           [&] { RunFor(0.6f); },
                                           [&] { Relay().OnBossAttackLoopStart.raise(); },
                                           [&] { RunFor(0.3f); },
                                           [&] { Relay().OnBossAttackComplete.raise(); }};
    for (int i = 0; i < c.Steps; ++i) steps[i]();
    // Fails if an event subscription, a timer call or anything else still holds an owning
    // reference after the disposal.
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(journal.back(), "dispose");
    // Whatever comes later reaches nothing.
    for (const auto& later : steps) later();
    EXPECT_EQ(journal.back(), "dispose");
    EXPECT_EQ(completions, 0);
    // A null NeverSet means the row makes no claim. For "attack complete", for example, both loops
    // have already run out by then.
    if (c.NeverSet) {
        EXPECT_FALSE(IsSet(c.NeverSet));
    }
}

// The row for "attack loop complete" expects END to stay unset, which pins that hook before the
// setting of the end trigger.
INSTANTIATE_TEST_SUITE_P(
    Hooks, BossAttackClearedTest,
    ::testing::Values(ClearedInHookCase{"SpawnProjectile", "spawn projectile", 1, ProbeAttack::ATTACK},
                      ClearedInHookCase{"TelegraphLoopStart", "telegraph loop start", 2, ProbeAttack::ATTACK},
                      ClearedInHookCase{"TelegraphLoopComplete", "telegraph loop complete", 3, nullptr},
                      ClearedInHookCase{"AttackLoopComplete", "attack loop complete", 5, ProbeAttack::END},
                      ClearedInHookCase{"AttackComplete", "attack complete", 6, nullptr}),
    [](const auto& info) { return std::string(info.param.Name); });

// Completion needs both the end of the animation and the end of the logic. Here the animation ends
// first, so the attack has to go on executing until the logic reports in.
TEST_F(BossCommandTest, AnAttackWhoseLogicOutlastsItsAnimationStaysBusyUntilTheLogicEnds) {
    Journal journal;
    auto attack = Executed<ProbeAttack>(&journal);
    // Changed after Execute but before the telegraph loop starts, which is early enough for the
    // new length to count.
    attack->TelegraphLoopDuration = 0.0f;
    attack->EndStartAnimationTrigger.clear();
    Relay().OnBossTelegraphLoopStart.raise();
    // Even with a zero length the event itself sets nothing. The length is only compared on a
    // tick, so one step is needed.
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
    // The second condition completes the attack within this call, with no tick in between. The
    // repeated call below must leave the count at one.
    attack->OnBossAttackLogicComplete();
    EXPECT_EQ(completions, 1);
    attack->OnBossAttackLogicComplete();
    EXPECT_EQ(completions, 1);
}

// Dispose has to cancel what belongs to the attack, its pending timer calls and phase changes, but
// not the telegraph targets already placed in the world.
TEST_F(BossCommandTest, DisposingDuringTheTelegraphCancelsItsCallsAndLeavesItsTargetsToEnd) {
    Journal journal;
    auto attack = Executed<ProbeAttack>(&journal);
    // The attack does not add its targets to the world itself; it announces them, and the listener
    // has to do it.
    attack->OnShouldAddActor.add([this](AbstractActor* actor) { world().AddActor(actor); });
    Relay().OnBossTelegraphLoopStart.raise();
    int called = 0;
    // Registering the id ties the delayed call to the attack, which is how Dispose can find and
    // cancel it. The call is due at 0.3 s and the disposal comes at 0.1 s.
    const uint32_t id =
        attack->RegisterGameTimerID(GameTimer::Instance()->CallLaterSeconds(0.3f, [&] { ++called; }));
    const uint32_t uid = attack->SpawnTelegraphTarget(Lane::LEFT, 1.0f, 0.5f);
    // Fetched before the disposal, so that the actor can be watched afterwards without asking the
    // attack.
    Effect* target = attack->TelegraphTarget(uid);
    ASSERT_NE(target, nullptr);
    RunFor(0.1f);

    attack->Dispose();
    EXPECT_FALSE(GameTimer::Instance()->IsCallPending(id));
    // Long enough for both the 0.3 s call and the telegraph loop to have run out, had either
    // survived. The target is then 0.7 s old, still within its 1 s.
    RunFor(0.6f);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(IsSet(ProbeAttack::ATTACK));
    EXPECT_FALSE(target->HasBeenFlaggedForCulling());  // it blinks on until its own end
    Relay().OnBossAttackLoopStart.raise();
    EXPECT_EQ(journal, (Journal{"execute", "telegraph loop start", "dispose"}));
    EXPECT_EQ(completions, 0);
    RunFor(1.0f);
    // By now 1.7 s have passed. Either sign of the end is accepted, being flagged for culling or
    // no longer being active.
    EXPECT_TRUE(target->HasBeenFlaggedForCulling() || !target->IsEffectActive());
}

// Follows two targets through spawning, sliding, jumping, culling and reuse of their actor. Their
// 3 s duration outlasts the whole test, so no target ends by itself in between.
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
    // An air target is given as a LaneTarget, yet its lateral place is that of the plain lane.
    const uint32_t air = attack->SpawnTelegraphTarget(LaneTarget::RIGHT_AIR, 3.0f, 0.5f);
    ASSERT_NE(left, 0u);
    ASSERT_NE(air, 0u);
    EXPECT_EQ(attack->TelegraphTargetCount(), 2u);
    Effect* target = attack->TelegraphTarget(left);
    ASSERT_NE(target, nullptr);
    // Each target is announced exactly once, in the order of spawning.
    EXPECT_EQ(added, (std::vector<AbstractActor*>{target, attack->TelegraphTarget(air)}));
    EXPECT_EQ(target->CurrentEffectID(), Effect::BOSS_TELEGRAPH_TARGET_ID);
    EXPECT_FLOAT_EQ(target->VirtualPositionX(), *offsets.find(Lane::LEFT));
    EXPECT_FLOAT_EQ(attack->TelegraphTarget(air)->VirtualPositionX(), *offsets.find(Lane::RIGHT));
    EXPECT_FLOAT_EQ(target->VirtualPositionY(), 0.0f);
    EXPECT_FLOAT_EQ(target->VirtualPositionZ(), character.VirtualPositionZ());
    // Having the same depth and the same speed as the character is what keeps the target level
    // with it as it runs.
    EXPECT_FLOAT_EQ(target->Session()->Speed, character.Session()->Speed);

    // A slide changes only the lateral place, over its time, and stops while paused.
    const float height = target->VirtualPositionY();
    attack->MoveTelegraphTarget(left, Lane::RIGHT, 0.5f);
    EXPECT_TRUE(attack->IsTelegraphTargetSliding(left));
    RunFor(0.25f);
    const float sliding = target->VirtualPositionX();
    // The left lane has the larger offset, so a slide to the right lowers x. Only a place strictly
    // between the lanes is required halfway, not an exact midpoint.
    EXPECT_LT(sliding, *offsets.find(Lane::LEFT));
    EXPECT_GT(sliding, *offsets.find(Lane::RIGHT));
    SetPaused(true);
    step(20);
    EXPECT_FLOAT_EQ(target->VirtualPositionX(), sliding);
    SetPaused(false);
    // Together with the 0.25 s before the pause this makes 0.55 s, just past the 0.5 s slide. The
    // paused steps must not have counted.
    RunFor(0.3f);
    step();
    EXPECT_FLOAT_EQ(target->VirtualPositionX(), *offsets.find(Lane::RIGHT));
    EXPECT_FLOAT_EQ(target->VirtualPositionY(), height);

    // A jump re-aligns it with the character.
    target->SetVirtualPositionZ(character.VirtualPositionZ() + 2.0f);
    // A duration of zero takes effect within the call: lane and depth are checked without a tick.
    attack->MoveTelegraphTarget(left, Lane::MIDDLE, 0.0f);
    EXPECT_FLOAT_EQ(target->VirtualPositionX(), *offsets.find(Lane::MIDDLE));
    EXPECT_FLOAT_EQ(target->VirtualPositionZ(), character.VirtualPositionZ());

    // A culled target leaves the attack; its id is then ignored.
    attack->MoveTelegraphTarget(left, Lane::LEFT, 0.5f);
    // The target is culled with a slide just begun, so the attack has to drop the slide along with
    // the target, and must do so before any further tick.
    target->Cull();
    EXPECT_EQ(attack->TelegraphTarget(left), nullptr);
    EXPECT_FALSE(attack->IsTelegraphTargetSliding(left));
    EXPECT_EQ(attack->TelegraphTargetCount(), 1u);
    // Neither the id of a culled target nor one that was not handed out may fail or disturb the
    // target that is left.
    attack->MoveTelegraphTarget(left, Lane::RIGHT, 0.0f);
    attack->MoveTelegraphTarget(12345u, Lane::RIGHT, 0.0f);

    // A target whose actor now carries another session is no longer the attack's.
    Effect* other = attack->TelegraphTarget(air);
    ASSERT_NE(other, nullptr);
    // Stands for the pool giving the same actor to someone else. The pointer is unchanged, so only
    // the session tells the attack that the effect is no longer its own; without that check it
    // would move a stranger's effect.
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
