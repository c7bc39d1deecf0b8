/*
 * Checks the loading spinner's fade and rotation by stepping simulated time. Showing sets the
 * alpha to 0, starts a half-second fade-in and turns the image through one update handle that the
 * spinners share. Hiding either ends at once or fades out from the current alpha, and the turning
 * stops and the callback runs when that is done. A new show or hide takes over from a fade that is
 * still running.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/delayed/update_handle.hpp"
#include "platform/core/object.hpp"
#include "platform/testkit/engine_test.hpp"
#include "platform/tween/tween_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "ui/widgets/loading_spinner.hpp"

namespace kvo::zeph::test {
namespace {

class LoadingSpinnerTest : public platform::testkit::EngineTest {
protected:
    // The three colour channels differ and alpha starts at 0, so a fade that touched more than
    // alpha would show. The scene object owns the returned spinner.
    LoadingSpinner* MakeSpinner(const std::string& name = "Spinner") {
        platform::Object* object = platform::ui::createUIObject(name);
        LoadingSpinner* spinner = object->add<LoadingSpinner>();
        platform::Object* image = platform::ui::createUIObject("Image", &object->transform());
        spinner->Spinner = image->add<platform::ui::Image>();
        spinner->Spinner->setColor(platform::Color(0.2f, 0.4f, 0.6f, 0.0f));
        return spinner;
    }

    // The image's turn about z in degrees, in (-180, 180].
    static float Turn(const LoadingSpinner& spinner) {
        // A clockwise turn can read as a large positive angle: 310 becomes -50.
        float z = spinner.Spinner->object().transform().localEulerAngles().z;
        while (z > 180.0f) z -= 360.0f;
        return z;
    }
};

TEST_F(LoadingSpinnerTest, ShowFadesInAndTurnsClockwiseOnOneSharedHandle) {
    LoadingSpinner* spinner = MakeSpinner();
    LoadingSpinner* other = MakeSpinner("Other");
    ASSERT_NE(LoadingSpinner::SharedUpdateHandle(), nullptr);
    EXPECT_EQ(LoadingSpinner::SharedUpdateHandle()->ID(), "[UH] - LoadingSpinner");
    EXPECT_FALSE(other->IsTurning());

    spinner->Spinner->setAlpha(0.7f);
    spinner->ShowSpinner();
    // A second show restarts the fade and does not turn it faster.
    spinner->ShowSpinner();
    EXPECT_TRUE(spinner->IsTurning());
    EXPECT_FLOAT_EQ(spinner->Spinner->alpha(), 0.0f);
    stepSeconds(0.25);
    EXPECT_GT(spinner->Spinner->alpha(), 0.0f);
    EXPECT_LT(spinner->Spinner->alpha(), 1.0f);
    stepSeconds(0.25);
    EXPECT_FLOAT_EQ(spinner->Spinner->alpha(), 1.0f);
    // Colour kept; -100 degrees per second.
    EXPECT_FLOAT_EQ(spinner->Spinner->color().g, 0.4f);
    // Half a second at -100 degrees per second gives -50; had the second show registered again, it
    // would be near -100. The tolerance is a little more than one frame's turn of 1.7 degrees.
    EXPECT_NEAR(Turn(*spinner), -50.0f, 2.0f);
    // The other spinner was not shown, so the shared handle must not turn it.
    EXPECT_NEAR(Turn(*other), 0.0f, 1e-4f);
}

TEST_F(LoadingSpinnerTest, HideFadesFromTheCurrentAlphaOrVanishesAtOnce) {
    LoadingSpinner* spinner = MakeSpinner();
    spinner->ShowSpinner();
    stepSeconds(0.5);

    // Immediate: alpha 0, turning stopped and the callback run inside the call.
    int calls = 0;
    spinner->HideSpinner([&] { ++calls; }, true);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(spinner->Spinner->alpha(), 0.0f);
    EXPECT_FALSE(spinner->IsTurning());

    // Gradual from alpha 0.4: over 0.2 s.
    spinner->ShowSpinner();
    spinner->Spinner->setAlpha(0.4f);
    // Stops the fade-in that the show has just started, which would otherwise overwrite the alpha
    // of 0.4.
    platform::tween::killTarget(spinner->Spinner.get());
    spinner->HideSpinner([&] { ++calls; }, false);
    // A fade from full alpha takes 0.5 s, so from 0.4 it takes 0.4 × 0.5 = 0.2 s. It is still
    // running at 0.15 s and done at 0.25 s.
    stepSeconds(0.15);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(spinner->IsTurning());
    stepSeconds(0.1);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(spinner->IsTurning());
    EXPECT_FLOAT_EQ(spinner->Spinner->alpha(), 0.0f);

    // A hide interrupted by another hide drops the first callback.
    spinner->ShowSpinner();
    // Reaches full alpha, so the first hide has half a second to go when the second one interrupts
    // it a frame later.
    stepSeconds(0.5);
    int first = 0;
    spinner->HideSpinner([&] { ++first; }, false);
    step();
    spinner->HideSpinner([&] { ++calls; }, false);
    stepSeconds(1.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(calls, 3);
}

TEST_F(LoadingSpinnerTest, DestroyedSpinnerStopsTurning) {
    LoadingSpinner* spinner = MakeSpinner();
    spinner->ShowSpinner();
    step();
    platform::destroy(&spinner->object());
    // The shared handle outlives a single spinner, so a destroyed one has to take its listener
    // off. The steps after this run past the end of its unfinished fade-in.
    EXPECT_EQ(LoadingSpinner::SharedUpdateHandle()->OnUpdate.count(), 0u);
    stepSeconds(0.6);
}

}  // namespace
}  // namespace kvo::zeph::test
