// The flyer on the run clock: its idle, telegraph and volley with the time carried over, its
// shots with real projectiles, its marker, its daze, its hit reactions and its death.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "actors/flyer_minion_behaviour.hpp"
#include "actors/flyer_projectile_controller.hpp"
#include "platform/math/rotation.hpp"
#include "run/input/input_manager.hpp"
#include "run/sessions/effect_session.hpp"
#include "tests/game/run/projectile_run_test.hpp"

namespace kvo::zeph::test {
namespace {

using State = FlyerMinionBehaviour::FlyerState;
using F = FlyerMinionBehaviour;

// Records each audio cue and each projectile added to the world, so that tests can count what the
// flyer did without asking it. The members above the protected section are public because the
// lambdas in the DazeCase table are not members of the fixture and still have to reach them.
class FlyerTest : public ProjectileRunTest {
public:
    using ProjectileRunTest::Thrown;
    Minion* flyer = nullptr;

    // Looks the behaviour up through the flyer pointer on every call, so a test that replaces the
    // flyer gets the new one's behaviour. The cast is unchecked: flyer must point to a minion that
    // has a flyer behaviour.
    FlyerMinionBehaviour& Flyer() { return *static_cast<FlyerMinionBehaviour*>(flyer->MinionBehaviour()); }
    // Stops at the first frame that shows the state. The default budget has to outlast a whole
    // idle spell, because tests call this on a freshly placed flyer and wait for its telegraph.
    bool StepUntilState(State state, int maxFrames = 900) {
        return StepRunUntil([&] { return Flyer().CurrentState() == state; }, maxFrames,
                            "flyer state " + std::to_string(int(state)));
    }

protected:
    void SetUp() override {
        ProjectileRunTest::SetUp();
        app().OnAudioCuePlayed.add([this](const std::string& cue, AudioGroup) { cues.push_back(cue); });
        // Both handlers are in place before the flyer is, so nothing it does from its first frame
        // on is missed. The list holds plain pointers and does not keep the projectiles in play.
        world().OnActorAdded.add([this](AbstractActor* actor) {
            if (actor->Type() == ActorType::PROJECTILE) shots.push_back(static_cast<Projectile*>(actor));
        });
        flyer = PlaceFlyer(10.0f);
    }

    size_t Played(const std::string& cue) const { return size_t(std::count(cues.begin(), cues.end(), cue)); }
    size_t Markers() { return Flyer().TelegraphTargets().Count(); }

