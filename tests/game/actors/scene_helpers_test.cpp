/*
 * Runs the small scene components on a controlled clock and compares positions, opacities and
 * event counts with values worked out by hand. A typical test builds an object, adds the
 * component, sets its public fields and then steps or raises an event. The helpers that follow a
 * recentred world listen to a static event of Environment, and the in-game switch reads a static
 * flag, so those two tests work through shared state.
 */
#include <gtest/gtest.h>

#include "actors/ambiance_animations.hpp"
#include "actors/environment_reset_data.hpp"
#include "effects/drop_shadow_distance_fade.hpp"
#include "effects/environment_floating_transform_helper.hpp"
#include "effects/environment_particles_helper.hpp"
#include "effects/environment_trail_helper.hpp"
#include "effects/is_ingame_event.hpp"
#include "effects/pos_offset_curve_anim.hpp"
#include "platform/core/object.hpp"
#include "platform/render/camera.hpp"
#include "run/environment/environment.hpp"
#include "run/sessions/game_session.hpp"
#include "tests/game/actors/effect_clock_test.hpp"

namespace kvo::zeph::test {
namespace {

using platform::Vec3;

struct ShadowCase {
    const char* Name;
    Vec3 Position;  // the camera at the origin looking along +Z
    bool Discarded;
    float Opacity;
};

class ShadowFadeTest : public EffectClockTest, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(ShadowFadeTest, OpacityFollowsDistanceAndHeight) {
    const ShadowCase& c = GetParam();
    platform::Object* eye = platform::createObject("Game Camera");
    // The camera goes into the registry before the step, so it is there when the fade is updated.
    registry->Camera = eye->add<platform::render::Camera>();
    platform::Object* shadowObject = platform::createObject("Shadow");
    shadowObject->transform().setPosition(c.Position);
    auto* shadow = shadowObject->add<platform::render::ProjectedShadow>();
    shadowObject->add<DropShadowDistanceFade>();
    step();
    EXPECT_EQ(shadow->discard(), c.Discarded);
    EXPECT_NEAR(shadow->opacity(), c.Opacity, 1e-5f);
}

// Raised halves the 0.75 that Near gets at the same z, so height and distance both lower the
// opacity. Behind and TooFar check the discard flag together with an opacity of 0.
INSTANTIATE_TEST_SUITE_P(Placements, ShadowFadeTest,
                         ::testing::Values(ShadowCase{"Ahead25", Vec3(0, 0, 25), false, 0.4125f},
                                           ShadowCase{"Near", Vec3(0, 0, 10), false, 0.75f},
                                           ShadowCase{"Raised", Vec3(0, 3.25f, 10), false, 0.375f},
                                           ShadowCase{"Behind", Vec3(0, 0, -10), true, 0.0f},
                                           ShadowCase{"TooFar", Vec3(0, 0, 31), true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

using SceneHelpersTest = EffectClockTest;

TEST_F(SceneHelpersTest, RecentringMovesParticlesTrailsAndTheFloatingAnchorWithTheWorld) {
    platform::Object* object = platform::createObject("Helpers");
    auto* particles = object->add<platform::render::ParticleSystem>();
    particles->setParticles({platform::render::Particle{}, platform::render::Particle{}});
    object->add<EnvironmentParticlesHelper>();
    auto* trail = object->add<platform::render::TrailRenderer>();
    trail->setPositions({Vec3(1, 0, 0), Vec3(2, 0, 0)});
    object->add<EnvironmentTrailHelper>();
    // A trail without points must take the event too and stay empty.
    platform::Object* emptyTrailObject = platform::createObject("Empty trail");
    auto* emptyTrail = emptyTrailObject->add<platform::render::TrailRenderer>();
    emptyTrailObject->add<EnvironmentTrailHelper>();
    auto* floating = object->add<EnvironmentFloatingTransformHelper>();
    floating->floatAnchor = &platform::createObject("Anchor")->transform();
    EnvironmentResetData data;
    data.Offset = Vec3(0, 0, -100);
    step();
    // Set after the step, so that nothing in the step can replace it. The offset then brings it to
    // 100 - 100 = 0.
    floating->prevPosition = Vec3(0, 0, 100);
    Environment::OnEnvironmentRecentered.raise(data);
    std::vector<platform::render::Particle> live;
    // Shifting must keep the particle count; the particles start at the origin, so they end at the
    // offset itself.
    ASSERT_EQ(particles->getParticles(live), 2);
    EXPECT_EQ(live[0].position, Vec3(0, 0, -100));
    EXPECT_EQ(trail->positions(), (std::vector<Vec3>{Vec3(1, 0, -100), Vec3(2, 0, -100)}));
    EXPECT_TRUE(emptyTrail->positions().empty());
    EXPECT_EQ(floating->prevPosition, Vec3(0.0f)) << "the anchor does not jump";
    // The helpers go inactive before the second event. If the trail were still shifted, its points
    // would be at z = -200.
    object->setActive(false);
    Environment::OnEnvironmentRecentered.raise(data);
    EXPECT_EQ(trail->positions()[0], Vec3(1, 0, -100)) << "a disabled helper stays out of it";
}

TEST_F(SceneHelpersTest, FloatingAnchorTrailsItsObjectAtTheFixedRate) {
    // The anchor covers a fifth of the remaining gap per step: 0 + 10 * 0.2 = 2, then 2 + 8 * 0.2
    // = 3.6.
    setFrameDelta(0.02);
    platform::Object* object = platform::createObject("Float");
    auto* floating = object->add<EnvironmentFloatingTransformHelper>();
    floating->floatAnchor = &platform::createObject("Anchor")->transform();
    object->transform().setPosition(Vec3(10, 0, 0));
    step();
    EXPECT_NEAR(floating->floatAnchor->position().x, 2.0f, 1e-4f) << "k = 0.02 x 10";
    step();
    EXPECT_NEAR(floating->floatAnchor->position().x, 3.6f, 1e-4f);
}

TEST_F(SceneHelpersTest, InGameSwitchRaisesTheSideOfTheRun) {
    for (bool inGame : {true, false}) {
        GameSession::IS_IN_GAME = inGame;
        platform::Object* object = platform::createObject("Switch");
        // The switch raises its event on activation, so the object is kept inactive until the flag
        // is set and both listeners are attached.
        object->setActive(false);
        auto* sw = object->add<IsIngameEvent>();
        int in = 0, out = 0;
        sw->InGame.add([&] { ++in; });
        sw->OutOfGame.add([&] { ++out; });
        object->setActive(true);
        EXPECT_EQ(in, inGame ? 1 : 0);
        EXPECT_EQ(out, inGame ? 0 : 1);
    }
    // The flag is static and outlives the test, so it goes back to false.
    GameSession::IS_IN_GAME = false;
}

TEST_F(SceneHelpersTest, CurveOffsetCyclesEachAxisByItsSpeed) {
    setFrameDelta(0.02);
    platform::Object* object = platform::createObject("Bob");
    object->transform().setLocalPosition(Vec3(1, 1, 1));
    auto* anim = object->add<PosOffsetCurveAnim>();
    anim->moveTransform = &object->transform();
    anim->curveX = anim->curveZ = platform::AnimationCurve::linear(0, 0, 1, 1);
    // This curve starts at 0.5 rather than 0, so an axis that stands still can be told from one
    // that is not moved at all: 1 + 0.5 = 1.5.
    anim->curveY = platform::AnimationCurve::linear(0, 0.5f, 1, 1);
    // The values act as seconds per cycle, and 0 holds the axis at t = 0. After 1 s x is at 1 / 2
    // = 0.5 and z at 1 / 4 = 0.25.
    anim->speed = Vec3(2, 0, 4);
    step(50);  // 1 s of fixed steps
    EXPECT_NEAR(anim->t.x, 0.5f, 1e-3f);
    EXPECT_EQ(anim->t.y, 0.0f);
    EXPECT_NEAR(anim->t.z, 0.25f, 1e-3f);
    EXPECT_NEAR(object->transform().localPosition().y, 1.5f, 1e-5f) << "y stays at its value for t = 0";
    step(50);
    // At 2 s x is right at its wrap, where rounding decides whether t reads just under 1 or just
    // over 0, so both ends are accepted.
    EXPECT_TRUE(anim->t.x < 0.03f || anim->t.x > 0.97f) << "x cycles every 2 s: " << anim->t.x;
    EXPECT_NEAR(anim->t.z, 0.5f, 1e-3f);
}

TEST_F(SceneHelpersTest, AmbientAnimationsNeverRepeatAnEntryUnlessThereIsOnlyOne) {
    for (int count : {3, 1}) {
        SCOPED_TRACE(count);
        auto* ambience = platform::createObject("Scenery")->add<AmbianceAnimations>();
        ambience->minMaxTimeBetweenAnimations = platform::Vec2(0.1f, 0.2f);
        std::vector<int> played;
        for (int i = 0; i < count; ++i)
            ambience->animations.push_back(
                {"Idle" + std::to_string(i), 0.1f, [&played, i] { played.push_back(i); }});
        step(200);  // 10 s
        // Ends the test on a short record, since the loop below would pass on an empty one and
        // back() needs an element.
        ASSERT_GE(played.size(), 10u);
        // With a single entry there is nothing else to play, so the comparison is left out for it.
        for (size_t i = 1; count > 1 && i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]);
        EXPECT_EQ(ambience->lastAnimation, played.back());
    }
}

}  // namespace
}  // namespace kvo::zeph::test
