/*
 * Checks two behaviours shared by the screens: how loading progress is weighted and reported, and
 * how a canvas is sorted by its distance to the interface camera. Progress tests attach a recorder
 * before the screen is shown, let it play in or dispose it midway, and then examine the recorded
 * samples. Sorting tests show screens in several content groups and compare each canvas with a
 * distance worked out from the group's order. The progress checks run on both a canvas screen and
 * a game screen, which must report alike.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/loader/blocker_controller.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "tests/game/app/screens/screen_test_fixture.hpp"

namespace kvo::zeph::test {
namespace {

struct WeightCase {
    float templateLoad, download, load, expected;
};

TEST_F(ScreenTest, LoadingProgressWeighsTemplateDownloadAndLoad) {
    // The weights are 0.1 for the template, 0.8 for the download and 0.1 for the load. The last
    // row gives 0.025 + 0.6 + 0 = 0.625.
    const std::vector<WeightCase> cases = {
        {0, 0, 0, 0.0f}, {1, 0, 0, 0.1f}, {0, 1, 0, 0.8f},          {0, 0, 1, 0.1f},
        {0, 1, 1, 0.9f}, {1, 1, 1, 1.0f}, {0.5f, 0.5f, 0.5f, 0.5f}, {0.25f, 0.75f, 0.0f, 0.625f}};
    TestScreenController screen;
    TestGameScreenController game;
    // The same two controllers serve all rows. Going from 1.0 back to 0.5 shows that the value
    // comes from the current inputs and is not held at its highest.
    for (const WeightCase& c : cases) {
        screen.SetProgresses(c.templateLoad, c.download, c.load);
        game.SetProgresses(c.templateLoad, c.download, c.load);
        EXPECT_FLOAT_EQ(screen.GetLoadingProgress(), c.expected) << c.templateLoad << c.download << c.load;
        EXPECT_FLOAT_EQ(game.GetLoadingProgress(), c.expected) << c.templateLoad << c.download << c.load;
    }
    screen.Dispose();
    game.Dispose();
}

// What a listener sees at one raise; the download and state are read at that moment because both
// change later.
struct Sample {
    float progress;
    float download;
    velmo::ContentState state;
};

// Records every raise of a screen's progress source.
template <typename Controller>
std::shared_ptr<std::vector<Sample>> Record(const std::shared_ptr<Controller>& controller) {
    // Shared between the listener and the caller, so the samples remain valid whichever lets go
    // first.
    auto samples = std::make_shared<std::vector<Sample>>();
    // The listener is stored in the controller's own progress source. A shared pointer here would
    // make the controller keep itself alive, so a plain one is captured.
    Controller* raw = controller.get();
    // Call this before the screen has played in, since the source is null afterwards.
    controller->ContentLoadProgress()->OnLoadProgress.add([samples, raw](float progress) {
        samples->push_back({progress, raw->DownloadProgress(), raw->State()});
    });
    return samples;
}

// Expects progress that never falls and never passes 1, with no raise once the screen has played
// in. Equal neighbours are allowed, because polling goes on while nothing changes.
template <typename Controller>
void ExpectPolledUntilPlayIn(const std::shared_ptr<Controller>& controller,
                             const std::vector<Sample>& samples) {
    ASSERT_FALSE(samples.empty());
    float last = 0.0f;
    for (const Sample& s : samples) {
        EXPECT_GE(s.progress, last);
        EXPECT_LE(s.progress, 1.0f);
        // A finished download is worth 0.8 by itself, so a lower total would not match the inputs
        // of the same frame.
        if (s.download == 1.0f) {
            EXPECT_GE(s.progress, 0.8f);
        }
        EXPECT_NE(s.state, velmo::ContentState::PlayedIn);
        last = s.progress;
    }
    // Polling may end before a sample shows 1, so the last one need only include the full
    // download; the controller itself must then report exactly 1.
    EXPECT_GE(samples.back().progress, 0.8f);
    EXPECT_FLOAT_EQ(controller->GetLoadingProgress(), 1.0f);
    EXPECT_EQ(controller->ContentLoadProgress(), nullptr);
}

TEST_F(ScreenTest, ProgressIsRaisedEveryFrameFromPreloadUntilPlayedIn) {
    auto screen = std::make_shared<TestScreenController>();
    auto samples = Record(screen);
    step(3);
    EXPECT_TRUE(samples->empty());  // nothing polls before the preload starts
    EXPECT_FALSE(screen->ContentLoadProgress()->IsPolling());
    ShowAndWait(screen);
    ExpectPolledUntilPlayIn(screen, *samples);
    // Ten more frames without a new sample show that polling has ended and is not merely slow.
    const size_t count = samples->size();
    step(10);
    EXPECT_EQ(samples->size(), count);
}

TEST_F(ScreenTest, GameScreenReportsTheSameProgressWithoutCanvasWork) {
    auto game = std::make_shared<TestGameScreenController>();
    auto samples = Record(game);
    ShowAndWait(game);
    ExpectPolledUntilPlayIn(game, *samples);
    const size_t count = samples->size();
    step(10);
    EXPECT_EQ(samples->size(), count);
    logs().expectNoErrors();
}

TEST_F(ScreenTest, DisposingBeforePlayInStopsThePolling) {
    auto screen = std::make_shared<TestScreenController>();
    auto samples = Record(screen);
    // Held here because the controller drops its own reference on disposal, and the source is
    // still examined after that.
    std::shared_ptr<ContentLoadProgress> progress = screen->ContentLoadProgress();
    // Shown without waiting, so that the disposal falls in the middle of loading.
    manager->Show(screen);
    step(3);
    ASSERT_TRUE(progress->IsPolling());
    screen->Dispose();
    EXPECT_EQ(screen->ContentLoadProgress(), nullptr);
    EXPECT_TRUE(progress->IsDisposed());
    EXPECT_FALSE(progress->IsPolling());
    const size_t count = samples->size();
    step(10);
    EXPECT_EQ(samples->size(), count);
}

struct SortCase {
    const char* group;
    float order;
};

// Groups sit at z = -order; the camera at CAMERA_Z, so a higher group is nearer and sorts above.
TEST_F(ScreenTest, CanvasSortsByItsGroupsDistanceToTheInterfaceCamera) {
    const std::vector<SortCase> cases = {{"Gui VIEW", 0.0f}, {"Gui PROMPT", 15.0f}};
    std::vector<std::shared_ptr<velmo::AbstractContentController>> screens;
    std::vector<float> expectedDistance;
    for (const SortCase& c : cases) {
        screens.push_back(ShowAndWait(std::make_shared<TestScreenController>(c.group)));
        // With the camera at z = -1000, order 0 gives a distance of 1000 and order 15 gives 985.
        expectedDistance.push_back(-c.order - CAMERA_Z);
    }
    // The blocker and loader sit in groups of order 75 and 78, so their distances are 925 and 922.
    // Screens are added from lowest to highest group, which the rising-order check below depends
    // on.
    screens.push_back(ShowAndWait(std::make_shared<BlockerController>()));
    expectedDistance.push_back(-75.0f - CAMERA_Z);
    screens.push_back(ShowAndWait(std::make_shared<LoaderGenericController>()));
    expectedDistance.push_back(-78.0f - CAMERA_Z);

    // Lower than all the expected orders, so the first comparison passes.
    int previousOrder = -100000;
    for (size_t i = 0; i < screens.size(); ++i) {
        platform::ui::Canvas* canvas = CanvasOf(*screens[i]);
        ASSERT_NE(canvas, nullptr) << i;
        EXPECT_EQ(canvas->worldCamera(), camera) << i;
        EXPECT_FALSE(canvas->pixelPerfect()) << i;
        EXPECT_FLOAT_EQ(canvas->planeDistance(), expectedDistance[i]) << i;
        // The negated distance makes nearer canvases sort higher: -922 for the loader is above
        // -925 for the blocker.
        EXPECT_EQ(canvas->sortingOrder(), -static_cast<int>(expectedDistance[i])) << i;
        EXPECT_GT(canvas->sortingOrder(), previousOrder) << i;
        previousOrder = canvas->sortingOrder();
    }
    logs().expectNoErrors();
}

TEST_F(ScreenTest, FractionalDistanceTruncatesTowardsZero) {
    camera->object().transform().setPosition(platform::Vec3(0.0f, 0.0f, CAMERA_Z - 0.75f));
    auto screen = ShowAndWait(std::make_shared<TestScreenController>());
    platform::ui::Canvas* canvas = CanvasOf(*screen);
    ASSERT_NE(canvas, nullptr);
    EXPECT_FLOAT_EQ(canvas->planeDistance(), 1000.75f);
    // -1000.75 becomes -1000; rounding down would give -1001.
    EXPECT_EQ(canvas->sortingOrder(), -1000);
}

TEST_F(ScreenTest, ScreenWithoutCameraLogsAndStillPlaysIn) {
    platform::destroy(&camera->object());
    // Lets the destruction take effect before the screen looks for its camera.
    step();
    auto screen = ShowAndWait(std::make_shared<TestScreenController>());
    EXPECT_TRUE(logs().contains("No camera tagged VFW_Camera2DGui"));
    EXPECT_EQ(CanvasOf(*screen)->worldCamera(), nullptr);
}

}  // namespace
}  // namespace kvo::zeph::test
