// The hardest nightmare played for a long span with every revive taken through the game-over
// prompt: the run goes on, the boss dies and rises, and what the run holds stops growing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "tests/game/run/revive_accepter.hpp"
#include "tests/game/run/run_test.hpp"

namespace kvo::zeph::test {
namespace {

constexpr int FRAMES_PER_MINUTE = 60 * 60;
constexpr int MINUTES = 30;

// "key=value ..." of a census line.
std::map<std::string, int64_t> ParseCensus(const std::string& line) {
    std::map<std::string, int64_t> counts;
    std::istringstream in(line);
    std::string pair;
    while (in >> pair) {
        const size_t at = pair.find('=');
        if (at != std::string::npos) counts[pair.substr(0, at)] = std::stoll(pair.substr(at + 1));
    }
    return counts;
}

class NightmareLongRunSlowTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        if (HasFatalFailure()) return;
        // Nearer groups take the pointer first, as on the device: the dialogs over the prompt.
        app().GuiCamera2D()->object().transform().setPosition(platform::Vec3(0.0f, 0.0f, -1000.0f));
        ASSERT_TRUE(ReviveAccepter::GiveInkForEveryRevive());
    }
};

TEST_F(NightmareLongRunSlowTest, EveryReviveTakenKeepsTheRunGoingAndNothingGrowsFromMinuteOne) {
    ASSERT_TRUE(StartRun(EpisodeType::PIRATE, EpisodeStageType::NIGHTMARE_RERUN5, 9));
    ReviveAccepter accepter([this](int frames) { StepRun(frames); });
    std::vector<std::map<std::string, int64_t>> minutes;  // census after each minute
    int stillFrames = 0;
    for (int minute = 1; minute <= MINUTES; ++minute) {
        while (driver->Frames() < int64_t(minute) * FRAMES_PER_MINUTE) {
            ASSERT_TRUE(Environment::Instance()) << "the run's world went at frame " << driver->Frames();
            const int64_t before = driver->Frames();
            // The player throws six times a second, so the boss is hit, dies and rises.
            if (before % 10 == 0) platform::input::InputControl::keyDown(platform::input::Key::Space);
            if (before % 10 == 1) platform::input::InputControl::keyUp(platform::input::Key::Space);
            StepRun(1);
            accepter.Poll();
            // While the prompt is up the run's frames stand still; a prompt left unanswered is a stall.
            ASSERT_LT(driver->Frames() == before ? ++stillFrames : (stillFrames = 0), 2000)
                << "the run stood still at frame " << before << " after " << accepter.Revives() << " revives";
        }
        minutes.push_back(ParseCensus(RunDriver::Census()));
    }
    EXPECT_FALSE(driver->IsEnded()) << driver->Summary();
    std::cout << driver->Summary() << " revives=" << accepter.Revives()
              << " last_cost=" << accepter.LastCost() << "\n";

    int bossDeaths = 0;
    int bossRisings = 0;
    for (const RunEvent& event : driver->Log()) {
        if (event.Kind != "hp" || event.Subject != "BOSS") continue;
        if (event.Values.ends_with("->0")) ++bossDeaths;
        if (event.Values.starts_with("0->")) ++bossRisings;
    }
    EXPECT_GE(bossDeaths, 1);
    EXPECT_GE(bossRisings, 1);

    const auto& first = minutes.front();
    const auto& last = minutes.back();
    // Counts only a leak raises: none above minute 1's.
    for (const char* key : {"update_handles", "timer_calls", "delta_time_subscribers", "dtm_animators"})
        EXPECT_LE(last.at(key), first.at(key)) << key;
    // Counts that follow what is on the track: within a quarter above the early peak.
    for (const char* key : {"actors", "dtm_tweens", "dtm_sequences", "tweens"}) {
        int64_t peak = 0;
        for (size_t m = 0; m < std::min<size_t>(5, minutes.size()); ++m)
            peak = std::max(peak, minutes[m].at(key));
        EXPECT_LE(last.at(key), peak + peak / 4) << key;
    }
    // Pools keep each key's peak: what they made and the live objects have settled by the end.
    const auto& late = minutes[minutes.size() - 4];
    for (const char* key : {"objects", "pool_made"})
        EXPECT_LT(double(last.at(key)), double(late.at(key)) * 1.02)
            << key << " grew in the last three minutes";
    // In use = made - stored, which a leak raises.
    int64_t peakInUse = 0;
    for (size_t m = 0; m < std::min<size_t>(5, minutes.size()); ++m)
        peakInUse = std::max(peakInUse, minutes[m].at("pool_made") - minutes[m].at("pooled"));
    EXPECT_LE(last.at("pool_made") - last.at("pooled"), peakInUse + peakInUse / 4);
    // No pool holds more than it made.
    std::istringstream pools(RunDriver::PoolCensus());
    std::string pool;
    while (pools >> pool) {
        const size_t at = pool.rfind('=');
        const size_t slash = pool.rfind('/');
        ASSERT_TRUE(at != std::string::npos && slash != std::string::npos && slash > at) << pool;
        EXPECT_LE(std::stoll(pool.substr(at + 1, slash - at - 1)), std::stoll(pool.substr(slash + 1)))
            << pool;
    }
}

}  // namespace
}  // namespace kvo::zeph::test
