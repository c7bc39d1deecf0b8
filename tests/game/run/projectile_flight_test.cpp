// Projectiles in flight: the update and move order, speed and culling, and the flyer's shot with
// its arc, pitch and ends.
#include <cmath>
#include <functional>
#include <memory>

#include "actors/flyer_projectile_controller.hpp"
#include "platform/render/projected_shadow.hpp"
#include "run/modules/lane_module.hpp"
#include "run/track/environment_spline.hpp"
#include "tests/game/run/projectile_run_test.hpp"

namespace kvo::zeph::test {
namespace {

// ---- Projectile and its controller ----

class ProjectileTest : public ProjectileRunTest {};

TEST_F(ProjectileTest, ItsUpdateEventComesBeforeItsMoveAndItsShadowStartsTransparent) {
    Projectile* shot = Live(Shot(0.0f, 1.0f, character().VirtualPositionZ() - 10.0f));
    auto* shadow = shot->object().getInChildren<platform::render::ProjectedShadow>(true);
    ASSERT_NE(shadow, nullptr);
    EXPECT_FLOAT_EQ(shadow->opacity(), 0.0f) << "the distance fade brings it in";
    std::vector<float> seen;
    // Records the depth at the moment of the event. If the move came first, the recorded value
    // would already be ahead of the depth read before the step.
    shot->OnSelfUpdating.add([&](float) { seen.push_back(shot->VirtualPositionZ()); });
    const float z = shot->VirtualPositionZ();
    step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0], z);
    EXPECT_GT(shot->VirtualPositionZ(), z);
}

TEST_F(ProjectileTest, FliesAtItsSessionSpeedAndLeavesPlayPastTheTrack) {
    const float max = registry().Spline->MaxVirtualZAllowed();
    // Starts one unit short of the track's limit, so the shot crosses it within the few frames
    // allowed below.
    Projectile* shot = Live(Shot(0.0f, 1.0f, max - 1.0f));
    const float speed = shot->ProjectileSession()->Speed;
    // A shot no faster than the character could never catch up from behind, so this is checked
    // before the movement itself.
    ASSERT_GT(speed, CharacterSpeed());
    const float z = shot->VirtualPositionZ();
    step();
    EXPECT_NEAR(shot->VirtualPositionZ() - z, speed * FRAME, 1e-3f);
    ASSERT_TRUE(stepUntil([&] { return shot->HasBeenFlaggedForCulling(); }, 30, "past the track"));
    // The flag only marks the shot for removal. It takes one more step before the shot is out of
    // play.
    step();
    EXPECT_FALSE(InPlay(shot));
}

// A projectile has nothing to play out when it kills the character, so completion is raised inside
// the call, with no step between call and check.
TEST_F(ProjectileTest, ItsKillerPartCompletesAtOnce) {
    Projectile* shot = Live(Shot(0.0f, 1.0f, character().VirtualPositionZ() - 10.0f));
    int completed = 0;
    shot->OnHandleCharacterKilledComplete().add([&](void* sender, const velmo::EventArgs&) {
        EXPECT_EQ(sender, shot);
        ++completed;
    });
    shot->OnHandleCharacterKilled();
    EXPECT_EQ(completed, 1);
}

// A flyer's shot launched as the flyer fires it: above and ahead of the flyer, in its lane.
class FlyerShotTest : public ProjectileRunTest {
protected:
    // Takes the flyer's depth, while PlaceFlyer takes its distance behind the character, hence the
    // subtraction: with the character at 100, a depth of 90 becomes a distance of 10. The
    // controller starts before the test adds its own update listeners, so theirs see the shot
    // already steered for that update.
    std::shared_ptr<FlyerProjectileController> Fire(float flyerZ, Lane lane = Lane::MIDDLE) {
        flyer = PlaceFlyer(character().VirtualPositionZ() - flyerZ);
        const float x = LaneOffset(lane);
        shot = Shot(x, flyer->VirtualPositionY() + 0.5f, flyer->VirtualPositionZ() + 1.5f);
        // Set before the controller starts, so that the shot has its lane when the controller
        // picks its lateral target.
        shot->LaneModule()->SetCurrentLane(lane);
        auto controller = ProjectileController::Start<FlyerProjectileController>(shot, flyer, &character());
        controller->OnProjectileHandlingComplete.add([this](ProjectileController*) { ++completions; });
        world().AddActor(shot);
        return controller;
    }
    bool StepUntilCulled(int frames = 240) {
        return stepUntil([this] { return shot->HasBeenFlaggedForCulling(); }, frames, "shot culled");
    }

