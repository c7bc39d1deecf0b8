// The jumper on the run clock: its wait, shivering telegraph, leap, rest and jump back, a leap
// with no distance to cover, its reactions and its daze.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/character_face_animation.hpp"
#include "actors/jumper_minion_behaviour.hpp"
#include "platform/anim/animator.hpp"
#include "run/modules/collision_module.hpp"
#include "run/modules/gravity_module.hpp"
#include "run/timing/game_timer.hpp"
#include "tests/game/run/minion_run_test.hpp"

namespace kvo::zeph::test {
namespace {

using State = JumperMinionBehaviour::JumperState;

// Places a jumper at a chosen distance behind the character and steps the run clock until its
// behaviour reports the wanted state. The tests then call the hit, stomp and daze entry points
// themselves, so a state change comes either from the clock or from the call just made. Speeds are
// read from the minion's session, while the jumper's state and the fraction of the leap covered
// come from its behaviour.
class JumperTest : public MinionRunTest {
protected:
    JumperMinionBehaviour& Jumper(Minion* minion) {
        // The cast is unchecked, so the minion must have been placed as a jumper, as PlaceJumper
        // does.
        return *static_cast<JumperMinionBehaviour*>(minion->MinionBehaviour());
    }
    // Callers wrap this in ASSERT_TRUE, because the checks that follow make sense only in the
    // awaited state. The state goes into the message as its integer value.
    bool StepUntilState(Minion* minion, State state, int maxFrames = 900) {
        return StepRunUntil([&] { return Jumper(minion).CurrentState() == state; }, maxFrames,
                            "jumper state " + std::to_string(int(state)));
    }
    // A jumper whose contacts reach no rule: these cases drive its reactions themselves.
    Minion* PlaceJumper(float behind, Lane lane = Lane::MIDDLE) {
        Minion* minion = Place(Minion::JUMPER_ID, behind, lane);
        minion->CollisionModule()->OnCollisionDetected.clear();
        return minion;
    }
    bool ChargeFace(Minion* minion) { return minion->FaceAnimation()->Animator()->getBool("Charge_Face"); }
};

TEST_F(JumperTest, WaitsShiversLeapsOntoTheCharacterRestsAndJumpsBack) {
    Minion* minion = PlaceJumper(6.0f);
    JumperMinionBehaviour& jumper = Jumper(minion);
    // Read before the first step, so that the idle speed and the leap's multiplied speed are both
    // compared with the untouched value.
    const float own = jumper.OriginalSpeed();
    EXPECT_EQ(jumper.CurrentState(), State::IDLING);
    // The wait outlasts 4.5 seconds, and the jumper keeps its own speed during it.
    StepRunSeconds(4.5f);
    EXPECT_EQ(jumper.CurrentState(), State::IDLING);
    EXPECT_FLOAT_EQ(minion->MinionSession()->Speed, own);

    ASSERT_TRUE(StepUntilState(minion, State::TELEGRAPHING));
    EXPECT_EQ(jumper.TelegraphTargets().Count(), 1u);
    EXPECT_TRUE(ChargeFace(minion));
    StepRunSeconds(0.05f);
    // The shiver moves the local position of the inner Position node, so it is read there and not
    // from the virtual position.
    const float shiver = minion->Position->localPosition().x;
    EXPECT_GT(shiver, 0.0f);
    EXPECT_LE(shiver, JumperMinionBehaviour::TELEGRAPH_SHIVER_MOTION_RANGE + 1e-4f);

    ASSERT_TRUE(StepUntilState(minion, State::ATTACKING));
    EXPECT_FALSE(ChargeFace(minion));
    // Gravity is off once the leap starts and is checked to be on again at rest, so the heights
    // sampled in the loop are those of the arc.
    EXPECT_FALSE(minion->GravityModule()->IsEnabled());
    EXPECT_FLOAT_EQ(minion->MinionSession()->Speed, own * JumperMinionBehaviour::ATTACK_SPEED_MULTIPLIER);
    // The start values lie outside the expected heights, so the first sample replaces them.
    // heightAtHalf stays 0 if no frame falls in the half-way window.
    float top = 0.0f;
    float lowest = 1e9f;
    float heightAtHalf = 0.0f;
    while (jumper.CurrentState() == State::ATTACKING) {
        StepRun(1);
        top = std::max(top, minion->VirtualPositionY());
        lowest = std::min(lowest, minion->VirtualPositionY());
        // The window takes fractions between 0.45 and 0.55. Several frames can fall inside and the
        // last one wins, hence the wider tolerance on this height than on the top.
        if (std::fabs(jumper.RelativeDistanceTravelled() - 0.5f) < 0.05f)
            heightAtHalf = minion->VirtualPositionY();
    }
    EXPECT_NEAR(top, JumperMinionBehaviour::JUMP_APEX_HEIGHT, 0.05f);
    EXPECT_NEAR(heightAtHalf, JumperMinionBehaviour::JUMP_APEX_HEIGHT, 0.1f) << "the top half-way";
    EXPECT_GE(lowest, 0.0f) << "never below the lane's ground";
    ASSERT_EQ(jumper.CurrentState(), State::WAITING);
    // The leap ends on a whole frame, which can carry the fraction past 1, so this is a lower
    // bound and not an equality.
    EXPECT_GE(jumper.RelativeDistanceTravelled(), 1.0f);
    EXPECT_TRUE(minion->GravityModule()->IsEnabled());

    ASSERT_TRUE(StepUntilState(minion, State::RESETTING));
    EXPECT_FLOAT_EQ(minion->MinionSession()->Speed, 0.0f);
    // Cleared so that the apex of the first leap can't satisfy the check on the jump back.
    top = 0.0f;
    while (jumper.CurrentState() == State::RESETTING) {
        StepRun(1);
        top = std::max(top, minion->VirtualPositionY());
    }
    EXPECT_NEAR(top, JumperMinionBehaviour::JUMP_APEX_HEIGHT, 0.1f) << "the jump back follows the same arc";
    EXPECT_EQ(jumper.CurrentState(), State::IDLING);
    // The jump back runs the same fraction down again, from about 1 at the landing to 0 or just
    // below it on the last frame.
    EXPECT_LE(jumper.RelativeDistanceTravelled(), 0.0f);
    EXPECT_TRUE(InPlay(minion));
}

// ---- Nothing to cover ----------------------------------------------------------------------

struct GapCase {
    const char* Name;
    float Ahead;  // of the character's virtual Z when the leap starts
};

// Runs one leap per gap, with the jumper level with the character or slightly ahead of it when the
// leap starts.
class JumperGapTest : public JumperTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(JumperGapTest, ALeapWithNoDistanceToCoverIsDoneAtOnce) {
    Minion* minion = PlaceJumper(6.0f);
    JumperMinionBehaviour& jumper = Jumper(minion);
    ASSERT_TRUE(StepUntilState(minion, State::TELEGRAPHING));
    // Level with the character as the next frame's update sees it.
    minion->MinionSession()->Speed = CharacterSpeed();
    // The leap takes its distance inside the step that leaves TELEGRAPHING, and that frame isn't
    // known beforehand, so the jumper is put back in place before each step. The character's move
    // for one frame is added in advance: with Ahead 0 the two are level after that move, with 0.5
    // the jumper is half a unit past it.
    while (jumper.CurrentState() == State::TELEGRAPHING) {
        minion->SetVirtualPositionZ(character().VirtualPositionZ() + CharacterSpeed() * FRAME +
                                    GetParam().Ahead);
        StepRun(1);
    }
    ASSERT_EQ(jumper.CurrentState(), State::ATTACKING);
    // The sign is dropped because a jumper ahead of the character has a distance pointing
    // backwards. The limits are 0.0001 for Zero and 0.5001 for Ahead.
    EXPECT_LE(std::fabs(jumper.DistanceToTravel()), GetParam().Ahead + 1e-4f);
    StepRun(1);
    EXPECT_EQ(jumper.CurrentState(), State::WAITING) << "the leap counts as done on its first update";
    // Compared exactly: the fraction has to be 1 itself and not a quotient, which a distance of
    // zero would turn into NaN or infinity.
    EXPECT_EQ(jumper.RelativeDistanceTravelled(), 1.0f);
    // A division by a zero distance would reach the position as a value that isn't finite.
    EXPECT_TRUE(std::isfinite(minion->VirtualPositionX()));
    EXPECT_TRUE(std::isfinite(minion->VirtualPositionY()));

