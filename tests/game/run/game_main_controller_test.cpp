/*
 * Checks how the game's main screen reports its loading progress and in which order it brings a
 * run up. The progress test writes the framework's progress fields through a subclass and reads
 * the weighted sums back. The start-up test steps a real run from the built world through the HUD
 * and its intro, then clears the content group to end it.
 */
#include <gtest/gtest.h>

#include "framework/content/content_group.hpp"
#include "run/game/game_main_controller.hpp"
#include "tests/game/run/run_test.hpp"
#include "ui/run/view_game_controller.hpp"

namespace kvo::zeph::test {
namespace {

class GameMainControllerTest : public RunTest {
protected:
    // Null when the group is missing or its active controller is of another type, so callers have
    // to check. The result shares ownership and keeps the screen alive while it is held.
    std::shared_ptr<GameMainController> Screen() {
        velmo::ContentGroup* group = app().GetContentGroup(GameMainController::CONTENT_GROUP_ID);
        return group ? std::dynamic_pointer_cast<GameMainController>(group->ActiveController()) : nullptr;
    }
};

// A test view of the progress fields the framework fills while the screen loads.
class ProgressProbe : public GameMainController {
public:
    using GameMainController::GameMainController;
    void Set(float templateLoad, float ownDownload, float ownLoad, float hudDownload = 0.0f,
             float promptDownload = 0.0f) {
        m_ContentTemplateLoadProgress = templateLoad;
        m_LibraryDownloadToDiskProgress = ownDownload;
        m_LibraryLoadIntoMemoryProgress = ownLoad;
        m_ViewGameControllerAssetsToDownloadProgress = hudDownload;
        m_PromptGameOverControllerAssetsToDownloadProgress = promptDownload;
    }
};

TEST_F(GameMainControllerTest, LoadingProgressWeighsTemplateLoadAndTheThreeDownloads) {
    // The probe needs a world session, and the last check needs a screen that has really finished
    // loading.
    ASSERT_TRUE(StartRun());
    ProgressProbe probe(world().Session());
    probe.Set(0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(probe.GetLoadingProgress(), 0.0f);
    probe.Set(0.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(probe.GetDownloadToDiskProgress(), 0.4f);
    probe.Set(1.0f, 1.0f, 1.0f);
    // The template weighs 0.2 and the downloads 0.8. Only the screen's own download, worth 0.4 of
    // that part, is done, which gives 0.2 + 0.32 = 0.52; the finished load into memory adds
    // nothing.
    EXPECT_FLOAT_EQ(probe.GetLoadingProgress(), 0.2f + 0.8f * 0.4f)
        << "the HUD's and prompt's downloads not done";
    probe.Dispose();

    // The running screen's own downloads are all done.
    std::shared_ptr<GameMainController> screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(screen->GetDownloadToDiskProgress(), 1.0f);
}

TEST_F(GameMainControllerTest, WorldIsBuiltWithTheTemplateAndTheRunStartsWhenTheHudIsIn) {
    // Taken before the run begins, because starting it costs one.
    const int32_t tickets = app().UserData()->EnergyAmount();
    // Drives the start by hand, so that the test can stop between the built world, the started run
    // and the ended intro.
    driver = std::make_unique<RunDriver>(EpisodeType::CITY, EpisodeStageType::STAGE_1);
    ASSERT_TRUE(driver->Begin(1));
    ASSERT_TRUE(stepUntil([] { return Environment::Instance() != nullptr; }, 600, "world built"));
    std::shared_ptr<GameMainController> screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(GameSession::IS_IN_GAME);
    ASSERT_TRUE(stepUntil([&] { return screen->IsRunStarted(); }, 600, "run started"));
    ASSERT_NE(screen->ViewGameController(), nullptr);
    EXPECT_EQ(screen->ViewGameController()->State(), velmo::ContentState::PlayedIn);
    EXPECT_EQ(app().UserData()->EnergyAmount(), tickets - 1);
    EXPECT_TRUE(world().IsSimulationStarted());
    EXPECT_FALSE(screen->ViewGameController()->HasEndedIntro());
    EXPECT_TRUE(world().IsPaused()) << "the simulation starts paused behind the intro";
    ASSERT_TRUE(stepUntil([&] { return screen->ViewGameController()->HasEndedIntro(); }, 600, "intro ended"));
    EXPECT_FALSE(world().IsPaused()) << "the intro's end resumed it";
    // Lets go of the test's own reference first, since it would keep the screen alive beyond the
    // clearing of its group.
    screen = nullptr;
    app().GetContentGroup(GameMainController::CONTENT_GROUP_ID)->Clear();
    StepRun(2);
    EXPECT_FALSE(GameSession::IS_IN_GAME);
}

}  // namespace
}  // namespace kvo::zeph::test
