/*
 * Steps the splash command through simulated time on a small object tree built by hand and checks
 * when it ends. After Execute, completion needs two things in either order: the one-second fade
 * has ended and the pre-title work has been reported complete. If the fade ends first, the spinner
 * fills the wait. The last case starts the fade-in directly, where a tap on the button cuts it
 * short.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/preloader/animate_splash_screen_command.hpp"
#include "platform/core/object.hpp"
#include "platform/testkit/engine_test.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "ui/widgets/loading_spinner.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph::test {
namespace {

// The widgets are plain pointers into the engine's object tree, while the command is shared and
// refers to them.
class AnimateSplashScreenCommandTest : public platform::testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::Object* root = platform::ui::createUIObject("Splash");
        overlay = platform::ui::createUIObject("FadeOverlay", &root->transform())->add<platform::ui::Image>();
        overlay->setColor(platform::Color(0.0f, 0.0f, 0.0f, 1.0f));
        platform::Object* spinnerObject = platform::ui::createUIObject("LoadingSpinner", &root->transform());
        spinner = spinnerObject->add<LoadingSpinner>();
        spinner->Spinner =
            platform::ui::createUIObject("Image", &spinnerObject->transform())->add<platform::ui::Image>();
        button = platform::ui::createUIObject("TapToBeginButton", &root->transform())->add<SFXButton>();
        command = std::make_shared<AnimateSplashScreenCommand>(button, overlay, spinner);
        // Counts completions instead of setting a flag, so a second one would be noticed.
        command->OnComplete.add([this](void*, const velmo::EventArgs&) { ++completions; });
    }

    void TearDown() override {
        // The command goes first, while the widgets it refers to still exist.
        command->Dispose();
        EngineTest::TearDown();
    }

    platform::ui::Image* overlay = nullptr;
    LoadingSpinner* spinner = nullptr;
    SFXButton* button = nullptr;
    std::shared_ptr<AnimateSplashScreenCommand> command;
    int completions = 0;
};

// The pre-title work ends before the one-second fade: no spinner, done when that first fade ends.
TEST_F(AnimateSplashScreenCommandTest, EarlyPreTitleWorkEndsWithTheFirstFade) {
    // Made visible beforehand, so the zero alpha after Execute shows that the command hides the
    // spinner.
    spinner->Spinner->setAlpha(1.0f);
    command->Execute();
    EXPECT_FLOAT_EQ(spinner->Spinner->alpha(), 0.0f);
    stepSeconds(0.5);
    command->HandleOnPreTitleCommandComplete();
    // 0.5 + 0.45 = 0.95 s, just short of the fade's end; the next 0.1 s passes it.
    stepSeconds(0.45);
    EXPECT_EQ(completions, 0);
    stepSeconds(0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(spinner->IsTurning());
    EXPECT_FLOAT_EQ(spinner->Spinner->alpha(), 0.0f);
    EXPECT_EQ(overlay->color(), platform::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

// The pre-title work ends after the fade: the spinner shows from one second on until then.
TEST_F(AnimateSplashScreenCommandTest, LatePreTitleWorkShowsTheSpinnerUntilItEnds) {
    command->Execute();
    stepSeconds(0.95);
    EXPECT_FALSE(spinner->IsTurning());
    stepSeconds(0.1);
    EXPECT_TRUE(command->HasFadeCompleted());
    EXPECT_TRUE(spinner->IsTurning());
    // The spinner's own fade-in takes half a second, so it is fully visible by now.
    stepSeconds(0.6);
    EXPECT_FLOAT_EQ(spinner->Spinner->alpha(), 1.0f);
    EXPECT_EQ(completions, 0);
    command->HandleOnPreTitleCommandComplete();
    // Completion happens inside the call, with no frame in between, because the fade is already
    // over.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(spinner->IsTurning());
    EXPECT_FLOAT_EQ(spinner->Spinner->alpha(), 0.0f);
}

// The display path: a tap during the fade-in fades back to black over what is left of it.
TEST_F(AnimateSplashScreenCommandTest, TapDuringFadeInCutsTheSplashShort) {
    command->FadeIn();
    stepSeconds(0.5);
    const float alpha = overlay->alpha();
    ASSERT_LT(alpha, 1.0f);
    button->onClick.invoke();
    // The way back to black takes one second per unit of missing alpha. At alpha 0.5 that is 0.5
    // s: not finished after 0.45 s, finished after 0.55 s.
    stepSeconds(1.0 - alpha - 0.05);
    EXPECT_FALSE(command->HasFadeCompleted());
    stepSeconds(0.1);
    EXPECT_TRUE(command->HasFadeCompleted());
    EXPECT_FLOAT_EQ(overlay->alpha(), 1.0f);
    // The tap listener went with the fade-in.
    EXPECT_EQ(button->onClick.runtimeCount(), 1);
}

}  // namespace
}  // namespace kvo::zeph::test