    // The jump back covers only what that update's move put between them.
    ASSERT_TRUE(StepUntilState(minion, State::RESETTING));
    // Ten frames instead of the default 900, since next to nothing has to be covered on the way
    // back.
    ASSERT_TRUE(StepUntilState(minion, State::IDLING, 10));
    EXPECT_TRUE(std::isfinite(minion->VirtualPositionY()));
    EXPECT_GE(minion->VirtualPositionY(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Gaps, JumperGapTest,
                         ::testing::Values(GapCase{"Zero", 0.0f}, GapCase{"Ahead", 0.5f}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Before any leap there is no distance to jump back over: it lands and waits again.
TEST_F(JumperTest, HurtingTheCharacterBeforeAnyLeapLandsItBackAtOnce) {
    Minion* minion = PlaceJumper(1.0f);
    StepRun(1);
    minion->ReactToCharacterTakeHitFromMinion();
    // The minion's move state and the jumper's own state are separate: the first reads ATTACKING
    // while the second is already RESETTING.
    EXPECT_EQ(minion->MinionMoveState(), MinionMoveState::ATTACKING);
    EXPECT_EQ(Jumper(minion).CurrentState(), State::RESETTING);
    StepRun(1);
    EXPECT_EQ(Jumper(minion).CurrentState(), State::IDLING);
    EXPECT_FLOAT_EQ(minion->MinionSession()->Speed, Jumper(minion).OriginalSpeed());
}

// ---- Reactions -----------------------------------------------------------------------------

TEST_F(JumperTest, AStompKnocksItBackThenItJumpsBack) {
    Minion* minion = PlaceJumper(6.0f);
    // Enough hit points to outlive one stomp. The fatal case below leaves them as placed, and the
    // same stomp kills.
    minion->MinionSession()->SetCurrentHitPoints(10);
    // Resting on the character after a leap, with a distance to jump back over.
    ASSERT_TRUE(StepUntilState(minion, State::WAITING));
    minion->TakeHitFromCharacterStomp(&character());
    EXPECT_EQ(Jumper(minion).CurrentState(), State::TAKING_HIT);
    EXPECT_EQ(minion->FaceAnimation()->AfterHoldFaceTrigger(), "Normal_Face");
    StepRunSeconds(0.3f);
    EXPECT_FLOAT_EQ(minion->MinionSession()->Speed, 0.0f);
    EXPECT_EQ(Jumper(minion).CurrentState(), State::TAKING_HIT);
    // With the 0.3 seconds above this makes 0.9, so the knock-back ends somewhere between the two
    // marks and the jump back follows.
    StepRunSeconds(0.6f);
    EXPECT_EQ(Jumper(minion).CurrentState(), State::RESETTING);
    EXPECT_EQ(minion->MinionMoveState(), MinionMoveState::NORMAL);
}

TEST_F(JumperTest, AFatalStompShowsTheHurtFaceAndNeverJumpsBack) {
    Minion* minion = PlaceJumper(6.0f);
    StepRun(1);
    minion->TakeHitFromCharacterStomp(&character());
    ASSERT_TRUE(minion->IsMinionDead());
    EXPECT_EQ(Jumper(minion).CurrentState(), State::TAKING_HIT);
    // A run clock faster than engine time ends the knock-back before the slow-down.
    GameTimer::Instance()->SetDeltaTimeModifier(2.0f);
    StepRunSeconds(0.6f);
    ASSERT_TRUE(InPlay(minion));
    // A jumper that survives goes on to RESETTING after the knock-back; a dead one has to stay in
    // TAKING_HIT.
    EXPECT_EQ(Jumper(minion).CurrentState(), State::TAKING_HIT);
    EXPECT_TRUE(minion->IsMinionDead());
}

// ---- Daze ----------------------------------------------------------------------------------

struct DazeCase {
    const char* Name;
    State DazedIn;
    // Expected twice: as the stored follow-up state when the daze starts, and as the current state
    // when it ends.
    State After;
};

class JumperDazeTest : public JumperTest, public ::testing::WithParamInterface<DazeCase> {};

TEST_P(JumperDazeTest, SitsDazedAtTheCharactersSpeedOnceItCanThenResumes) {
    Minion* minion = PlaceJumper(6.0f);
    JumperMinionBehaviour& jumper = Jumper(minion);
    ASSERT_TRUE(StepUntilState(minion, GetParam().DazedIn));
    StartDaze();
    EXPECT_TRUE(jumper.IsDazed());
    EXPECT_EQ(jumper.PostDazedState(), GetParam().After);
    // A leap can't be broken off in the air, so DAZED comes only after the fraction reaches 1. The
    // other two cases are dazed within StartDaze, without a step.
    if (GetParam().DazedIn == State::ATTACKING) {
        EXPECT_EQ(jumper.CurrentState(), State::ATTACKING) << "the leap finishes first";
        ASSERT_TRUE(StepUntilState(minion, State::DAZED));
        EXPECT_GE(jumper.RelativeDistanceTravelled(), 1.0f);
    }
    EXPECT_EQ(jumper.CurrentState(), State::DAZED);
    if (GetParam().DazedIn == State::TELEGRAPHING) {
        // The telegraph had put up one target; the daze has to withdraw it, as no leap will
        // follow.
        EXPECT_EQ(jumper.TelegraphTargets().Count(), 0u);
    }
    EXPECT_FALSE(ChargeFace(minion));
    StepRunSeconds(1.0f);
    EXPECT_EQ(jumper.CurrentState(), State::DAZED);
    // At the character's speed the gap between them stays the same for as long as the daze lasts.
    EXPECT_FLOAT_EQ(minion->MinionSession()->Speed, CharacterSpeed());

    EndDaze();
    EXPECT_FALSE(jumper.IsDazed());
    // No step lies between, so EndDaze itself changes the state. An interrupted telegraph isn't
    // resumed but starts over from the wait.
    EXPECT_EQ(jumper.CurrentState(), GetParam().After);
}

INSTANTIATE_TEST_SUITE_P(States, JumperDazeTest,
                         ::testing::Values(DazeCase{"Idling", State::IDLING, State::IDLING},
                                           DazeCase{"Telegraphing", State::TELEGRAPHING, State::IDLING},
                                           DazeCase{"Leaping", State::ATTACKING, State::RESETTING}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(JumperTest, ADazeEndingMidLeapStartsTheJumpBackAtOnce) {
    Minion* minion = PlaceJumper(6.0f);
    ASSERT_TRUE(StepUntilState(minion, State::ATTACKING));
    StartDaze();
    // Two frames are too few to finish the leap, so the daze ends before the jumper ever reached
    // DAZED.
    StepRun(2);
    EndDaze();
    EXPECT_EQ(Jumper(minion).CurrentState(), State::RESETTING);
    EXPECT_FLOAT_EQ(minion->MinionSession()->Speed, 0.0f);
}

}  // namespace
}  // namespace kvo::zeph::test