    Minion* flyer = nullptr;
    Projectile* shot = nullptr;
    // Counts across all shots a test fires, so a test that fires several has to reset it between
    // them.
    int completions = 0;
};

TEST_F(FlyerShotTest, DropsInAnArcOntoTheGroundNearItsLaneAndEndsAtItsDistance) {
    // Raised before firing, because the controller's ground height is checked right after its
    // start. The value differs from zero to show that the real ground is used.
    RaiseGround(0.25f);
    // Four shots, four draws of the scatter.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const float launch = 10.0f;
        auto controller = Fire(character().VirtualPositionZ() - launch, Lane::LEFT);
        const float start = shot->VirtualPositionY();
        // The landing point is scattered, so distance and lateral target can be checked only to
        // within the largest offset. The base distance runs from the flyer, although the shot
        // starts 1.5 further ahead.
        EXPECT_NEAR(controller->DistanceToTravel(), launch,
                    FlyerProjectileController::MIN_MAX_HIT_OFFSET_DELTA);
        EXPECT_NEAR(controller->TargetLateral(), LaneOffset(Lane::LEFT),
                    FlyerProjectileController::MIN_MAX_HIT_OFFSET_DELTA);
        EXPECT_FLOAT_EQ(controller->GroundHeight(), 0.25f);
        float lastY = start;
        float lastCovered = controller->DistanceCovered();
        // Keeps the values of the last update before the shot is culled, since the checks on the
        // landing need the shot as it was in flight.
        shot->OnSelfUpdating.add([&](float) {
            lastY = shot->VirtualPositionY();
            lastCovered = controller->DistanceCovered();
        });
        std::vector<float> heights;
        ASSERT_TRUE(stepUntil(
            [&] {
                // Samples the height before testing for the end, so the list holds one entry per
                // check, including the last.
                heights.push_back(shot->VirtualPositionY());
                return shot->HasBeenFlaggedForCulling();
            },
            240, "shot landed"));
        // Read from back to front the heights must be ascending, which means they never rise
        // during the flight: 3, 2, 2, 1 passes, while 3, 2, 2.5 fails.
        EXPECT_TRUE(std::is_sorted(heights.rbegin(), heights.rend())) << "the shot only falls";
        EXPECT_LT(lastY, start);
        // The shot may pass its distance by part of a step but may not end short of it. The small
        // addend allows for float rounding.
        EXPECT_GE(lastCovered + 1e-3f, controller->DistanceToTravel());
        EXPECT_NEAR(lastY, 0.25f, 0.5f);
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(controller->IsDisposed());
        completions = 0;
        // Lets the culled shot leave play before the next round fires another.
        StepRun(1);
    }
}

TEST_F(FlyerShotTest, PitchesDownByAtMostItsMaxAngle) {
    auto controller = Fire(character().VirtualPositionZ() - 10.0f);
    float maxPitch = 0.0f;
    shot->OnSelfUpdating.add([&](float) {
        // The controller's own listener ran first and set the pitch of this update.
        const platform::Vec3 e = shot->Visual->eulerAngles();
        // Euler angles may come back as 0 to 360, so a slight upward pitch could read as 350.
        // Mapped to -10, it cannot pass for the largest downward pitch.
        const float pitch = e.x > 180.0f ? e.x - 360.0f : e.x;
        maxPitch = std::max(maxPitch, pitch);
    });
    ASSERT_TRUE(StepUntilCulled());
    // Without this lower bound a shot that never pitched would pass the limit below. The factor of
    // 1.2 on that limit leaves room above the nominal angle.
    EXPECT_GT(maxPitch, 10.0f);
    EXPECT_LE(maxPitch, FlyerProjectileController::PROJECTILE_MAX_X_ANGLE * 1.2f);
}

// How a shot's control ends other than by landing.
struct EndCase {
    const char* name;
    // Runs once the shot is fired; the shot's own update comes after.
    std::function<void(FlyerShotTest&)> act;
    // Whether the shot should be flagged for culling after the step, besides its control having
    // ended.
    bool shotCulled;
};

