/*
 * Checks how the camera rig frames and follows its target, first as plain arithmetic and then on a
 * rig in a live run. The arithmetic tests build the runtime data straight from a definition and an
 * aspect ratio, with no run behind them. The others borrow the character fixture, whose run starts
 * with the rig in the boss-fight mode and on the character, and several of them count on that
 * start. They switch modes, targets or shakes, advance game time and then read the rig's state,
 * waiting a little longer than the nominal duration so that float rounding of the last frame does
 * not matter.
 */
#include <cmath>

#include "actors/boss.hpp"
#include "platform/math/math_util.hpp"
#include "run/definitions/camera_rig_free_definition.hpp"
#include "run/definitions/camera_rig_pivot_definition.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/game_session.hpp"
#include "run/timing/game_timer.hpp"
#include "tests/game/run/character_run_test.hpp"
#include "util/math_util.hpp"
#include "util/screen_util.hpp"

namespace kvo::zeph::test {
namespace {

using CameraRigTest = CharacterRunTest;
using RuntimeData = CameraRig::CameraRigRuntimeData;

// Rejects infinities as well as NaN in a single component.
bool Finite(platform::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST(CameraRigRuntimeDataTest, PivotFramingKeepsTheFocusLineInView) {
    CameraRigPivotDefinition pivot;
    pivot.FocusLineWidth = 4.0f;
    pivot.VerticalFOV = 60.0f;
    pivot.Pitch = 15.0f;
    pivot.Pivot = platform::Vec3(5.0f, -1.0f, 7.0f);
    pivot.TargetVirtualZOffset = 2.0f;
    const RuntimeData data(pivot, RuntimeData::TARGET_ASPECT_RATIO);
    EXPECT_FLOAT_EQ(data.FieldOfView, 60.0f);
    // The pivot's X of 5 comes out as 0 while Y and Z pass through.
    EXPECT_EQ(data.PivotVirtualPosition, platform::Vec3(0.0f, -1.0f, 7.0f));
    EXPECT_NEAR(data.CameraOffset.y, 3.56f, 0.01f);
    EXPECT_NEAR(data.CameraOffset.z, 6.16f, 0.01f);
    EXPECT_NEAR(data.TargetOffset.y, 0.81f, 0.01f);
    EXPECT_FLOAT_EQ(data.TargetOffset.z, 2.0f);
    EXPECT_FALSE(data.TrackTargetVirtualX);
}

struct AspectCase {
    const char* name;
    float aspect;
};

class CameraFieldOfViewTest : public ::testing::TestWithParam<AspectCase> {};

// A narrower screen widens the vertical angle until the horizontal one matches that of 9:16. For
// 60 degrees the horizontal view at 9:16 is 2 * atan(tan(30°) * 0.5625), about 36 degrees; at
// 9:19.5 the same 36 degrees need about 70.3 vertically. A wider screen, such as the tablet, keeps
// the 60 and simply sees more at the sides.
TEST_P(CameraFieldOfViewTest, ANarrowScreenKeepsTheNineBySixteenHorizontalView) {
    CameraRigFreeDefinition free;
    free.VerticalFOV = 60.0f;
    const float aspect = GetParam().aspect;
    const RuntimeData data(free, aspect);
    const float horizontal = MathUtil::FlipFieldOfView(data.FieldOfView, aspect);
    // The 9:16 case sits exactly on the limit and must take this branch, with its angle untouched.
    if (aspect >= RuntimeData::TARGET_ASPECT_RATIO) {
        EXPECT_FLOAT_EQ(data.FieldOfView, 60.0f);
    } else {
        EXPECT_GT(data.FieldOfView, 60.0f);
        EXPECT_NEAR(horizontal, MathUtil::FlipFieldOfView(60.0f, RuntimeData::TARGET_ASPECT_RATIO), 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraFieldOfViewTest,
                         ::testing::Values(AspectCase{"NineBySixteen", 0.5625f},
                                           AspectCase{"NineByNineteenAndAHalf", 9.0f / 19.5f},
                                           AspectCase{"Tablet", 0.75f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraRigRuntimeDataTest, AnUnknownDefinitionKindFails) {
    // A local type derived from the base alone, so it matches neither the pivot nor the free kind.
    class OtherDefinition : public AbstractCameraRigDefinition {};
    OtherDefinition other;
    try {
        RuntimeData data(other, 0.5625f);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        const std::string text = e.what();
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // prefix test.
        EXPECT_EQ(text.rfind("Failed to convert definition, unknown type: ", 0), 0u) << text;
        // The readable class name, not the compiler's encoding of it.
        const std::string suffix = "::OtherDefinition";
        // The length is compared first because the subtraction is unsigned and would wrap on a
        // shorter text. The strict comparison also demands something in front of the suffix.
        EXPECT_TRUE(text.size() > suffix.size() &&
                    text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0)
            << text;
    }
}

TEST_F(CameraRigTest, TheRunFramesTheCharacterInTheBossFightMode) {
    EXPECT_EQ(rig().ActiveMode(), CameraMode::BOSS_FIGHT);
    EXPECT_EQ(rig().TargetActor(), &character());
    ASSERT_NE(registry().Camera.get(), nullptr);
    ASSERT_NE(rig().Shake.get(), nullptr);
    // The camera hangs under the shake node, so a shake is a local offset on that node and does
    // not have to touch the rig's own position.
    EXPECT_EQ(registry().Camera->transform().parent(), rig().Shake.get());
    StepRun(120);
    const RuntimeData* data = rig().ModeData(CameraMode::BOSS_FIGHT);
    ASSERT_NE(data, nullptr);
    EXPECT_NEAR(rig().VirtualZFromTargetActor(), data->PivotVirtualPosition.z, 1e-3f);
    EXPECT_NEAR(rig().VirtualPositionZ(), character().VirtualPositionZ() + rig().VirtualZFromTargetActor(),
                1e-3f);
    // Above and behind the character's look point, looking at it.
    const platform::Vec3 camera = rig().Position->position();
    EXPECT_TRUE(Finite(camera));
    EXPECT_GT(camera.y, rig().LookPoint().y);
    EXPECT_GT(platform::distance(camera, rig().LookPoint()), 1.0f);
}

// Each mode's data must equal what its definition gives when converted afresh at the current
// screen's aspect ratio. Both sides run the same conversion on the same input, so the comparisons
// are exact. A new mode needs a row here.
TEST_F(CameraRigTest, EveryModeIsFramedByItsOwnDefinition) {
    const InitialSetupDefinition& initial = setup();
    const EpisodeDefinition& episode = *registry().GameSession->EpisodeSession->Definition;
    const struct {
        CameraMode mode;
        const AbstractCameraRigDefinition* definition;
    } cases[] = {
        {CameraMode::EPISODE_INTRO, initial.CameraRigEpisodeIntroDefinition.get()},
        {CameraMode::BOSS_FIGHT, initial.CameraRigBossFightDefinition.get()},
        {CameraMode::OBSTACLE, initial.CameraRigObstacleDefinition.get()},
        {CameraMode::BOSS_DEATH, episode.CameraRigBossDeathDefinition.get()},
        {CameraMode::CHARACTER_DEATH_BY_BOSS, episode.CameraRigCharacterDeathByBossDefinition.get()},
        {CameraMode::CHARACTER_DEATH_BY_OBSTACLE, initial.CameraRigCharacterDeathByObstacleDefinition.get()},
        {CameraMode::BOSS_PRE_RUNAWAY, episode.CameraRigBossPreRunAwayDefinition.get()},
        {CameraMode::BOSS_RUNAWAY, episode.CameraRigBossRunAwayDefinition.get()},
        {CameraMode::BOSS_RESURRECT_PRE_START, episode.CameraRigBossResurrectionPreStartDefinition.get()},
        {CameraMode::BOSS_RESURRECT_START, episode.CameraRigBossResurrectionStartDefinition.get()},
        {CameraMode::BOSS_RESURRECT_TWITCH, episode.CameraRigBossResurrectionTwitchingDefinition.get()},
        {CameraMode::BOSS_RESURRECT_ANTICIPATE, episode.CameraRigBossResurrectionAnticipateDefinition.get()},
        {CameraMode::BOSS_RESURRECT_FLOATING, episode.CameraRigBossResurrectionFloatingDefinition.get()},
        {CameraMode::BOSS_RESURRECT_REVIVING, episode.CameraRigBossResurrectionRevivingDefinition.get()},
    };
    for (const auto& c : cases) {
        const RuntimeData* data = rig().ModeData(c.mode);
        // An optional definition may be null, and its mode must then have no data either; such a
        // pair passes here and the loop goes on to the next.
        ASSERT_EQ(data != nullptr, c.definition != nullptr) << int(c.mode);
        if (!data) continue;
        const RuntimeData expected(*c.definition, ScreenUtil::AspectRatio());
        EXPECT_EQ(data->FieldOfView, expected.FieldOfView) << int(c.mode);
        EXPECT_EQ(data->PivotVirtualPosition, expected.PivotVirtualPosition) << int(c.mode);
        EXPECT_EQ(data->CameraOffset, expected.CameraOffset) << int(c.mode);
        EXPECT_EQ(data->TargetOffset, expected.TargetOffset) << int(c.mode);
        EXPECT_EQ(data->HoldCameraPosition, expected.HoldCameraPosition) << int(c.mode);
    }

    // A value outside the modes has no framing: the rig says so and stays where it is.
    const auto unknown = CameraMode(int32_t(CameraMode::BOSS_RESURRECT_REVIVING) + 1);
    EXPECT_EQ(rig().ModeData(unknown), nullptr);
    EXPECT_EQ(rig().ModeData(CameraMode(-1)), nullptr);
    rig().TransitionToMode(unknown);
    EXPECT_EQ(rig().ActiveMode(), CameraMode::BOSS_FIGHT);
    // The last mode has the value 13, hence 14 in the text. A mode added after
    // BOSS_RESURRECT_REVIVING would make this value valid, so the cast above and this number have
    // to move together.
    EXPECT_TRUE(logs().contains("[CameraRig] - No framing for camera mode 14."));
}

TEST_F(CameraRigTest, SnapsSkipTheCompletionTweensRaiseItAndBothAreDisposed) {
    int completions = 0;
    rig().OnTransitionComplete.add([&completions] { ++completions; });
    // Taken before either transition as the ceiling for the check at the end. Sequences of the run
    // itself may finish meanwhile, so fewer is fine, while more would mean that a transition left
    // its own behind.
    const size_t sequences = DeltaTimeManager::Instance()->SequenceCount();

    rig().TransitionToMode(CameraMode::OBSTACLE, nullptr, true);
    EXPECT_EQ(rig().ActiveMode(), CameraMode::OBSTACLE);
    // No frame has run since the call, so the snap has to set the distance within the call itself.
    EXPECT_FLOAT_EQ(rig().VirtualZFromTargetActor(),
                    rig().ModeData(CameraMode::OBSTACLE)->PivotVirtualPosition.z);
    EXPECT_EQ(completions, 0);

    rig().TransitionToMode(CameraMode::BOSS_FIGHT);
    EXPECT_TRUE(rig().IsTransitioning());
    stepSeconds(setup().CameraRigTransitionTime + 0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(rig().IsTransitioning());
    EXPECT_LE(DeltaTimeManager::Instance()->SequenceCount(), sequences);
}

TEST_F(CameraRigTest, ReenteringTheActiveModeChangesNothingNotEvenTheTarget) {
    int completions = 0;
    rig().OnTransitionComplete.add([&completions] { ++completions; });
    // The boss passed along is dropped too: asking for the mode already active returns before the
    // target is looked at, so a new target in the same mode has to go through SetTargetActor.
    rig().TransitionToMode(CameraMode::BOSS_FIGHT, registry().Boss.get());
    step(2);
    EXPECT_EQ(rig().TargetActor(), &character());
    EXPECT_EQ(completions, 0);
}

TEST_F(CameraRigTest, CatchUpToANewTargetLandsWithoutNaN) {
    rig().SetTargetActor(registry().Boss.get());
    EXPECT_TRUE(rig().IsTransitioningToNewTarget());
    // The smoothing time reaches 0 after two seconds; the catch-up still lands.
    for (int i = 0; i < 60 * 6 && rig().IsTransitioningToNewTarget(); ++i) {
        // The loop gives up after 360 frames, so a catch-up that never lands fails below instead
        // of hanging. Asserting on each frame stops the test at the frame where a bad value first
        // appears.
        StepRun(1);
        ASSERT_TRUE(std::isfinite(rig().VirtualPositionZ()));
        ASSERT_TRUE(Finite(rig().Position->position()));
    }
    EXPECT_FALSE(rig().IsTransitioningToNewTarget());
    EXPECT_NEAR(rig().VirtualPositionZ(),
                registry().Boss->VirtualPositionZ() + rig().VirtualZFromTargetActor(), 0.02f);
}

// A framing that does not track the character holds the rig's X at rest on the track's centre,
// whatever lane the character takes; one that tracks it eases from rest toward the lane, and
// leaving it puts the rig back at rest.
TEST_F(CameraRigTest, TrackingTheCharacterXEasesFromRest) {
    character().ChangeLane(LaneChange::RIGHT);
    // The setup value is used as a duration in seconds; the extra time and frames let the
    // character come to rest in the lane, so laneX stays put for the comparisons below.
    stepSeconds(setup().CharacterChangeLaneSpeed + 0.05);
    StepRun(5);
    const float laneX = character().VirtualPositionX();
    // The sign and distance checks in the loop mean nothing for a lane at 0.
    ASSERT_NE(laneX, 0.0f);
    EXPECT_EQ(rig().VirtualPositionX(), 0.0f) << "the boss-fight framing does not track";

    // The snap applies to the change of framing, not to the sideways tracking, which still has to
    // ease from 0.
    rig().TransitionToMode(CameraMode::CHARACTER_DEATH_BY_OBSTACLE, nullptr, true);
    ASSERT_TRUE(rig().ModeData(CameraMode::CHARACTER_DEATH_BY_OBSTACLE)->TrackTargetVirtualX);
    float previous = rig().VirtualPositionX();
    for (int i = 0; i < 3; ++i) {
        StepRun(1);
        const float x = rig().VirtualPositionX();
        // Each frame must come strictly closer, on the lane's side and short of it. With a lane at
        // 2, the positions 0.5, 0.9 and 1.2 would pass; standing still at 0.5 or jumping to 2
        // would not. The product works for either sign of the lane.
        EXPECT_GT(std::fabs(laneX - previous), std::fabs(laneX - x)) << "frame " << i;
        EXPECT_GT(x * laneX, 0.0f) << "frame " << i;
        EXPECT_LT(std::fabs(x), std::fabs(laneX)) << "frame " << i << " eases, it does not jump";
        previous = x;
    }

    rig().TransitionToMode(CameraMode::BOSS_FIGHT, nullptr, true);
    StepRun(2);
    EXPECT_EQ(rig().VirtualPositionX(), 0.0f);
}

TEST_F(CameraRigTest, CoincidentLookAndRigPointsLeaveTheCameraAtTheRig) {
    // A held free framing that looks at the rig's own point.
    auto free = std::make_shared<CameraRigFreeDefinition>();
    free->VerticalFOV = 60.0f;
    free->HoldCameraPosition = true;
    free->VirtualPosition = platform::Vec3(0.0f, 1.0f, 3.0f);
    // The same point as the rig's position above, so the look direction has length zero and cannot
    // be normalised without a special case.
    free->TargetVirtualOffset = platform::Vec3(0.0f, 1.0f, 3.0f);
    game().EpisodeSession->Definition->CameraRigBossDeathDefinition = free;
    // The rig reads the definitions when it is initialised, so it has to be initialised again to
    // pick up the replaced one.
    rig().InitFromPool(rig().Session());
    step(2);
    rig().TransitionToMode(CameraMode::BOSS_DEATH, nullptr, true);
    StepRun(3);
    const platform::Vec3 camera = rig().Position->position();
    ASSERT_TRUE(Finite(camera));
    EXPECT_LT(platform::distance(camera, rig().transform().position()), 1e-3f);
}

TEST_F(CameraRigTest, StackedShakesShareTheStrongestRadiusAndFadeOut) {
    const size_t sequences = DeltaTimeManager::Instance()->SequenceCount();
    rig().ShakeOnce(CameraRig::ShakeIntensity::STRONG);
    rig().ShakeOnce(CameraRig::ShakeIntensity::WEAK);
    // The radius is that of the strong shake alone; the weak one is not added to it.
    EXPECT_FLOAT_EQ(rig().ShakeRadius(), 0.6f);
    StepRun(3);
    EXPECT_GT(platform::magnitude(rig().Shake->localPosition()), 0.0f);
    EXPECT_LE(platform::magnitude(rig().Shake->localPosition()), 0.6f + 1e-4f);
    stepSeconds(0.7);
    EXPECT_EQ(rig().ActiveShakeCount(), 0u);
    // Exactly zero: the node is put back when the last shake ends, not left at its last small
    // offset.
    EXPECT_EQ(rig().Shake->localPosition(), platform::Vec3(0.0f));
    EXPECT_LE(DeltaTimeManager::Instance()->SequenceCount(), sequences);
}

TEST_F(CameraRigTest, ShakeIdsRestartForEachTestAndAnOpenShakeFadesByItself) {
    // The boss's entrance shakes the camera on landing: it stays out of play.
    registry().Boss->ClearPatterns();
    int32_t id = CameraRig::INVALID_SHAKE_ID;
    rig().ShakeUntilStopped(id, CameraRig::ShakeIntensity::MODERATE, "test");
    // Ids count from 0 in each test, whatever shakes earlier tests started. The log text expected
    // below contains this id, so an extra shake before this one would break both checks.
    EXPECT_EQ(id, 0);
    stepSeconds(CameraRig::MAX_SHAKE_TIME - 0.2);
    EXPECT_EQ(rig().ActiveShakeCount(), 1u);
    // The 0.2 seconds left of the maximum time, 0.3 for the fade and 0.1 to spare.
    stepSeconds(0.2 + 0.3 + 0.1);
    EXPECT_EQ(rig().ActiveShakeCount(), 0u);
    rig().StopShake(id);  // already finished: only logged
    EXPECT_TRUE(logs().contains("[CameraShake] (0) Tried to stop shake, but no shake with this ID exists"));
}

TEST_F(CameraRigTest, StopShakeFadesOverItsStrengthInSeconds) {
    int32_t id = CameraRig::INVALID_SHAKE_ID;
    rig().ShakeUntilStopped(id, CameraRig::ShakeIntensity::STRONG);
    rig().ShakeForDuration(CameraRig::ShakeIntensity::WEAK, 1.0f);
    // From here the strong shake fades over 0.6 seconds while the weak one runs on its own second.
    // The checks fall at 0.3 seconds, halfway through the fade with both still active, at 0.7 with
    // the weak one left, and at 1.2 with none.
    rig().StopShake(id);
    stepSeconds(0.3);
    EXPECT_EQ(rig().ActiveShakeCount(), 2u);
    EXPECT_LT(rig().ShakeRadius(), 0.6f);
    stepSeconds(0.4);
    EXPECT_EQ(rig().ActiveShakeCount(), 1u);
    stepSeconds(0.5);
    EXPECT_EQ(rig().ActiveShakeCount(), 0u);
}

TEST_F(CameraRigTest, AnUnknownShakeIntensityFails) {
    EXPECT_THROW(rig().ShakeOnce(static_cast<CameraRig::ShakeIntensity>(7)), std::invalid_argument);
    // The intensity is rejected before a shake is registered, so the failure leaves none active.
    EXPECT_EQ(rig().ActiveShakeCount(), 0u);
}

}  // namespace
}  // namespace kvo::zeph::test
