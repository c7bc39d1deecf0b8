// A world's stage played headless at 1/60 s from the start of its simulation: STAGE_1 with the
// world's committed input script to its ending (at most 30 simulated minutes), and 30 simulated
// minutes of NIGHTMARE. Reports simulated frames per wall-second, mean and 99th-percentile frame
// cost, collider pairs per frame, the instances the pools made after the first simulated frame
// and after minute 1, the peak of live actors and the heap allocations per frame after minute 1.
// Release build, by hand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/boot_scene.hpp"
#include "app/game_libraries.hpp"
#include "app/zeph_application.hpp"
#include "bench/game_engine.hpp"
#include "bench/heap_allocations.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "platform/codec/json/enum_names.hpp"
#include "platform/core/engine.hpp"
#include "platform/host/input_script.hpp"
#include "platform/host/make_engine.hpp"
#include "platform/physics/physics_control.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/testkit/engine_test.hpp"
#include "platform/ui/click_point.hpp"
#include "run/environment/environment.hpp"
#include "run/game/run_driver.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "tests/game/run/revive_accepter.hpp"

namespace {

using kvo::zeph::EpisodeStageType;
using kvo::zeph::EpisodeType;

constexpr int64_t FRAMES_PER_MINUTE = 60 * 60;
constexpr int64_t MAX_FRAMES = 30 * FRAMES_PER_MINUTE;
// Frames the start-up and the loader may take before the simulation starts.
constexpr int64_t MAX_LOAD_FRAMES = 2000;
// Frames a loss may stand before the run counts as over: the revive offer times out well before.
constexpr int64_t STALL_FRAMES = 2000;

// "scripts/play/<world>_stage_1.txt" of the source tree, or empty without one.
std::string StageScript(EpisodeType world) {
    std::string name(platform::codec::json::enumName(world).value_or("UNKNOWN"));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const std::filesystem::path path =
        std::filesystem::path(ZEPH_SOURCE_DIR) / "scripts" / "play" / (name + "_stage_1.txt");
    return std::filesystem::exists(path) ? path.string() : std::string();
}

size_t MadeByPools() {
    kvo::zeph::GameAssetManager* pools = kvo::zeph::GameAssetManager::Instance();
    return pools ? pools->MadeCount() : 0;
}

void PlayStage(benchmark::State& state, EpisodeType world, EpisodeStageType stage, bool toEnding) {
    for (auto _ : state) {
        state.PauseTiming();
        platform::testkit::TempDir dir;
        platform::EngineConfig config;
        config.dataRoot = dir.path();
        config.bootScene = kvo::zeph::BOOT_SCENE;
        config.seed = 1;
        auto engine = MakeGameEngine(config, false);

        std::unique_ptr<platform::host::ScriptPlayer> script;
        if (const std::string path = toEnding ? StageScript(world) : std::string(); !path.empty()) {
            std::ifstream in(path);
            std::stringstream text;
            text << in.rdbuf();
            script =
                std::make_unique<platform::host::ScriptPlayer>(platform::host::parseInputScript(text.str()));
            script->setClickResolver(platform::ui::clickPoint);
        }
        auto frame = [&] {
            if (script) script->beforeFrame(engine->frameIndex() + 1);
            engine->step();
        };

        engine->boot();
        kvo::zeph::RunDriver driver(world, stage);
        bool begun = false;
        for (int64_t i = 0; i < MAX_LOAD_FRAMES && !driver.IsRunning(); ++i) {
            frame();
            // As `zeph --stage` plays it, so that a committed script ends the same way; every revive
            // is taken, and the player has the Ink for all of them.
            if (!begun && kvo::zeph::ZEPHApplication::Instance()) {
                begun = driver.Begin(config.seed);
                // Played to its first ending, the run is left as `zeph --stage` plays it.
                if (begun && !toEnding) kvo::zeph::test::ReviveAccepter::GiveInkForEveryRevive();
            }
            driver.AfterFrame();
        }
        if (!driver.IsRunning()) {
            state.SkipWithError("the run did not start");
            return;
        }
        std::vector<double> costs;
        costs.reserve(size_t(MAX_FRAMES));
        double pairs = 0.0;
        double colliders = 0.0;
        auto& physics = engine->system<platform::physics::PhysicsSystem>();
        size_t peakActors = 0;
        const size_t madeAtStart = MadeByPools();
        size_t madeAtMinuteOne = 0;
        size_t allocationsAtMinuteOne = 0;
        state.ResumeTiming();

        auto step = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                const auto before = std::chrono::steady_clock::now();
                frame();
                driver.AfterFrame();
                costs.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before)
                        .count());
                pairs += double(platform::physics::PhysicsControl::pairCount());
                colliders += double(physics.liveCount());
                if (kvo::zeph::Environment* live = kvo::zeph::Environment::Instance())
                    peakActors = std::max(peakActors, live->Actors().size());
            }
        };
        kvo::zeph::test::ReviveAccepter accepter(step);
        bool minuteOneTaken = false;
        int64_t stillFrames = 0;
        const auto start = std::chrono::steady_clock::now();
        // The run's own frames, which stand still while the game-over prompt is up: to a win, with
        // every revive taken, or with toEnding to the first ending.
        while (driver.Frames() < MAX_FRAMES && driver.RunOutcome() != kvo::zeph::RunDriver::Outcome::WIN &&
               int64_t(costs.size()) < 2 * MAX_FRAMES && !driver.IsRunGone()) {
            step(1);
            if (toEnding && driver.IsEnded()) break;
            accepter.Poll();
            // Out of Ink for the next revive: the loss stands.
            stillFrames = driver.IsEnded() ? stillFrames + 1 : 0;
            if (stillFrames > STALL_FRAMES) break;
            if (!minuteOneTaken && driver.Frames() >= FRAMES_PER_MINUTE) {
                minuteOneTaken = true;
                madeAtMinuteOne = MadeByPools();
                allocationsAtMinuteOne = benchHeapAllocations();
            }
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        const double frames = double(costs.size());
        std::vector<double> sorted = costs;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0.0;
        for (double cost : costs) sum += cost;
        state.counters["frames_per_second"] = frames / seconds;
        state.counters["mean_us"] = sum / frames;
        state.counters["p99_us"] = sorted[std::min(sorted.size() - 1, size_t(frames * 0.99))];
        state.counters["collider_pairs"] = pairs / frames;
        state.counters["live_colliders"] = colliders / frames;
        state.counters["peak_actors"] = double(peakActors);
        state.counters["pool_made"] = double(MadeByPools() - madeAtStart);
        state.counters["frames"] = frames;
        state.counters["won"] = driver.RunOutcome() == kvo::zeph::RunDriver::Outcome::WIN ? 1.0 : 0.0;
        state.counters["run_frames"] = double(driver.Frames());
        state.counters["revives"] = double(accepter.Revives());
        if (costs.size() > size_t(FRAMES_PER_MINUTE)) {
            const double later = frames - double(FRAMES_PER_MINUTE);
            state.counters["pool_made_after_min1"] = double(MadeByPools() - madeAtMinuteOne);
            state.counters["allocs_per_frame_after_min1"] =
                double(benchHeapAllocations() - allocationsAtMinuteOne) / later;
        }
        state.SetLabel(driver.Summary());
        engine.reset();
        state.ResumeTiming();
    }
}

void BM_RunStage(benchmark::State& state) {
    PlayStage(state, EpisodeType(state.range(0)), EpisodeStageType::STAGE_1, true);
}
BENCHMARK(BM_RunStage)
    ->ArgName("world")
    ->Arg(int(EpisodeType::PIRATE))
    ->Arg(int(EpisodeType::CITY))
    ->Arg(int(EpisodeType::JUNKYARD))
    ->Arg(int(EpisodeType::LIBRARY))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void BM_NightmareThirtyMinutes(benchmark::State& state) {
    PlayStage(state, EpisodeType(state.range(0)), EpisodeStageType::NIGHTMARE, false);
}
BENCHMARK(BM_NightmareThirtyMinutes)
    ->ArgName("world")
    ->Arg(int(EpisodeType::PIRATE))
    ->Arg(int(EpisodeType::CITY))
    ->Arg(int(EpisodeType::JUNKYARD))
    ->Arg(int(EpisodeType::LIBRARY))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
