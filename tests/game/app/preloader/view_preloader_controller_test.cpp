/*
 * Follows the application's own preloader view from the black splash through the title and
 * progress bar to the tap that opens the main menu, and checks that an outdated build never gets
 * that far. Each test first calls WaitForView, which fills the view and content fields the other
 * helpers rely on. From there the tests wait on visible changes and compare the view's widgets
 * with the state of its two command trees: the preload tree, which ends before the tap is offered,
 * and the start-up tree, which the tap creates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/dialogs/error_generic_controller.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/preloader/app_startup_command_sequence.hpp"
#include "app/preloader/preloader_command_sequence.hpp"
#include "app/preloader/title_screen_layout.hpp"
#include "app/preloader/view_preloader_content.hpp"
#include "app/preloader/view_preloader_controller.hpp"
#include "framework/content/content_group.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/ui/canvas_group.hpp"
#include "player/data/user_data.hpp"
#include "tests/game/app/preloader/preloader_test_fixture.hpp"
#include "ui/menu/view_main_controller.hpp"
#include "ui/widgets/loading_spinner.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph::test {
namespace {

class ViewPreloaderControllerTest : public PreloaderAppTest {
protected:
    // Returns the base type because the active controller changes during a test; callers cast it
    // and get null while another kind of controller is showing.
    std::shared_ptr<velmo::AbstractContentController> ActiveView() {
        return app().GetContentGroup("Gui VIEW")->ActiveController();
    }

    // The application's preloader view once its template is in place.
    void WaitForView() {
        ASSERT_TRUE(stepUntil(
            [&] {
                view = std::dynamic_pointer_cast<ViewPreloaderController>(ActiveView());
                return view && view->Content();
            },
            120, "preloader view"));
        content = view->Content();
    }

    std::string Copy(const char* key) { return app().m_LocaleManager->GetCopy(key); }
    // Reads through content, so WaitForView must have succeeded first.
    std::string TapPath() { return content->TapToBeginButton->object().path(); }

    // Shared ownership keeps the controller alive after the main menu has replaced it, so the test
    // can still ask whether it was disposed. The content pointer below does not own its object and
    // is not read after that point.
    std::shared_ptr<ViewPreloaderController> view;
    ViewPreloaderContent* content = nullptr;
};

TEST_F(ViewPreloaderControllerTest, SplashThenTitleThenTapLeadsToTheMainMenu) {
    WaitForView();
    EXPECT_EQ(TapPath(), "VFW_ContentRootGui/[CG] - Gui VIEW/ViewPreloader/BottomPanel/TapToBeginButton");
    const platform::Color black(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(content->FadeOverlay->color(), black);
    EXPECT_EQ(content->FadeBlocker->color(), black);
    // Played in: the tree runs behind the black splash.
    ASSERT_TRUE(stepUntil([&] { return view->PreloadSequence() != nullptr; }, 10, "preloader tree"));
    EXPECT_EQ(content->BuildNumberText->text(), "Build " + app().BuildNumber);
    EXPECT_TRUE(content->SplashScreens->activeSelf());
    EXPECT_FALSE(content->LoadingParent->activeSelf());
    // The source of load progress is dropped once the view has played in.
    EXPECT_EQ(view->ContentLoadProgress(), nullptr);

    // The splash part is over: the title shows with the progress bar.
    ASSERT_TRUE(stepUntil([&] { return content->LoadingParent->activeSelf(); }, 1200, "title revealed"));
    EXPECT_FALSE(content->SplashScreens->activeSelf());
    EXPECT_FALSE(content->TapToBeginButton->object().activeSelf());
    EXPECT_TRUE(content->TitleScreenLayout->EnableAnimations());
    // The extra 0.05 s lets the fade reach its end value instead of stopping a frame short.
    stepSeconds(ViewPreloaderController::ANIMATION_DURATION + 0.05);
    EXPECT_FLOAT_EQ(content->FadeBlocker->alpha(), 0.0f);

    // The tree has completed: the bar gives way to the tap to begin.
    ASSERT_TRUE(
        stepUntil([&] { return content->TapToBeginButton->object().activeSelf(); }, 1200, "tap offered"));
    // The view lets go of its tree on completion, so null here means finished; in the
    // outdated-build test the same pointer stays set.
    EXPECT_EQ(view->PreloadSequence(), nullptr);
    EXPECT_FLOAT_EQ(content->LoadingSlider->value(), 1.0f);
    EXPECT_FALSE(content->LoadingSlider->object().activeSelf());
    EXPECT_EQ(content->FlavourText->text(), Copy("TAP_TO_CONTINUE"));
    stepSeconds(ViewPreloaderController::ANIMATION_DURATION + 0.05);
    EXPECT_FLOAT_EQ(content->BottomCanvasGroup->alpha(), 1.0f);

    // One tap: one click sound, one tap-to-begin tree; a second tap does nothing.
    const int clicks = ClickPlays();
    ASSERT_TRUE(ui().click(TapPath()));
    // Held separately so that the second tap can be compared with the same tree, and its disposal
    // checked after the menu has taken over.
    auto startup = view->AppStartupSequence();
    ASSERT_NE(startup, nullptr);
    EXPECT_EQ(ClickPlays() - clicks, 1);
    // The click still finds its target; the unchanged tree and sound count show that it had no
    // effect.
    ASSERT_TRUE(ui().click(TapPath()));
    EXPECT_EQ(view->AppStartupSequence(), startup);
    EXPECT_EQ(ClickPlays() - clicks, 1);

    // The starting Ink, then the main menu replaces the preloader, which disposes its trees.
    ASSERT_TRUE(
        stepUntil([&] { return std::dynamic_pointer_cast<ViewMainController>(ActiveView()) != nullptr; }, 600,
                  "main menu shown"));
    // The fixture's record sets neither the Ink nor this flag, so both are results of the run.
    EXPECT_EQ(app().UserData()->Ink(), 10);
    EXPECT_TRUE(app().UserData()->HasReceivedStartingInk());
    EXPECT_TRUE(view->IsDisposed());
    EXPECT_TRUE(startup->IsDisposed());
}

TEST_F(ViewPreloaderControllerTest, OutdatedBuildNeverOffersTheTap) {
    // Must be changed before the tree reaches its version check.
    app().BuildNumber = "0.0.1";
    WaitForView();
    ASSERT_TRUE(stepUntil([&] { return app().OpenDialog() != nullptr; }, 1200, "update dialog"));
    EXPECT_EQ(app().OpenDialog()->DataVO()->Header, Copy("CP_MODAL_UPDATE_REQUIRED_HEADER"));
    // Time keeps running with the dialog open, to show that the tree does not move on by itself.
    stepSeconds(5.0);
    EXPECT_TRUE(content->LoadingParent->activeSelf());
    EXPECT_NE(view->PreloadSequence(), nullptr);
    // 0.16 is the last marker before 0.2, "Downloading Assets", so the tree is held between these
    // two.
    EXPECT_NEAR(view->PreloadSequence()->Progress(), 0.16f, 1e-6f);
    // The button's object was never activated, so the click is refused as inactive and no start-up
    // tree is created.
    EXPECT_EQ(ui().click(TapPath()), platform::testkit::ClickResult::inactive());
    EXPECT_EQ(view->AppStartupSequence(), nullptr);
}

}  // namespace
}  // namespace kvo::zeph::test
