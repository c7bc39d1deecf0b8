// The walker on the run clock: its catch-up, pace, telegraph, charge and fall-back, the leftover
// time its timed states keep, its knock-back and its daze.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "actors/character_face_animation.hpp"
#include "actors/walker_minion_behaviour.hpp"
#include "effects/status_effect_particles.hpp"
#include "platform/render/particle_system.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/sessions/effect_session.hpp"
#include "run/timing/game_timer.hpp"
#include "tests/game/run/minion_run_test.hpp"

namespace kvo::zeph::test {
namespace {

using State = WalkerMinionBehaviour::WalkerState;

// Steps the walker frame by frame and reads its state, so a test waits for a state instead of
// counting the frames that lead to it.
class WalkerTest : public MinionRunTest {
protected:
    // The cast is unchecked, so the minion must have been placed with WALKER_ID.
    WalkerMinionBehaviour& Walker(Minion* minion) {
        return *static_cast<WalkerMinionBehaviour*>(minion->MinionBehaviour());
    }
    // Gives up after maxFrames and returns false. Callers wrap it in ASSERT_TRUE because the
    // checks that follow mean something only in the state asked for.
    bool StepUntilState(Minion* minion, State state, int maxFrames = 900) {
        return StepRunUntil([&] { return Walker(minion).CurrentState() == state; }, maxFrames,
                            "walker state " + std::to_string(int(state)));
    }
    // Positive while the minion trails the character, whose virtual Z is then the larger.
    float Behind(Minion* minion) { return character().VirtualPositionZ() - minion->VirtualPositionZ(); }
    // The character's travel in one frame: the range checks come before the minion's own move.
    float OneFrame() { return CharacterSpeed() * FRAME; }
};

// Goes through one full cycle in order: approach, idle, telegraph, charge, wait, fall back, idle
// again. Each wait starts from the state the last one reached, so the phases cannot be reordered.
TEST_F(WalkerTest, CatchesUpKeepsPaceTelegraphsChargesAndFallsBack) {
    Minion* minion = Place(Minion::WALKER_ID, 8.0f);
    WalkerMinionBehaviour& walker = Walker(minion);
    // Taken now because the session's speed changes with the state; the charge speed is checked
    // against this value further down.
    const float approach = walker.ApproachSpeed();
    ASSERT_GT(approach, CharacterSpeed()) << "the walker is the faster";
    EXPECT_EQ(walker.CurrentState(), State::APPROACHING);

    ASSERT_TRUE(StepUntilState(minion, State::IDLING));
    EXPECT_LE(Behind(minion), WalkerMinionBehaviour::IDLING_RANGE_TO_CHARACTER);
    // The lower bound shows that the walker slows as it crosses the range: coming from 8 behind,
    // it stops gaining within one unit of the limit.
    EXPECT_GT(Behind(minion), WalkerMinionBehaviour::IDLING_RANGE_TO_CHARACTER - 1.0f)
        << "no faster from there";
    EXPECT_FLOAT_EQ(minion->MinionSession()->Speed, CharacterSpeed());
    StepRunSeconds(2.0f);
    EXPECT_EQ(walker.CurrentState(), State::IDLING) << "four seconds at the character's pace";
    EXPECT_LE(Behind(minion), WalkerMinionBehaviour::IDLING_RANGE_TO_CHARACTER);

    ASSERT_TRUE(StepUntilState(minion, State::TELEGRAPHING));
    ASSERT_EQ(walker.TelegraphTargets().Count(), 1u);
    Effect* marker = walker.TelegraphTargets().Effects().front();
    EXPECT_EQ(marker->VirtualPositionX(), LaneOffset(Lane::MIDDLE));
    // It reaches the character's virtual Z after 2.85 × 0.65 s.
    StepRunSeconds(1.8525f - FRAME);
    // One frame short of 2.85 × 0.65 = 1.8525 s the marker need only be almost level, hence a
    // tolerance of 0.2 here against 1e-3 once it is held.
    EXPECT_NEAR(marker->VirtualPositionZ(), character().VirtualPositionZ(), 0.2f);
    StepRun(10);
    // Set back onto the character before its own move of the frame.
    EXPECT_NEAR(marker->VirtualPositionZ(), character().VirtualPositionZ() + OneFrame(), 1e-3f)
        << "held on the character";

    ASSERT_TRUE(StepUntilState(minion, State::ATTACKING));
    // The multiplier applies to the approach speed, not to the character's pace that the walker
    // kept while idling.
    EXPECT_FLOAT_EQ(minion->MinionSession()->Speed,
                    approach * WalkerMinionBehaviour::ATTACK_SPEED_MULTIPLIER);
    ASSERT_TRUE(StepUntilState(minion, State::WAITING));
    EXPECT_LE(Behind(minion), WalkerMinionBehaviour::ATTACK_RANGE_TO_CHARACTER);
    EXPECT_FLOAT_EQ(minion->MinionSession()->Speed, CharacterSpeed());

    ASSERT_TRUE(StepUntilState(minion, State::RESETTING));
    // Standing still is the whole fall-back: the character runs on and opens the gap until it is
    // back at the idling range.
    EXPECT_FLOAT_EQ(minion->MinionSession()->Speed, 0.0f);
    ASSERT_TRUE(StepUntilState(minion, State::IDLING));
    // Allows one frame of the character's travel below the range, plus 1e-3 for rounding.
    EXPECT_GE(Behind(minion), WalkerMinionBehaviour::IDLING_RANGE_TO_CHARACTER - OneFrame() - 1e-3f);
    EXPECT_TRUE(InPlay(minion));
}

TEST_F(WalkerTest, TimedStatesKeepTheLeftoverTime) {
    Minion* minion = Place(Minion::WALKER_ID, 3.0f);
    WalkerMinionBehaviour& walker = Walker(minion);
    ASSERT_TRUE(StepUntilState(minion, State::WAITING));
    float before = walker.ElapsedTime();
    while (walker.CurrentState() == State::WAITING) {
        // Read ahead of each step, so after the loop it holds the last time seen while still
        // WAITING.
        before = walker.ElapsedTime();
        StepRun(1);
    }
    ASSERT_EQ(walker.CurrentState(), State::RESETTING);
    // Crossing the threshold subtracts it instead of zeroing the clock. With a threshold of 1.00
    // and frames of 0.02, for example, a clock at 0.99 goes to 1.01 and hands 0.01 to the next
    // state.
    const float leftover = before + FRAME - WalkerMinionBehaviour::BEGIN_RESET_THRESHOLD;
    EXPECT_NEAR(walker.ElapsedTime(), leftover, 1e-4f);
    ASSERT_TRUE(StepUntilState(minion, State::IDLING));
    EXPECT_NEAR(walker.ElapsedTime(), leftover, 1e-4f) << "the fall-back is not timed and keeps it";
}

TEST_F(WalkerTest, HurtingTheCharacterSwipesWithoutLeavingItsState) {
    Minion* minion = Place(Minion::WALKER_ID, 3.0f);
    ASSERT_TRUE(StepUntilState(minion, State::IDLING));
    // Calls the reaction directly, without needing a collision. The swipe shows in the move state,
    // which is kept apart from the walker's own state.
    minion->ReactToCharacterTakeHitFromMinion();
    EXPECT_EQ(minion->MinionMoveState(), MinionMoveState::ATTACKING);
    EXPECT_EQ(Walker(minion).CurrentState(), State::IDLING);
}

// A marker is held with its session: once its pool hands it out as another effect, the walker
// neither moves nor culls it.
TEST_F(WalkerTest, AMarkerHandedOutAgainByItsPoolIsLeftAlone) {
    Minion* minion = Place(Minion::WALKER_ID, 3.0f);
    ASSERT_TRUE(StepUntilState(minion, State::TELEGRAPHING));
    ASSERT_EQ(Walker(minion).TelegraphTargets().Count(), 1u);
    Effect* marker = Walker(minion).TelegraphTargets().Effects().front();
    pools().ReturnEffect(marker);
    Effect* other = pools().GetEffect(std::make_shared<EffectSession>(
        game().Definition->GetEffectDefinitionByID(BaseMinionBehaviour::POOF_EFFECT_ID)));
    // A precondition: with a different actor the checks below would pass without testing anything.
    ASSERT_EQ(other, marker) << "the pool hands out the actor last given back";
    // Five ahead is clear of the character. A marker set back would land close to it, while an
    // untouched one keeps more than the 4 checked below after a single frame of running.
    other->SetVirtualPosition(0.0f, 0.0f, character().VirtualPositionZ() + 5.0f);

    StepRun(1);
    EXPECT_GT(other->VirtualPositionZ(), character().VirtualPositionZ() + 4.0f)
        << "not set back onto the character";
    EXPECT_EQ(Walker(minion).TelegraphTargets().Count(), 0u);
    // A daze drops the walker's markers, the other moment at which it could touch the reused
    // effect.
    StartDaze();
    EXPECT_FALSE(other->HasBeenFlaggedForCulling());
}

// ---- Knock-back ----------------------------------------------------------------------------

struct KnockCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* Name;
    // Takes the fixture as well as the minion, because the character or weapon comes from the
    // running test and does not exist yet when the cases are built.
    std::function<void(MinionRunTest&, Minion&)> Hit;
};

class WalkerKnockBackTest : public WalkerTest, public ::testing::WithParamInterface<KnockCase> {};

TEST_P(WalkerKnockBackTest, StopsThenReturnsToItsOwnSpeedAndReleasesItsFollowers) {
    Minion* minion = Place(Minion::WALKER_ID, 8.0f);
    Minion* follower = Place(Minion::JUMPER_ID, 9.0f);
    // The link has two ends, the follower's pointer and the walker's list, and both are set by
    // hand here.
    follower->SetMatchSpeedToMinion(minion);
    minion->MinionsMatchingMySpeed().push_back(follower);
    // Enough points to outlive the hit; a fatal one would leave the walker dead instead of
    // returning it to its speed.
    minion->MinionSession()->SetCurrentHitPoints(10);
    StepRun(1);

    GetParam().Hit(*this, *minion);
    EXPECT_EQ(minion->MinionMoveState(), MinionMoveState::BEING_HIT);
    // At 0.3 s the walker has stopped but is still being hit; at 0.3 + 0.6 = 0.9 s the knock-back
    // must be over.
    StepRunSeconds(0.3f);
    EXPECT_FLOAT_EQ(minion->MinionSession()->Speed, 0.0f);
    EXPECT_EQ(minion->MinionMoveState(), MinionMoveState::BEING_HIT);
    StepRunSeconds(0.6f);
    EXPECT_FLOAT_EQ(minion->MinionSession()->Speed, Walker(minion).OriginalSpeed());
    EXPECT_EQ(minion->MinionMoveState(), MinionMoveState::NORMAL);
    EXPECT_EQ(follower->MatchSpeedToMinion(), nullptr);
}

// The closing lambda puts Name in place of the case's index, so the first case ends in /Stomp
// instead of /0.
INSTANTIATE_TEST_SUITE_P(
    Hits, WalkerKnockBackTest,
    ::testing::Values(
        KnockCase{"Stomp", [](MinionRunTest& t, Minion& m) { m.TakeHitFromCharacterStomp(&t.Hero()); }},
        KnockCase{"Jump", [](MinionRunTest& t, Minion& m) { m.TakeHitFromCharacterJump(&t.Hero()); }},
        KnockCase{"Weapon",
                  [](MinionRunTest& t, Minion& m) { m.TakeHitFromCharacterWeapon(t.TakeWeapon()); }}),
    [](const auto& info) { return std::string(info.param.Name); });

struct HurtCase {
    const char* Name;
    std::function<void(MinionRunTest&, Minion&)> Hit;
};

class WalkerHurtTest : public WalkerTest, public ::testing::WithParamInterface<HurtCase> {};

TEST_P(WalkerHurtTest, AHazardHurtsItWithoutAKnockBack) {
    Minion* minion = Place(Minion::WALKER_ID, 8.0f);
    minion->MinionSession()->SetCurrentHitPoints(10);
    StepRun(1);
    // Compared again 0.3 s after the hit, the point at which the knock-back test finds the speed
    // at zero.
    const float speed = minion->MinionSession()->Speed;
    GetParam().Hit(*this, *minion);
    EXPECT_LT(minion->MinionSession()->CurrentHitPoints(), 10);
    EXPECT_EQ(minion->FaceAnimation()->AfterHoldFaceTrigger(), "Normal_Face") << "the hurt face is held";
    StepRunSeconds(0.3f);
    EXPECT_FLOAT_EQ(minion->MinionSession()->Speed, speed);
}

INSTANTIATE_TEST_SUITE_P(
    Hazards, WalkerHurtTest,
    ::testing::Values(
        HurtCase{"Danger", [](MinionRunTest& t, Minion& m) { m.TakeHitFromDanger(t.TakeDanger()); }},
        HurtCase{"Obstacle", [](MinionRunTest& t, Minion& m) { m.TakeHitFromObstacle(t.TakeObstacle()); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// A run clock faster than engine time (a normal modifier above 1 in the content) ends the
// knock-back before the engine-time slow-down: the walker stays dead.
TEST_F(WalkerTest, AKnockBackEndingAfterAFatalHitLeavesItDead) {
    Minion* minion = Place(Minion::WALKER_ID, 8.0f);
    StepRun(1);
    // The hit points are left as placed, unlike in the knock-back tests, so this one stomp kills.
    minion->TakeHitFromCharacterStomp(&character());
    ASSERT_TRUE(minion->IsMinionDead());
    // Doubles the run clock while the slow-down stays on engine time: a knock-back of 0.4 s, say,
    // would be over after 0.2 s of engine time.
    GameTimer::Instance()->SetDeltaTimeModifier(2.0f);
    StepRunSeconds(0.6f);
    ASSERT_TRUE(InPlay(minion)) << "the slow-down still runs";
    EXPECT_TRUE(minion->IsMinionDead());
    EXPECT_EQ(Walker(minion).CurrentState(), State::DEAD);
}

// ---- Daze ----------------------------------------------------------------------------------

struct DazeCase {
    const char* Name;
    // The starting gap: at 8 the walker is still APPROACHING, while from 3 it goes on to IDLING
    // and TELEGRAPHING.
    float Behind;
    State DazedIn;
    // Where the walker goes once the daze ends. An interrupted idle or telegraph is not picked up
    // again but falls back through RESETTING.
    State After;
};

class WalkerDazeTest : public WalkerTest, public ::testing::WithParamInterface<DazeCase> {};

TEST_P(WalkerDazeTest, SitsAtTheCharactersSpeedThenResumes) {
    Minion* minion = Place(Minion::WALKER_ID, GetParam().Behind);
    WalkerMinionBehaviour& walker = Walker(minion);
    ASSERT_TRUE(StepUntilState(minion, GetParam().DazedIn));
    // Read before the daze overwrites the session's speed; only the approaching case compares with
    // it.
    const float undazed = minion->MinionSession()->Speed;

    StartDaze();
    EXPECT_EQ(walker.CurrentState(), State::DAZED);
    EXPECT_EQ(walker.PostDazedState(), GetParam().After);
    // Matters most in the Telegraphing case, where a marker was out when the daze began.
    EXPECT_EQ(walker.TelegraphTargets().Count(), 0u);
    EXPECT_TRUE(
        minion->StatusEffectParticles()->object().get<platform::render::ParticleSystem>()->isPlaying());
    StepRunSeconds(1.0f);
    EXPECT_EQ(walker.CurrentState(), State::DAZED);
    EXPECT_FLOAT_EQ(minion->MinionSession()->Speed, CharacterSpeed());

    EndDaze();
    EXPECT_EQ(walker.CurrentState(), GetParam().After);
    EXPECT_FALSE(
        minion->StatusEffectParticles()->object().get<platform::render::ParticleSystem>()->isPlaying());
    if (GetParam().After == State::APPROACHING) {
        EXPECT_FLOAT_EQ(minion->MinionSession()->Speed, undazed);
    }
    if (GetParam().After == State::RESETTING) {
        EXPECT_FLOAT_EQ(minion->MinionSession()->Speed, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, WalkerDazeTest,
    ::testing::Values(DazeCase{"Approaching", 8.0f, State::APPROACHING, State::APPROACHING},
                      DazeCase{"Idling", 3.0f, State::IDLING, State::RESETTING},
                      DazeCase{"Telegraphing", 3.0f, State::TELEGRAPHING, State::RESETTING}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WalkerTest, ADeadWalkerIsNotDazedAndDoesNotTelegraph) {
    Minion* minion = Place(Minion::WALKER_ID, 3.0f);
    ASSERT_TRUE(StepUntilState(minion, State::IDLING));
    // The hit is taken with a null projectile and kills at the hit points the walker was placed
    // with. The daze that follows must not replace DEAD with DAZED.
    minion->TakeHitFromProjectile(nullptr);
    StartDaze();
    StepRunSeconds(0.5f);
    EXPECT_EQ(Walker(minion).CurrentState(), State::DEAD);
    EXPECT_EQ(Walker(minion).TelegraphTargets().Count(), 0u);
}

}  // namespace
}  // namespace kvo::zeph::test
