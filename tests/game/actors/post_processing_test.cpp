/*
 * Checks the camera effects by what they leave behind after whole application steps. The bloom
 * tests count blits per pass in the render log and compare the live temporaries before and after,
 * with the screen height as the parameter. The toggle test switches the quality setting and the
 * camera object's active state in turn, and the film grain test watches the material's seed from
 * step to step while run time is stopped and then running.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/local_settings.hpp"
#include "app/zeph_application.hpp"
#include "effects/bloom_post_process.hpp"
#include "effects/film_effects.hpp"
#include "effects/post_process_toggle.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_control.hpp"
#include "platform/render/shader.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {
namespace {

using platform::render::RenderControl;
using platform::render::RenderLogEntry;

struct BloomCase {
    int ScreenHeight;
    int Iterations;
};

class BloomChainTest : public ZephAppTest, public ::testing::WithParamInterface<BloomCase> {
protected:
    // The test framework constructs the fixture before it calls SetUp, so the screen size is
    // already in the config by then. The width is a whole number: 1080 * 9 / 16 gives 607.
    BloomChainTest() {
        config().device.screenHeight = GetParam().ScreenHeight;
        config().device.screenWidth = GetParam().ScreenHeight * 9 / 16;
    }
};

TEST_P(BloomChainTest, ChainLengthFollowsTheScreenHeightAndEveryTemporaryGoesBack) {
    const BloomCase& c = GetParam();
    EXPECT_EQ(BloomPostProcess::Iterations(c.ScreenHeight), c.Iterations);
    platform::Object* cameraObject = platform::createObject("Bloom Camera");
    cameraObject->add<platform::render::Camera>();
    auto* bloom = cameraObject->add<BloomPostProcess>();
    // The log may already hold entries, so counting starts at its present end and takes in just
    // the step below.
    const size_t logStart = RenderControl::log().size();
    const int liveBefore = RenderControl::liveTemporaryCount();
    step();
    int passes[4] = {0, 0, 0, 0};
    for (size_t i = logStart; i < RenderControl::log().size(); ++i) {
        const RenderLogEntry& e = RenderControl::log()[i];
        // The range check on the pass also keeps the index inside the four counters.
        if (e.kind == RenderLogEntry::Kind::Blit && e.material == "BloomMaterial" && e.pass >= 0 &&
            e.pass < 4)
            ++passes[e.pass];
    }
    EXPECT_EQ(passes[BloomPostProcess::PASS_PREFILTER], 1);
    EXPECT_EQ(passes[BloomPostProcess::PASS_DOWNSAMPLE], c.Iterations);
    // There is one upsample fewer than downsamples, so a chain of one level has none.
    EXPECT_EQ(passes[BloomPostProcess::PASS_UPSAMPLE], c.Iterations - 1);
    EXPECT_EQ(passes[BloomPostProcess::PASS_BLOOM], 1);
    EXPECT_EQ(RenderControl::liveTemporaryCount(), liveBefore);
    EXPECT_EQ(bloom->HeldTemporaryCount(), 0u);
    ASSERT_NE(bloom->BloomMaterial(), nullptr);
    // Both the chain length and the sample scale come from this logarithm. For 1080 it is
    // log2(540) - 7 = 2.077: the whole part gives 2 iterations, the fraction gives a scale of
    // (0.077 + 0.5) * 0.5 = 0.288.
    const float logH = std::log2(float(c.ScreenHeight) / 2.0f) - 7.0f;
    EXPECT_NEAR(bloom->BloomMaterial()->getFloat(BloomPostProcess::SAMPLE_SCALE_PROP_ID()),
                (logH - std::floor(logH) + 0.5f) * 0.5f, 1e-5f);
    EXPECT_NEAR(bloom->BloomMaterial()->getFloat(BloomPostProcess::THRESHOLD_PROP_ID()), 0.2140411f, 1e-5f)
        << "the threshold in linear space";
    platform::destroy(cameraObject);
}

INSTANTIATE_TEST_SUITE_P(ScreenHeights, BloomChainTest,
                         ::testing::Values(BloomCase{720, 1}, BloomCase{1080, 2}, BloomCase{1440, 2},
                                           BloomCase{2160, 3}),
                         [](const auto& info) { return "H" + std::to_string(info.param.ScreenHeight); });

TEST(BloomIterations, ClampedToOneAndSixteen) {
    // The raw values lie outside the range: log2(1) - 7 = -7 is raised to 1, and log2(2^29) - 7 =
    // 22 is cut to 16.
    EXPECT_EQ(BloomPostProcess::Iterations(2), 1);
    EXPECT_EQ(BloomPostProcess::Iterations(1 << 30), 16);
}

using PostProcessTest = ZephAppTest;

TEST_F(PostProcessTest, ToggleEnablesBloomOnlyInHighQualityEachTimeItIsEnabled) {
    app().LocalSettings()->IsHighQuality = false;
    platform::Object* cameraObject = platform::createObject("Camera", nullptr);
    // The object stays inactive while its components are added, so bloom and toggle are both in
    // place at the first activation.
    cameraObject->setActive(false);
    auto* bloom = cameraObject->add<BloomPostProcess>();
    cameraObject->add<PostProcessToggle>();
    cameraObject->setActive(true);
    EXPECT_FALSE(bloom->enabled());
    app().LocalSettings()->IsHighQuality = true;
    EXPECT_FALSE(bloom->enabled()) << "not before the next enable";
    // Going inactive and active again is what makes the toggle read the setting anew.
    cameraObject->setActive(false);
    cameraObject->setActive(true);
    EXPECT_TRUE(bloom->enabled());
}

TEST_F(PostProcessTest, FilmGrainChangesAtItsRateOfRunTimeAndHoldsWhilePaused) {
    auto material =
        std::make_shared<platform::render::Material>(platform::render::Shader::define("Film", {}), "Grain");
    auto* film = platform::createObject("Film")->add<FilmEffects>();
    film->FilmGrainMaterial = material;
    film->FrameRate = 12.0f;
    // Steps the application and counts the steps after which the seed differs from the one before.
    // A seed that holds for several steps counts once.
    const auto countChanges = [&](int frames) {
        int changes = 0;
        float last = material->getFloat(FilmEffects::NOISE_SEED_PROP_ID());
        for (int i = 0; i < frames; ++i) {
            step();
            const float now = material->getFloat(FilmEffects::NOISE_SEED_PROP_ID());
            changes += now != last;
            last = now;
        }
        return changes;
    };
    DeltaTimeManager::Instance()->UpdateAnimationDeltaTime(0.0f);
    EXPECT_EQ(countChanges(60), 0);
    DeltaTimeManager::Instance()->UpdateAnimationDeltaTime(1.0f);
    const int changes = countChanges(60);
    // At a rate of 12, sixty steps may bring at most 12 changes. The lower bound of 10 leaves room
    // for changes that fall just outside the counted steps.
    EXPECT_LE(changes, 12);
    EXPECT_GE(changes, 10);
    // The manager is a singleton, so the delta set here is dropped before another test can meet
    // it.
    DeltaTimeManager::Instance()->Dispose();
}

}  // namespace
}  // namespace kvo::zeph::test
