/*
 * Runs the frame-rate tracker on simulated frame times and checks its figures through start,
 * pause, resume and stop, then checks the state kept by the debug and cheat helpers. Tracker and
 * helpers are reached through static calls, so their state can outlive a test and has to be put
 * back.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/testkit/engine_test.hpp"
#include "util/cheats_util.hpp"
#include "util/fps_tracker.hpp"
#include "util/game_debug_util.hpp"

namespace kvo::zeph::test {
namespace {

class FPSTrackerTest : public platform::testkit::EngineTest {
protected:
    // Stopping comes before the engine is torn down, and is skipped when idle because Stop() then
    // logs a message.
    void TearDown() override {
        if (FPSTracker::IsRunning()) FPSTracker::Stop();
        EngineTest::TearDown();
    }
    // Steps until the next sample has been taken at the given frame time.
    void SampleAt(double frameTime) {
        setFrameDelta(frameTime);
        // The extra half frame keeps rounding in the summed frame times from ending the wait one
        // frame before the sample is due.
        stepSeconds(FPSTracker::SAMPLE_RATE + frameTime / 2);
    }
};

TEST_F(FPSTrackerTest, KeepsCurrentAverageMinimumAndMaximum) {
    FPSTracker::Start();
    SampleAt(1.0 / 60.0);
    EXPECT_NEAR(FPSTracker::FPSCurrent(), 60.0f, 0.01f);
    SampleAt(1.0 / 30.0);
    EXPECT_NEAR(FPSTracker::FPSCurrent(), 30.0f, 0.01f);
    EXPECT_NEAR(FPSTracker::FPSMin(), 30.0f, 0.01f);
    EXPECT_NEAR(FPSTracker::FPSMax(), 60.0f, 0.01f);
    // The average is taken over the samples, (60 + 30) / 2 = 45, not over the frame times, which
    // would give 40.
    EXPECT_NEAR(FPSTracker::FPSAvg(), 45.0f, 0.01f);

    // Paused: due samples only clear the current rate.
    FPSTracker::Pause();
    SampleAt(1.0 / 120.0);
    EXPECT_FLOAT_EQ(FPSTracker::FPSCurrent(), 0.0f);
    // Frames ran at 120 during the pause, yet the maximum stays at 60.
    EXPECT_NEAR(FPSTracker::FPSMax(), 60.0f, 0.01f);
    FPSTracker::Resume();
    SampleAt(1.0 / 120.0);
    EXPECT_NEAR(FPSTracker::FPSMax(), 120.0f, 0.05f);

    // A second start keeps the running figures.
    FPSTracker::Start();
    EXPECT_TRUE(logs().contains("FPS tracking already started."));
    EXPECT_NEAR(FPSTracker::FPSMin(), 30.0f, 0.01f);
    FPSTracker::Stop();
    const float avg = FPSTracker::FPSAvg();
    SampleAt(1.0 / 60.0);
    EXPECT_FLOAT_EQ(FPSTracker::FPSAvg(), avg);
    FPSTracker::Stop();
    EXPECT_TRUE(logs().contains("FPS tracking not running, nothing to stop."));
}

// Start() clears an earlier pause. The minimum starts at the largest float and the maximum at the
// lowest, so the first sample replaces both.
TEST_F(FPSTrackerTest, StopBeforeAnySampleLeavesTheStartValues) {
    FPSTracker::Pause();
    FPSTracker::Start();
    EXPECT_FALSE(FPSTracker::IsPaused());
    FPSTracker::Stop();
    EXPECT_EQ(FPSTracker::FPSMin(), std::numeric_limits<float>::max());
    EXPECT_EQ(FPSTracker::FPSMax(), -std::numeric_limits<float>::max());
    EXPECT_FLOAT_EQ(FPSTracker::FPSAvg(), 0.0f);
}

TEST(DormantDebugHooksTest, KeepTheirTablesAndState) {
    EXPECT_EQ(GameDebugUtil::STAGE_NAMES().size(), 11u);
    EXPECT_EQ(GameDebugUtil::STAGE_NAMES().at(EpisodeStageType::STAGE_8), "Act VIII");
    EXPECT_FALSE(GameDebugUtil::STAGE_NAMES().contains(EpisodeStageType::NIGHTMARE_RERUN1));
    EXPECT_EQ(GameDebugUtil::EPISODE_NAMES().at(EpisodeType::JUNKYARD), "3 Junkyard");
    GameDebugUtil::LogMessage("");
    GameDebugUtil::LogPlayerHit(GameDebugUtil::DamageType::OBSTACLE);
    EXPECT_TRUE(GameDebugUtil::CSV().empty());
    int raised = 0;
    CheatsUtil::OnCheatButtonsHidden().add([&] { ++raised; });
    CheatsUtil::SetAreCheatButtonsHidden(true);
    EXPECT_TRUE(CheatsUtil::AreCheatButtonsHidden());
    // The setter stores the flag without raising the event.
    EXPECT_EQ(raised, 0);
    // The handler refers to a local variable, so it must be removed before the test returns.
    CheatsUtil::OnCheatButtonsHidden().clear();
    CheatsUtil::SetAreCheatButtonsHidden(false);
}

}  // namespace
}  // namespace kvo::zeph::test
