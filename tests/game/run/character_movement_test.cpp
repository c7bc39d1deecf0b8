/*
 * Drives the running character through jumps, stomps and lane changes and checks the resulting
 * gravity, lane and tween state. The fixture starts a run before each test; a test then calls the
 * character directly, advances frames and reads the state back through the gravity and lane
 * handles. Order matters throughout: a stomp needs a jump and a few frames first, and values read
 * for comparison must be taken before the call that should leave them alone.
 */
#include <cmath>

#include "actors/effect.hpp"
#include "tests/game/run/character_run_test.hpp"

namespace kvo::zeph::test {
namespace {

using CharacterMovementTest = CharacterRunTest;

TEST_F(CharacterMovementTest, JumpTuningComesFromTheContent) {
    // Gravity −8h/t² with h 2.5 and t 0.8: −31.25, a jump of 12.5, a stomp of −250.
    EXPECT_FLOAT_EQ(character().InitialJumpAcceleration(), -31.25f);
    // The take-off velocity is gravity times half the air time: 31.25 × 0.4 = 12.5.
    EXPECT_FLOAT_EQ(character().InitialJumpVelocity(), 12.5f);
    character().Jump();
    EXPECT_FLOAT_EQ(gravity().VelocityY(), 12.5f);
    EXPECT_EQ(character().JumpCount(), 1);
    // A few frames in the air are needed first, because a stomp is refused on the ground.
    StepRun(3);
    character().Stomp();
    EXPECT_TRUE(character().IsStomping());
    // Eight times the jump gravity: −31.25 × 8 = −250.
    EXPECT_FLOAT_EQ(gravity().AccelerationY(), -250.0f);
}

// A press after the double jump is dropped while rising but remembered while falling. The
// remembered press becomes a fresh jump on landing.
TEST_F(CharacterMovementTest, ThirdPressWhileRisingIsRefusedThenBufferedAfterTheApex) {
    character().Jump();
    StepRun(2);
    character().Jump();
    EXPECT_EQ(character().JumpCount(), 2);
    StepRun(2);
    const float rising = gravity().VelocityY();
    // Without upward speed here, the press below would test the falling case instead.
    ASSERT_GT(rising, 0.0f);
    character().Jump();  // already double jumped
    EXPECT_FALSE(character().ShouldJumpWhenGrounded());
    EXPECT_EQ(character().JumpCount(), 2);

    ASSERT_TRUE(stepUntil([this] { return gravity().VelocityY() < 0.0f; }, 120, "past the apex"));
    // The character must still be clearly above the ground, so that the press has to be stored
    // rather than treated as one made at the ground.
    ASSERT_GT(character().VirtualPositionY(), GravityModule::SOFT_GROUNDED_THRESHOLD);
    character().Jump();
    EXPECT_TRUE(character().ShouldJumpWhenGrounded());
    const float falling = gravity().VelocityY();
    character().Jump();  // refused: already double jumped
    EXPECT_FLOAT_EQ(gravity().VelocityY(), falling);

    ASSERT_TRUE(StepUntilLanded());
    EXPECT_FALSE(character().ShouldJumpWhenGrounded());
    // The buffered press has already fired when the landing is reported, so the count is 1 and not
    // 0. The exact velocity check below also depends on no further frame running in between, as
    // gravity would reduce it.
    EXPECT_EQ(character().JumpCount(), 1);
    EXPECT_FLOAT_EQ(gravity().VelocityY(), character().InitialJumpVelocity());
}

TEST_F(CharacterMovementTest, JumpDuringAStompIsBufferedOnce) {
    character().Jump();
    StepRun(3);
    character().Stomp();
    character().Jump();
    EXPECT_TRUE(character().ShouldJumpWhenGrounded());
    // The press is stored and not spent as the double jump, so the count stays at 1.
    EXPECT_EQ(character().JumpCount(), 1);
    character().Jump();  // will already jump when grounded
    EXPECT_EQ(character().JumpCount(), 1);
}

TEST_F(CharacterMovementTest, StompIsRefusedOnTheGroundAndWhileDying) {
    character().Stomp();
    EXPECT_FALSE(character().IsStomping());
    character().Jump();
    StepRun(3);
    character().DeathByObstacle();
    // Taken after the death, so the comparison shows what the refused stomp did and not what the
    // death itself changed.
    const float acceleration = gravity().AccelerationY();
    character().Stomp();
    EXPECT_FALSE(character().IsStomping());
    EXPECT_FLOAT_EQ(gravity().AccelerationY(), acceleration);
    const float velocity = gravity().VelocityY();
    character().Jump();
    EXPECT_FLOAT_EQ(gravity().VelocityY(), velocity);
    const Lane before = lane();
    character().ChangeLane(LaneChange::LEFT);
    EXPECT_EQ(lane(), before);
}

// Landing from a stomp sets the stomp tracker instead of the fall tracker, and jump gravity comes
// back at once.
TEST_F(CharacterMovementTest, StompLandingRestoresGravitySpawnsTheGroundHitAndClearsTrackersLater) {
    character().Jump();
    StepRun(3);
    character().Stomp();
    ASSERT_TRUE(StepUntilLanded());
    EXPECT_FALSE(character().IsStomping());
    EXPECT_TRUE(character().WasRecentlyStomping());
    EXPECT_FALSE(character().WasRecentlyFalling());
    EXPECT_FLOAT_EQ(gravity().AccelerationY(), character().InitialJumpAcceleration());
    bool groundHit = false;
    for (AbstractActor* actor : world().GetActorsOfType(ActorType::EFFECT))
        groundHit |= static_cast<Effect*>(actor)->CurrentEffectID() == Character::GROUND_HIT_EFFECT_ID;
    EXPECT_TRUE(groundHit);

    // Brackets the tracker's lifetime: still set 0.2 s after landing, cleared by 0.3 s.
    stepSeconds(0.2);
    EXPECT_TRUE(character().WasRecentlyStomping());
    stepSeconds(0.1);
    EXPECT_FALSE(character().WasRecentlyStomping());
}

TEST_F(CharacterMovementTest, PlainLandingMarksAFall) {
    character().Jump();
    StepRun(3);
    ASSERT_TRUE(StepUntilLanded());
    EXPECT_TRUE(character().WasRecentlyFalling());
    EXPECT_EQ(character().JumpCount(), 0);
    stepSeconds(0.3);
    EXPECT_FALSE(character().WasRecentlyFalling());
}

struct LaneCase {
    const char* name;
    Lane start;
    LaneChange direction;
    Lane expected;
};

class LaneChangeTest : public CharacterRunTest, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(LaneChangeTest, MovesToTheTargetLaneOffset) {
    const LaneCase& c = GetParam();
    // Lane and position are set separately, so both must agree before the change starts from this
    // lane.
    character().LaneModule()->SetCurrentLane(c.start);
    character().SetVirtualPositionX(LaneOffset(c.start));
    int changes = 0;
    character().OnCharacterLaneChange.add([&changes] { ++changes; });

