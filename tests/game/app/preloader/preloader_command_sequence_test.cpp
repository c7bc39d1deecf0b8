/*
 * Drives a preloader command tree inside a started application and checks the order of its
 * progress reports, the point at which its splash callback fires, and that disposal silences it.
 * SetUp waits for the view's own tree, disposes it and builds a separate one whose callbacks write
 * into the fixture's counters and snapshots. A test then calls Execute, advances frames with
 * stepUntil or stepSeconds and reads those fields. The callbacks capture the fixture, so TearDown
 * disposes the tree before the application goes down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/preloader/preloader_command_sequence.hpp"
#include "app/preloader/view_preloader_controller.hpp"
#include "framework/content/content_group.hpp"
#include "platform/core/time.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "player/data/user_data.hpp"
#include "tests/game/app/preloader/preloader_test_fixture.hpp"
#include "util/music_manager.hpp"

namespace kvo::zeph::test {
namespace {

// A preloader tree of its own; the application's preloader view stops its tree as soon as it starts.
class PreloaderCommandSequenceTest : public PreloaderAppTest {
protected:
    struct Report {
        float Progress;
        std::string FlavourText;
    };

    void SetUp() override {
        PreloaderAppTest::SetUp();
        std::shared_ptr<ViewPreloaderController> view;
        ASSERT_TRUE(stepUntil(
            [&] {
                // The cast gives null while some other controller is active, and the view can
                // exist before its tree does, so both are tested before the wait ends.
                view = std::dynamic_pointer_cast<ViewPreloaderController>(
                    app().GetContentGroup("Gui VIEW")->ActiveController());
                return view && view->PreloadSequence();
            },
            120, "the view's tree"));
        view->PreloadSequence()->Dispose();
        // Its first step's file work finishes.
        stepSeconds(0.5);
        // The disposed tree must not have set up the player data, or the later checks of this flag
        // would say nothing about the new tree.
        ASSERT_FALSE(app().UserDataIsInitialized());

        sequence = std::make_shared<PreloaderCommandSequence>(
            nullptr, nullptr, nullptr, [this](void* sender, const velmo::EventArgs&) {
                ++splashCalls;
                splashSender = sender;
                // Snapshots are taken inside the callback because the tree runs on afterwards: by
                // completion there are 11 reports and tracking is initialized, so a later read
                // could not show the order.
                reportsAtSplash = int(reports.size());
                secondsAtSplash = platform::Time::time() - startTime;
                notificationsAtSplash = app().NotificationManager != nullptr;
                trackingAtSplash = app().m_TrackingManager->IsInitialized();
            });
        sequence->OnProgress.add([this] {
            reports.push_back({sequence->Progress(), sequence->FlavourText()});
        });
        sequence->OnComplete.add([this] {
            ++completions;
            reportsAtComplete = int(reports.size());
        });
    }

    void TearDown() override {
        // TearDown also runs after a failed SetUp, when the sequence may not have been built yet.
        if (sequence) sequence->Dispose();
        PreloaderAppTest::TearDown();
    }

    void Execute() {
        // Taken before the tree starts, so that secondsAtSplash also covers work done inside the
        // Execute call itself.
        startTime = platform::Time::time();
        sequence->Execute();
    }

    std::shared_ptr<PreloaderCommandSequence> sequence;
    std::vector<Report> reports;
    int splashCalls = 0;
    int completions = 0;
    // -1 cannot be a real report count. The two flags below likewise start at the opposite of what
    // the first test expects, so a callback that never ran cannot pass for a correct one.
    int reportsAtSplash = -1;
    int reportsAtComplete = -1;
    void* splashSender = nullptr;
    float startTime = 0.0f;
    float secondsAtSplash = 0.0f;
    bool notificationsAtSplash = false;
    bool trackingAtSplash = true;
};

TEST_F(PreloaderCommandSequenceTest, ReportsEveryMarkerInOrderThenCompletesOnce) {
    EXPECT_EQ(sequence->FlavourText(), "Loading Data");
    EXPECT_FLOAT_EQ(sequence->Progress(), 0.0f);
    Execute();
    ASSERT_TRUE(stepUntil([&] { return completions > 0; }, 1200, "preloader tree complete"));

    // The last two entries are equal: a raise counts even when neither progress nor text has
    // changed.
    const std::vector<Report> expected = {
        {0.02f, "Loading Data"},      {0.04f, "Loading Data"},      {0.06f, "Loading Data"},
        {0.08f, "Loading Data"},      {0.09f, "Loading Data"},      {0.1f, "Initializing Data"},
        {0.14f, "Initializing Data"}, {0.16f, "Initializing Data"}, {0.2f, "Downloading Assets"},
        {1.0f, "Launching Game"},     {1.0f, "Launching Game"},
    };
    // Stops the test on a wrong count, so the loop below cannot index past the end of the reports.
    ASSERT_EQ(reports.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(reports[i].Progress, expected[i].Progress, 1e-6f);
        EXPECT_EQ(reports[i].FlavourText, expected[i].FlavourText);
    }
    // The full count shows that OnComplete comes after the last marker, not between the two at
    // 1.0.
    EXPECT_EQ(reportsAtComplete, int(expected.size()));
    EXPECT_FLOAT_EQ(sequence->Progress(), 1.0f);

    // The splash part ends after the data part, consent, notifications and analytics, before tracking.
    EXPECT_EQ(splashCalls, 1);
    EXPECT_EQ(splashSender, sequence.get());
    // Six reports means the markers 0.02 to 0.1 had been raised and 0.14 had not.
    EXPECT_EQ(reportsAtSplash, 6);
    EXPECT_TRUE(notificationsAtSplash);
    EXPECT_FALSE(trackingAtSplash);
    EXPECT_TRUE(app().m_TrackingManager->IsInitialized());
    // The splash fade alone takes a second.
    EXPECT_GE(secondsAtSplash, 1.0f - 1e-4f);

    EXPECT_EQ(app().MusicManager->CurrentTrackKey(), "MusicMainMenu.asset");
    EXPECT_TRUE(app().UserDataIsInitialized());

    // One more second gives a repeated completion or a late marker the time to show up.
    stepSeconds(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(reports.size(), expected.size());
}

TEST_F(PreloaderCommandSequenceTest, DisposedMidTreeRaisesNothingMore) {
    Execute();
    ASSERT_TRUE(stepUntil([&] { return !reports.empty(); }, 600, "first data marker"));
    const size_t seen = reports.size();
    // At most four reports puts the disposal no later than the 0.08 marker. The splash callback
    // comes after six, so its count of 0 below is the disposal's doing.
    ASSERT_LT(seen, 5u);
    sequence->Dispose();
    stepSeconds(5.0);
    EXPECT_EQ(reports.size(), seen);
    EXPECT_EQ(splashCalls, 0);
    EXPECT_EQ(completions, 0);
    // The data part stopped where it was: the player record was never resolved.
    EXPECT_FALSE(app().UserDataIsInitialized());
}

}  // namespace
}  // namespace kvo::zeph::test