    std::vector<std::string> cues;
    std::vector<Projectile*> shots;
};

TEST_F(FlyerTest, HoversAtJumpHeightWithoutFallingAndIdlesSixToEightSeconds) {
    EXPECT_EQ(Flyer().CurrentState(), State::IDLING);
    EXPECT_GE(Flyer().ActiveTimeThreshold(), F::GENERATE_TELEGRAPH_THRESHOLD_LOWER_BOUND);
    EXPECT_LE(Flyer().ActiveTimeThreshold(), F::GENERATE_TELEGRAPH_THRESHOLD_UPPER_BOUND);
    // The hover height lives in the virtual position and has to stay constant, while the bobbing
    // moves only the local position of the Position node. That is why the same height is expected
    // again after 0.45 seconds and the bob is read elsewhere.
    EXPECT_FLOAT_EQ(flyer->VirtualPositionY(),
                    setup().CharacterJumpHeight - F::VERTICAL_BOBBING_INITIAL_VERTICAL_OFFSET);
    EXPECT_FALSE(flyer->GravityModule()->IsEnabled());
    StepRunSeconds(0.45f);
    EXPECT_FLOAT_EQ(flyer->VirtualPositionY(),
                    setup().CharacterJumpHeight - F::VERTICAL_BOBBING_INITIAL_VERTICAL_OFFSET);
    const float bob = flyer->Position->localPosition().y;
    EXPECT_GT(bob, 0.0f);
    EXPECT_LE(bob, F::VERTICAL_BOBBING_MOTION_RANGE + 1e-4f);
}

TEST_F(FlyerTest, TelegraphsThenFiresExactlyThreeShotsAndIdlesAgainKeepingTheLeftoverTime) {
    // Has to be read now, because the change to TELEGRAPHING replaces the threshold with that of
    // the next state.
    const float idle = Flyer().ActiveTimeThreshold();
    float before = 0.0f;
    while (Flyer().CurrentState() == State::IDLING) {
        // Keeps the clock as it stood before the frame that crosses the threshold. With an idle of
        // 7.00, a clock at 6.99 and a frame of 0.02, the telegraph must begin at 0.01 and not at
        // zero.
        before = Flyer().ElapsedTime();
        StepRun(1);
    }
    ASSERT_EQ(Flyer().CurrentState(), State::TELEGRAPHING);
    EXPECT_NEAR(Flyer().ElapsedTime(), before + FRAME - idle, 1e-4f);
    EXPECT_FLOAT_EQ(Flyer().ActiveTimeThreshold(), F::GENERATE_PROJECTILE_THRESHOLD);
    EXPECT_EQ(Markers(), 1u);
    EXPECT_EQ(Played(F::WIND_UP_SFX), 1u);
    EXPECT_TRUE(shots.empty());

    // Shot times in frames since the telegraph began.
    std::vector<int> shotFrames;
    int frame = 0;
    size_t seen = 0;
    ASSERT_TRUE(StepRunUntil(
        [&] {
            ++frame;
            // New shots are noted before the state is tested, so a last shot fired in the same
            // frame as the return to IDLING still gets its frame number. Several shots in one
            // frame would each be given that same number.
            for (; seen < shots.size(); ++seen) shotFrames.push_back(frame);
            return Flyer().CurrentState() == State::IDLING;
        },
        300, "volley over"));
    ASSERT_EQ(shotFrames.size(), size_t(F::PROJECTILES_PER_ATTACK));
    EXPECT_NEAR(shotFrames[0] * FRAME, F::GENERATE_PROJECTILE_THRESHOLD, 2 * FRAME);
    for (size_t i = 1; i < shotFrames.size(); ++i) {
        const float gap = float(shotFrames[i] - shotFrames[i - 1]) * FRAME;
        // Shots can only appear on whole frames, so a measured gap may differ from the drawn
        // interval by up to one frame either way.
        EXPECT_GE(gap, F::GENERATE_PROJECTILE_MIN_INTERVAL - FRAME);
        EXPECT_LE(gap, F::GENERATE_PROJECTILE_MAX_INTERVAL + FRAME);
    }
    EXPECT_EQ(Played(F::ATTACK_SFX), 3u);
    // The count is back at zero once the volley ends, otherwise the next attack would start with
    // its shots already used up.
    EXPECT_EQ(Flyer().ProjectilesGenerated(), 0);
    EXPECT_GE(Flyer().ActiveTimeThreshold(), F::GENERATE_TELEGRAPH_THRESHOLD_LOWER_BOUND);
    StepRunSeconds(1.0f);
    EXPECT_EQ(shots.size(), 3u) << "no fourth shot";
}

TEST_F(FlyerTest, ItsShotsLandNearItsLaneAboutAsFarAsTheCharacterWas) {
    // The flyer from SetUp goes before it can fire, so the three shots counted below all belong to
    // the one placed in the right lane.
    flyer->Cull();
    StepRun(1);
    flyer = PlaceFlyer(12.0f, Lane::RIGHT);
    ASSERT_TRUE(StepUntilState(State::ATTACKING));
    // Signed distance from flyer to character when the attack begins. The landings are measured
    // from the flyer in the same direction, which makes the two comparable although everything
    // keeps moving.
    const float launch = character().VirtualPositionZ() - flyer->VirtualPositionZ();
    ASSERT_TRUE(StepUntilState(State::IDLING, 60));
    ASSERT_EQ(shots.size(), 3u);
    struct Landing {
        float x, covered;
    };
    std::vector<Landing> landings;
    for (Projectile* shot : shots) {
        EXPECT_EQ(shot->LaneModule()->CurrentLane(), Lane::RIGHT);
        // Takes the position at the moment the shot asks to be culled, which is where it landed.
        // The handlers are added only after the volley, so all three shots must still be flying
        // then; one that had already landed would never be counted and the wait would run out.
        shot->OnShouldBeCulled.add([&, shot](AbstractActor*) {
            landings.push_back(
                {shot->VirtualPositionX(), shot->VirtualPositionZ() - flyer->VirtualPositionZ()});
        });
    }
    ASSERT_TRUE(StepRunUntil([&] { return landings.size() == 3; }, 120, "shots landed"));
    for (const Landing& landing : landings) {
        EXPECT_NEAR(landing.x, LaneOffset(Lane::RIGHT),
                    FlyerProjectileController::MIN_MAX_HIT_OFFSET_DELTA + 1e-4f);
        // Covered at least the drawn distance, overshooting by at most one frame's relative move.
        EXPECT_GE(landing.covered, launch - FlyerProjectileController::MIN_MAX_HIT_OFFSET_DELTA - 1e-3f);
        EXPECT_LE(landing.covered, launch + FlyerProjectileController::MIN_MAX_HIT_OFFSET_DELTA + 1.0f);
    }
}

TEST_F(FlyerTest, ItsMarkerReachesTheCharacterWhenItStartsBlinkingAndThenStaysUnderIt) {
    ASSERT_TRUE(StepUntilState(State::TELEGRAPHING));
    Effect* marker = Flyer().TelegraphTargets().Effects().front();
    EXPECT_FLOAT_EQ(marker->VirtualPositionY(), 0.0f);
    EXPECT_FLOAT_EQ(marker->VirtualPositionX(), LaneOffset(Lane::MIDDLE));
    // Stops one frame short of the blinking, when the marker has nearly closed in on the
    // character; hence the tolerance of 0.2 where the later check allows only one frame of travel.
    StepRunSeconds(F::TELEGRAPH_TARGET_DURATION * F::RELATIVE_TELEGRAPH_BLINKING_THRESHOLD - FRAME);
    EXPECT_NEAR(marker->VirtualPositionZ(), character().VirtualPositionZ(), 0.2f);
    // Moving the flyer sideways separates the two things the marker follows: its x comes from the
    // flyer's lane, its z from the character.
    flyer->LaneModule()->SetCurrentLane(Lane::LEFT);
    StepRun(10);
    EXPECT_NEAR(marker->VirtualPositionZ(), character().VirtualPositionZ(), CharacterSpeed() * FRAME + 1e-3f);
    EXPECT_FLOAT_EQ(marker->VirtualPositionX(), LaneOffset(Lane::LEFT)) << "following the flyer's lane";
    EXPECT_FLOAT_EQ(marker->Session()->Speed, CharacterSpeed());
}

TEST_F(FlyerTest, ThePauseHoldsItsStateClock) {
    ASSERT_TRUE(StepUntilState(State::TELEGRAPHING));
    const float elapsed = Flyer().ElapsedTime();
    InputManager::Instance()->DispatchGamePaused();
    StepRunSeconds(3.0f);
    EXPECT_EQ(Flyer().CurrentState(), State::TELEGRAPHING);
    EXPECT_FLOAT_EQ(Flyer().ElapsedTime(), elapsed);
    EXPECT_TRUE(shots.empty());
    InputManager::Instance()->DispatchGameResumed();
    // The budget is the time left on the held clock plus three frames. With 1.2 seconds left and
    // frames of 0.02 that is 63 frames, so a resume that lagged noticeably would fail.
    ASSERT_TRUE(
        StepUntilState(State::ATTACKING, int((F::GENERATE_PROJECTILE_THRESHOLD - elapsed) / FRAME) + 3));
}

// The pool takes a marker back and hands it out as another effect without the flyer hearing
// of it: the flyer leaves it alone.
TEST_F(FlyerTest, AMarkerHandedOutAgainIsNotTheFlyersToMoveOrCull) {
    ASSERT_TRUE(StepUntilState(State::TELEGRAPHING));
    Effect* marker = Flyer().TelegraphTargets().Effects().front();
    // Resetting and initialising the same object keeps its address, so the old pointer now names
    // somebody else's effect. The flyer's count must drop to zero all the same, which a comparison
    // of pointers alone could not bring about.
    marker->ResetToPool();
    marker->InitFromPool(
        std::make_shared<EffectSession>(game().Definition->GetEffectDefinitionByID("effect_poof")));
    marker->SetVirtualPosition(0.0f, 0.0f, character().VirtualPositionZ() + 5.0f);
    EXPECT_EQ(Markers(), 0u);
    // A daze makes the flyer drop the markers it still holds, so this is the moment when a stale
    // one would be culled by mistake.
    StartDaze();
    ASSERT_EQ(Flyer().CurrentState(), State::DAZED);
    EXPECT_FALSE(marker->HasBeenFlaggedForCulling());
    EXPECT_FLOAT_EQ(marker->VirtualPositionZ(), character().VirtualPositionZ() + 5.0f);
}

// ---- Daze ------------------------------------------------------------------------------------

struct DazeCase {
    const char* name;
    // Brings the flyer into the state the daze meets.
    std::function<void(FlyerTest&)> before;
    // False for a flyer that the daze must pass over. The test then expects its state and speed
    // unchanged and ends there.
    bool dazes;
};

// FlyerTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class FlyerDazeTest : public FlyerTest, public ::testing::WithParamInterface<DazeCase> {};

TEST_P(FlyerDazeTest, KeepsItsDistanceDropsItsMarkerAndIdlesAfresh) {
    GetParam().before(*this);
    const State met = Flyer().CurrentState();
    // Slower than the character, so that the daze's pinning shows.
    if (GetParam().dazes) flyer->MinionSession()->Speed = CharacterSpeed() * 0.5f;
    // Read after the halving above, so it is the speed the flyer has to get back when the daze
    // ends.
    const float ownSpeed = flyer->MinionSession()->Speed;
    const size_t shotsBefore = shots.size();
    StartDaze();
    if (!GetParam().dazes) {
        EXPECT_EQ(Flyer().CurrentState(), met);
        EXPECT_FLOAT_EQ(flyer->MinionSession()->Speed, ownSpeed);
        return;
    }
    EXPECT_EQ(Flyer().CurrentState(), State::DAZED);
    EXPECT_EQ(Markers(), 0u) << "the marker goes at once";
    EXPECT_FLOAT_EQ(flyer->MinionSession()->Speed, CharacterSpeed());
    // Longer than the whole wait before a first shot, so a flyer caught while telegraphing would
    // have fired by now if its clock had kept its plan.
    StepRunSeconds(F::GENERATE_PROJECTILE_THRESHOLD + 0.5f);
    EXPECT_EQ(Flyer().CurrentState(), State::DAZED);
    EXPECT_EQ(shots.size(), shotsBefore) << "no volley while dazed";
    EndDaze();
    EXPECT_EQ(Flyer().CurrentState(), State::IDLING);
    // Unlike the step from idling to telegraphing, leaving a daze carries no time over: the clock
    // starts at zero with a newly drawn threshold.
    EXPECT_FLOAT_EQ(Flyer().ElapsedTime(), 0.0f);
    EXPECT_EQ(Flyer().ProjectilesGenerated(), 0);
    EXPECT_GE(Flyer().ActiveTimeThreshold(), F::GENERATE_TELEGRAPH_THRESHOLD_LOWER_BOUND);
    EXPECT_FLOAT_EQ(flyer->MinionSession()->Speed, ownSpeed);
}

INSTANTIATE_TEST_SUITE_P(
    States, FlyerDazeTest,
    ::testing::Values(DazeCase{"Idling", [](FlyerTest&) {}, true},
                      DazeCase{"Telegraphing",
                               [](FlyerTest& t) { ASSERT_TRUE(t.StepUntilState(State::TELEGRAPHING)); },
                               true},
                      DazeCase{"Dead",
                               [](FlyerTest& t) {
                                   // With one hit point left a single thrown hit kills, and the
                                   // state is DEAD at once, without a step of the run.
                                   t.flyer->MinionSession()->SetCurrentHitPoints(1);
                                   t.flyer->TakeHitFromCharacterWeapon(t.Thrown({0.0f, 0.0f, 100.0f}));
                                   ASSERT_EQ(t.Flyer().CurrentState(), State::DEAD);
                               },
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyerTest, WhileDazedItFollowsTheCharactersSpeedAndReturnsToItsOwn) {
    // The flyer's own speed must differ from the character's, or getting it back could not be told
    // from staying pinned.
    flyer->MinionSession()->Speed = CharacterSpeed() * 0.5f;
    const float own = flyer->MinionSession()->Speed;
    StartDaze();
    const float faster = CharacterSpeed() * 1.5f;
    // Changing the run's speed in the middle of the daze shows that the flyer keeps following it
    // and does not just copy it once when the daze begins.
    session().Speed = faster;
    StepRun(2);
    EXPECT_FLOAT_EQ(flyer->MinionSession()->Speed, faster);
    EndDaze();
    EXPECT_FLOAT_EQ(flyer->MinionSession()->Speed, own) << "not the speed it was pinned to";
}

// ---- Hits and death --------------------------------------------------------------------------

TEST_F(FlyerTest, AWeaponHitDipsItAndAKillPlaysNoHurtAndStopsItsStates) {
    // Ten hit points let the flyer survive, since the dip belongs to a hit that does not kill.
    flyer->MinionSession()->SetCurrentHitPoints(10);
    flyer->TakeHitFromCharacterWeapon(Thrown({0.0f, 0.0f, 100.0f}));
    ASSERT_NE(Flyer().CurrentState(), State::DEAD);
    StepRunSeconds(0.8f);
    EXPECT_LT(flyer->Position->localPosition().y, -0.5f) << "dipped";
    StepRunSeconds(1.3f);
    EXPECT_GT(flyer->Position->localPosition().y, -0.1f) << "back up";

    ASSERT_TRUE(StepUntilState(State::TELEGRAPHING));
    flyer->MinionSession()->SetCurrentHitPoints(1);
    // The height is taken just before the killing hit. One frame of bobbing fits within 0.05,
    // while the start of a dip would soon leave it; the earlier dip was over well before this
    // telegraph.
    const float y = flyer->Position->localPosition().y;
    flyer->TakeHitFromCharacterWeapon(Thrown({0.0f, 0.0f, 100.0f}));
    EXPECT_EQ(Flyer().CurrentState(), State::DEAD);
    StepRun(1);
    EXPECT_NEAR(flyer->Position->localPosition().y, y, 0.05f) << "no dip";
    const float elapsed = Flyer().ElapsedTime();
    StepRunSeconds(BaseMinionBehaviour::DEATH_SPEED_TIME);
    EXPECT_FLOAT_EQ(Flyer().ElapsedTime(), elapsed) << "while it slows down to its poof";
    // Runs past the time at which the telegraph interrupted by the death would have turned into a
    // volley.
    StepRunSeconds(F::GENERATE_PROJECTILE_THRESHOLD + 0.2f);
    EXPECT_TRUE(shots.empty()) << "a dead flyer fires nothing";
}

TEST_F(FlyerTest, HavingHurtTheCharacterItRollsOnce) {
    flyer->ReactToCharacterTakeHitFromMinion();
    EXPECT_EQ(flyer->MinionMoveState(), MinionMoveState::ATTACKING);
    StepRunSeconds(0.4f);
    // The angle is measured from the unrotated pose, so a finished turn reads about zero, just as
    // no turn would. This reading in mid-roll is what proves that it turned at all.
    EXPECT_GT(platform::angle(platform::identityQuat(), flyer->Orientation->localRotation()), 30.0f);
    StepRunSeconds(0.5f);
    EXPECT_LT(platform::angle(platform::identityQuat(), flyer->Orientation->localRotation()), 1.0f)
        << "a full turn";
}

TEST_F(FlyerTest, LeavingPlayClearsItsMarkerAndGivesItsGravityBack) {
    ASSERT_TRUE(StepUntilState(State::TELEGRAPHING));
    Effect* marker = Flyer().TelegraphTargets().Effects().front();
    flyer->Cull();
    StepRun(1);
    // After one step the marker may be waiting for its cull or already be out of play, and either
    // will do.
    EXPECT_TRUE(marker->HasBeenFlaggedForCulling() || !InPlay(marker));
    // The hover had switched gravity off, so the module must be on again unless the minion no
    // longer has one.
    EXPECT_TRUE(flyer->GravityModule() == nullptr || flyer->GravityModule()->IsEnabled());
}

}  // namespace
}  // namespace kvo::zeph::test