// Brings members of the fixture out as public, because the lambdas in the case table are not
// members and could not reach them otherwise. EndCase is declared before this class, so its
// function takes the base type and the lambdas cast down to this one.
class FlyerShotEndTest : public FlyerShotTest, public ::testing::WithParamInterface<EndCase> {
public:
    using FlyerShotTest::character;
    using FlyerShotTest::flyer;
    using FlyerShotTest::pools;
    using FlyerShotTest::shot;
    using FlyerShotTest::Shot;
};

TEST_P(FlyerShotEndTest, EndsTheControlOnceAndLeavesNoNaN) {
    auto controller = Fire(character().VirtualPositionZ() - 10.0f);
    GetParam().act(*this);
    // A single step has to be enough for the controller to notice the end, whichever actor left
    // play.
    StepRun(1);
    EXPECT_TRUE(controller->IsDisposed());
    // Exactly one completion: a controller that reported both the lost actor and its own disposal
    // would count two.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(std::isnan(shot->VirtualPositionX()));
    EXPECT_FALSE(std::isnan(shot->VirtualPositionY()));
    EXPECT_EQ(shot->HasBeenFlaggedForCulling(), GetParam().shotCulled);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FlyerShotEndTest,
    ::testing::Values(EndCase{"FlyerLeavesPlay",
                              [](FlyerShotTest& t) { static_cast<FlyerShotEndTest&>(t).flyer->Cull(); },
                              true},
                      EndCase{"ShotLeavesPlay",
                              [](FlyerShotTest& t) { static_cast<FlyerShotEndTest&>(t).shot->Cull(); },
                              true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyerShotTest, NoDistanceToTravelEndsTheShotOnItsFirstUpdateWithoutSteeringIt) {
    // Gives the ground a height well apart from the shot's start, so a shot wrongly snapped to its
    // landing point would show in the height check.
    RaiseGround(0.5f);
    // The flyer ahead of the character: nothing left to cover, whatever the scatter.
    auto controller = Fire(character().VirtualPositionZ() + 2.0f);
    ASSERT_LE(controller->DistanceToTravel(), 0.0f);
    const float start = shot->VirtualPositionY();
    // Starts at a value the shot does not have, so the comparison below also fails if the update
    // event never came.
    float y = -1.0f;
    shot->OnSelfUpdating.add([&](float) { y = shot->VirtualPositionY(); });
    step();
    EXPECT_FLOAT_EQ(y, start);
    EXPECT_TRUE(shot->HasBeenFlaggedForCulling());
    EXPECT_EQ(completions, 1);
}

TEST_F(FlyerShotTest, AShotThePoolHandedOutAgainIsNotSteeredOrCulledByTheOldControl) {
    // Set up by hand and not through Fire, which would add the shot to the world. Here the only
    // update is the one the test raises itself.
    flyer = PlaceFlyer(10.0f);
    shot = Shot(0.0f, 3.0f, flyer->VirtualPositionZ() + 1.5f);
    auto controller = ProjectileController::Start<FlyerProjectileController>(shot, flyer, &character());
    // Back to the pool without a word to the controller, and out again with another session.
    pools().ReturnProjectile(shot);
    // The new height of 7 differs from the first use's 3, so any steering by the old controller
    // would be visible.
    Projectile* again = Shot(0.0f, 7.0f, character().VirtualPositionZ() - 20.0f);
    ASSERT_EQ(again, shot) << "the pool hands out the same actor";
    // Raises the update by hand, which reaches the old controller's listener if it is still
    // attached. It has to see that the shot no longer belongs to it and let go.
    again->OnSelfUpdating.raise(0.02f);
    EXPECT_TRUE(controller->IsDisposed());
    EXPECT_FLOAT_EQ(again->VirtualPositionY(), 7.0f);
    EXPECT_FALSE(again->HasBeenFlaggedForCulling());
    // The test added no listener of its own, so zero means that the old controller removed its
    // one. A listener left behind would be called for every later user of the pooled actor.
    EXPECT_EQ(again->OnSelfUpdating.count(), 0u);
}

}  // namespace
}  // namespace kvo::zeph::test