    character().ChangeLane(c.direction);
    EXPECT_EQ(lane(), c.expected);
    // A change off the edge keeps the lane and must not raise the event: LEFT from Lane::LEFT
    // expects 0 changes.
    EXPECT_EQ(changes, c.expected != c.start ? 1 : 0);
    // The extra 0.05 s lets the tween finish before the position is compared.
    stepSeconds(setup().CharacterChangeLaneSpeed + 0.05);
    EXPECT_NEAR(character().VirtualPositionX(), LaneOffset(c.expected), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Lanes, LaneChangeTest,
    ::testing::Values(LaneCase{"MiddleLeft", Lane::MIDDLE, LaneChange::LEFT, Lane::LEFT},
                      LaneCase{"MiddleRight", Lane::MIDDLE, LaneChange::RIGHT, Lane::RIGHT},
                      LaneCase{"LeftRight", Lane::LEFT, LaneChange::RIGHT, Lane::MIDDLE},
                      LaneCase{"RightLeft", Lane::RIGHT, LaneChange::LEFT, Lane::MIDDLE},
                      LaneCase{"LeftOutOfBounds", Lane::LEFT, LaneChange::LEFT, Lane::LEFT},
                      LaneCase{"RightOutOfBounds", Lane::RIGHT, LaneChange::RIGHT, Lane::RIGHT}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterMovementTest, ReversingHalfWayTakesHalfTheTimeAndNeverUnderTheMinimum) {
    character().ChangeLane(LaneChange::LEFT);
    const float full = setup().CharacterChangeLaneSpeed;
    stepSeconds(full * 0.5);
    character().ChangeLane(LaneChange::RIGHT);
    const float reverse = character().ChangeLaneTweener().duration();
    // The share comes from the position actually reached, not from the elapsed half, so the
    // expectation holds for whatever easing the tween uses. At 40% of the lane distance the way
    // back would take 0.4 of the full time, unless the minimum is longer.
    const float share = std::fabs(character().VirtualPositionX()) / LaneDistance(Lane::LEFT);
    EXPECT_NEAR(reverse, std::max(full * share, Character::MIN_LANE_CHANGE_DURATION), 1e-4f);
    EXPECT_LT(reverse, full);

    // Lets the first reversal finish, so the next pair starts from the middle lane at rest.
    stepSeconds(full);
    character().ChangeLane(LaneChange::LEFT);
    // No frame ran in between, so the distance to cover is zero and the minimum duration takes
    // over.
    character().ChangeLane(LaneChange::RIGHT);  // back before it moved
    EXPECT_FLOAT_EQ(character().ChangeLaneTweener().duration(), Character::MIN_LANE_CHANGE_DURATION);
}

TEST_F(CharacterMovementTest, LaneChangeRegistersItsTweenWithTheRunClock) {
    const size_t before = DeltaTimeManager::Instance()->TweenerCount();
    character().ChangeLane(LaneChange::RIGHT);
    // Checked without a step: the tween must be registered inside the ChangeLane call itself.
    EXPECT_EQ(DeltaTimeManager::Instance()->TweenerCount(), before + 1);
}

TEST_F(CharacterMovementTest, StopMovingEventHaltsTheCharacter) {
    FireBodyEvent("OnStopMoving");
    const float z = character().VirtualPositionZ();
    StepRun(5);
    EXPECT_FLOAT_EQ(character().VirtualPositionZ(), z);
}

TEST_F(CharacterMovementTest, AtTheCappedFrameOneAdvanceAFrameKeepsTheRemainderBounded) {
    int triggers = 0;
    character().OnTriggerNextSegment.add([&triggers] { ++triggers; });
    // A third of a second per frame makes the character cover a long distance in one step, which
    // is what could pile up unspent distance.
    setFrameDelta(1.0 / 3.0);
    for (int i = 0; i < 30; ++i) {
        const int before = triggers;
        StepRun(1);
        EXPECT_LE(triggers - before, 1);
        // With at most one advance per frame, distance beyond one part is carried over; the bound
        // of two part lengths shows that it does not grow frame after frame.
        EXPECT_LT(character().VirtualZAccum(), 2.0f * setup().SplineVirtualZLengthPerPart);
    }
    // Guards against a pass in which no segment was ever advanced.
    EXPECT_GT(triggers, 0);
}

}  // namespace
}  // namespace kvo::zeph::test
