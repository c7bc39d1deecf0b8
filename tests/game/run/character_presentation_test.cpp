/*
 * Checks what the player sees and hears of the character: face frames and holds, footsteps, the
 * drop shadow, the upper body layer and the particle effects. Some tests go through the character
 * or its body clip events, as in play, while others call a component directly to isolate one rule.
 * Time-based effects hang on the run clock, so tests advance it with stepSeconds, raise its delta
 * event by hand or set its factor to zero to show that the effect stops with it.
 */
#include <cmath>

#include "actors/character_face_animation.hpp"
#include "actors/upper_body_behaviour.hpp"
#include "effects/drop_shadow_distance_fade.hpp"
#include "effects/star_particles.hpp"
#include "effects/star_swirl.hpp"
#include "effects/status_effect_particles.hpp"
#include "platform/math/math_util.hpp"
#include "platform/render/material.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/projected_shadow.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/timing/game_timer.hpp"
#include "tests/game/run/character_run_test.hpp"

namespace kvo::zeph::test {
namespace {

using CharacterPresentationTest = CharacterRunTest;

// ---- Face ----

struct FrameCase {
    const char* name;
    float frame;
    // The frame value left after the call; a fractional frame is cut down to a whole one, so 2.7
    // becomes 2.
    float shown;
    // Cells count from the top left while the texture's y runs upwards. On a 4×4 sheet, frame 5 is
    // column 1, row 1: x = 1 × 0.25 and y = 1 − 2 × 0.25 = 0.5.
    platform::Vec2 offset;
};

class FaceFrameTest : public CharacterRunTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FaceFrameTest, TheSheetCellFollowsTheFrame) {
    CharacterFaceAnimation& face = *character().FaceAnimation();
    ASSERT_NE(face.FaceMaterial(), nullptr);
    // The sheet size and frame are written straight into the component, so the result does not
    // depend on the content or on a running clip.
    face.m_NumberOfCols = 4;
    face.m_NumberOfRows = 4;
    face.m_CurrentFrame = GetParam().frame;
    face.SetOffsetForCurrentFrame();
    EXPECT_FLOAT_EQ(face.m_CurrentFrame, GetParam().shown);
    EXPECT_NEAR(face.FaceMaterial()->mainTextureOffset().x, GetParam().offset.x, 1e-6f);
    EXPECT_NEAR(face.FaceMaterial()->mainTextureOffset().y, GetParam().offset.y, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Sheet, FaceFrameTest,
                         ::testing::Values(FrameCase{"Five", 5.0f, 5.0f, {0.25f, 0.5f}},
                                           FrameCase{"Zero", 0.0f, 0.0f, {0.0f, 0.75f}},
                                           FrameCase{"Fractional", 2.7f, 2.0f, {0.5f, 0.75f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// AfterHoldFaceTrigger names the face to return to while a hold is pending and is empty otherwise.
// The hold ends between 0.5 and 0.7 s after the hit.
TEST_F(CharacterPresentationTest, AHeldFaceReturnsAfterItsTimeUnlessAnotherFaceComesFirst) {
    CharacterFaceAnimation& face = *character().FaceAnimation();
    character().ReactToMinionTakeWeaponHit();
    EXPECT_EQ(face.AfterHoldFaceTrigger(), "Normal_Face");
    stepSeconds(0.5);
    EXPECT_EQ(face.AfterHoldFaceTrigger(), "Normal_Face");
    stepSeconds(0.2);
    EXPECT_EQ(face.AfterHoldFaceTrigger(), "");

    character().ReactToBossTakeHit();
    // A plain face change cancels the pending return at once; otherwise the old hold would later
    // overwrite the scared face.
    face.ChangeFace("Scared_Face");
    EXPECT_EQ(face.AfterHoldFaceTrigger(), "");
}

TEST_F(CharacterPresentationTest, BlinksComeEveryTwoToFourSecondsOnTheBlinkingFrame) {
    CharacterFaceAnimation& face = *character().FaceAnimation();
    // Frames must run before the next blink time is read; both ends of the range are allowed.
    StepRun(2);
    EXPECT_GE(face.NextBlinkTime(), CharacterFaceAnimation::MIN_NEXT_BLINK_TIME);
    EXPECT_LE(face.NextBlinkTime(), CharacterFaceAnimation::MAX_NEXT_BLINK_TIME);
}

TEST_F(CharacterPresentationTest, ReenablingTheFaceSubscribesOnce) {
    CharacterFaceAnimation& face = *character().FaceAnimation();
    // Repeated off and on cycles would stack up subscriptions if disabling failed to remove the
    // earlier one.
    for (int i = 0; i < 3; ++i) {
        face.setEnabled(false);
        EXPECT_FALSE(face.IsRegistered());
        face.setEnabled(true);
        EXPECT_TRUE(face.IsRegistered());
    }
    face.ChangeFaceHold("Smirk_Face", 0.1f, "Normal_Face");
    // One subscription: the hold counts run time once per tick.
    GameTimer::Instance()->OnDeltaTime.raise(0.06f);
    // One subscription leaves 0.1 − 0.06 = 0.04 s of the hold. Two would count 0.12 s and clear
    // the trigger already.
    EXPECT_EQ(face.AfterHoldFaceTrigger(), "Normal_Face");
}

// ---- Events, footsteps and the shadow ----

TEST_F(CharacterPresentationTest, FootstepsAreSilentWhileTheBossIsDyingOrTheCharacterIsBehindTheRig) {
    CharacterEventActions& actions = *character().AnimationEvents();
    // Waits for the camera transition to finish, since the footstep rule compares the character's
    // z with the rig's.
    stepSeconds(setup().CameraRigTransitionTime + 0.1);  // the intro framing sits behind the character
    ASSERT_LT(character().VirtualPositionZ(), rig().VirtualPositionZ());
    EXPECT_TRUE(actions.ShouldPlayFootstep());
    game().BossSession->SetState(BossState::DYING);
    EXPECT_FALSE(actions.ShouldPlayFootstep());
    // Back in play, so the last refusal can come from the position alone.
    game().BossSession->SetState(BossState::IN_PLAY);
    character().SetVirtualPositionZ(rig().VirtualPositionZ() + 1.0f);
    EXPECT_FALSE(actions.ShouldPlayFootstep());
}

TEST_F(CharacterPresentationTest, HideShadowEventHidesItAndTheReviveShowsItAgain) {
    auto* shadow = character().object().getInChildren<platform::render::ProjectedShadow>(true);
    ASSERT_NE(shadow, nullptr);
    // A template may carry a distance fade on its shadow; the switch turns it off and on too.
    auto* fade = shadow->object().add<DropShadowDistanceFade>();
    FireBodyEvent("OnHideShadow");
    EXPECT_TRUE(shadow->discard());
    EXPECT_FLOAT_EQ(shadow->opacity(), 0.0f);
    EXPECT_FALSE(fade->enabled());
    character().DeathByObstacle();
    // The revive has to undo all three effects of the hide event: the discard flag, the zero
    // opacity and the disabled fade.
    character().Revive();
    EXPECT_FALSE(shadow->discard());
    EXPECT_FLOAT_EQ(shadow->opacity(), 1.0f);
    EXPECT_TRUE(fade->enabled());
}

TEST_F(CharacterPresentationTest, FaceChangeEventsReachTheFace) {
    CharacterFaceAnimation& face = *character().FaceAnimation();
    // The hold is long and no time passes after it, so an empty trigger below can come from the
    // event alone.
    face.ChangeFaceHold("Smirk_Face", 5.0f, "Normal_Face");
    FireBodyEvent("OnFaceChangeHurt");
    EXPECT_EQ(face.AfterHoldFaceTrigger(), "");
}

TEST_F(CharacterPresentationTest, TheUpperBodyLayerFadesOnItsStateHooks) {
    platform::anim::Animator& body = *character().AnimationModule()->Animator();
    // The hooks below address layer 1, which exists only with two or more layers.
    ASSERT_GE(body.layerCount(), 2);
    UpperBodyBehaviour behaviour;
    behaviour.m_EnableOnStateEnter = true;
    behaviour.OnStateEnter(body, 1);
    EXPECT_FLOAT_EQ(body.layerWeight(1), UpperBodyBehaviour::ENTER_LAYER_WEIGHT);
    // The exit flag is still unset, so the weight must stay where the enter hook put it.
    behaviour.OnStateExit(body, 1);  // not enabled on exit
    EXPECT_FLOAT_EQ(body.layerWeight(1), UpperBodyBehaviour::ENTER_LAYER_WEIGHT);
    behaviour.m_EnableOnStateExit = true;
    behaviour.OnStateExit(body, 1);
    EXPECT_FLOAT_EQ(body.layerWeight(1), UpperBodyBehaviour::EXIT_LAYER_WEIGHT);
}

// ---- Particles ----

TEST_F(CharacterPresentationTest, TheSwirlSpacesItsStarsAndTurnsOnlyWithTheRunClock) {
    StarSwirl& swirl = *character().StarSwirl();
    const auto& stars = swirl.StarSprites();
    ASSERT_EQ(stars.size(), 5u);
    for (size_t i = 0; i < stars.size(); ++i) {
        const platform::Vec3 p = stars[i]->transform().localPosition();
        EXPECT_NEAR(platform::magnitude(p), swirl.Radius, 1e-4f);
        // The modulo pairs the last star with the first, so the gap that closes the ring is
        // checked too.
        const platform::Vec3 next = stars[(i + 1) % stars.size()]->transform().localPosition();
        const float cosine = platform::dot(p, next) / (swirl.Radius * swirl.Radius);
        // Five stars share 360°, giving 72° between neighbours. The clamp keeps a cosine that
        // rounding pushed past 1 from turning acos into NaN.
        EXPECT_NEAR(std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 180.0f / 3.14159265f, 72.0f, 0.01f);
    }
    swirl.Play();
    // A second Play must not need a second Stop: the single Stop below still ends the turning.
    swirl.Play();
    EXPECT_TRUE(swirl.IsTurning());
    GameTimer::Instance()->SetDeltaTimeModifier(0.0f);
    // Read after the clock factor went to zero, so the exact comparison covers paused frames
    // alone.
    const platform::Quat paused = swirl.transform().localRotation();
    StepRun(5);
    EXPECT_EQ(swirl.transform().localRotation(), paused);
    GameTimer::Instance()->SetDeltaTimeModifier(1.0f);
    swirl.Stop();
    // Turning ends once the fade-out has run its full time, hence the wait past FADE_TIME.
    stepSeconds(StarSwirl::FADE_TIME + 0.1);
    EXPECT_FALSE(swirl.IsTurning());
    EXPECT_FLOAT_EQ(stars[0]->color().a, 0.0f);
}

TEST_F(CharacterPresentationTest, StopRightAfterPlayFadesFromWhereTheFadeReached) {
    StarSwirl& swirl = *character().StarSwirl();
    swirl.Play();
    stepSeconds(0.1);
    // The alpha part of the way through the fade-in. A fade-out that started from full alpha
    // instead would show a brighter star one frame later and fail the last check.
    const float reached = swirl.StarSprites()[0]->color().a;
    EXPECT_GT(reached, 0.0f);
    swirl.Stop();
    StepRun(1);
    EXPECT_LE(swirl.StarSprites()[0]->color().a, reached);
}

TEST_F(CharacterPresentationTest, StatusParticlesPickTheirCellAndFollowTheClockFactor) {
    StatusEffectParticles& particles = *character().StatusEffectParticles();
    platform::render::ParticleSystem& system = *particles.ParticleSystem();
    particles.Play(StatusEffectType::DAZE);
    // The half aims at the middle of a cell in a row of eight: DAZE uses index 0, 0.5 / 8 =
    // 0.0625, and HEAL index 4, 4.5 / 8 = 0.5625. A value on a cell border could round into the
    // neighbour.
    EXPECT_FLOAT_EQ(system.sheetFrameOverTime(), 0.5f / 8.0f);
    EXPECT_FLOAT_EQ(system.simulationSpeed(), 0.4f);
    DeltaTimeManager::Instance()->UpdateAnimationDeltaTime(0.0f);
    // The clock factor scales the base speed: 0.4 × 0 = 0, and back to 0.4 at factor 1.
    EXPECT_FLOAT_EQ(system.simulationSpeed(), 0.0f);
    DeltaTimeManager::Instance()->UpdateAnimationDeltaTime(1.0f);
    EXPECT_FLOAT_EQ(system.simulationSpeed(), 0.4f);
    particles.Play(StatusEffectType::HEAL);
    EXPECT_FLOAT_EQ(system.sheetFrameOverTime(), 4.5f / 8.0f);
    EXPECT_THROW(particles.Play(StatusEffectType::NONE), std::out_of_range);
    particles.Stop();
    EXPECT_FALSE(system.isPlaying());
}

TEST_F(CharacterPresentationTest, StarParticlesPointAwayFromTheBurstCentre) {
    platform::Object* burst = platform::createObject("Burst");
    auto* system = burst->add<platform::render::ParticleSystem>();
    burst->add<StarParticles>();
    std::vector<platform::render::Particle> live(2);
    live[0].position = platform::Vec3(1.0f, 0.0f, 0.0f);
    // Long lifetimes keep both particles alive through the step, so two come back.
    live[0].remainingLifetime = live[0].startLifetime = 5.0f;
    live[1].position = platform::Vec3(0.0f, -1.0f, 0.0f);
    live[1].remainingLifetime = live[1].startLifetime = 5.0f;
    system->setParticles(live);
    step(1);
    std::vector<platform::render::Particle> out;
    ASSERT_EQ(system->getParticles(out), 2);
    // The angle is measured from straight up: a particle to the right gets 90° and one below gets
    // 180°. The second check drops the sign because −180° and 180° point the same way.
    EXPECT_NEAR(out[0].rotation, 90.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(out[1].rotation), 180.0f, 1e-3f);
}

}  // namespace
}  // namespace kvo::zeph::test
