// The run's benchmarks, headless at 1/60 s in a Release build, by hand:
// - BM_RunStage/<EPISODE>: a world's STAGE_1 played with the world's committed input script from the
//   start of its simulation to its ending (at most 30 simulated minutes); BM_NightmareThirtyMinutes/
//   <EPISODE>: 30 simulated minutes of its NIGHTMARE stage. Both report simulated frames per
//   wall-second, mean and 99th-percentile frame cost, collider pairs per frame, the instances the pools
//   made after the first simulated frame and after minute 1, the peak of live actors and the heap
//   allocations per frame after minute 1.
// - BM_ThirtyMinutesOfStageOne: thirty simulated minutes of the first stage of each world: frames per
//   wall-second, mean and 99th-percentile frame cost, bent vertices per second, and whether the run's
//   live objects, actors, pool stores, clock subscribers and time-manager lists grow between minute 1
//   and minute 30.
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
#include "platform/core/scene_graph.hpp"
#include "platform/host/input_script.hpp"
#include "platform/host/make_engine.hpp"
#include "platform/physics/physics_control.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/testkit/engine_test.hpp"
#include "platform/ui/click_point.hpp"
#include "player/data/user_data.hpp"
#include "run/environment/environment.hpp"
#include "run/game/run_driver.hpp"
#include "run/modules/geometry_bender.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"
#include "tests/game/run/revive_accepter.hpp"

namespace {

using kvo::zeph::EpisodeType;
using Outcome = kvo::zeph::RunDriver::Outcome;

constexpr int64_t FRAMES_PER_MINUTE = 60 * 60;
constexpr int64_t MINUTES = 30;

struct Census {
    size_t LiveObjects = 0;
    size_t Actors = 0;
    size_t PoolStores = 0;
    // Instances the pools have made: they grow only past a new peak of use.
    size_t PoolMade = 0;
    // Actor and visual pools made so far (visual pools come with a key's first use).
    size_t Pools = 0;
    size_t ClockSubscribers = 0;
    size_t TimeManagerEntries = 0;
};

Census Take(platform::Engine& engine) {
    Census census;
    census.LiveObjects = engine.graph().liveObjectCount();
    if (kvo::zeph::Environment* world = kvo::zeph::Environment::Instance())
        census.Actors = world->Actors().size();
    if (kvo::zeph::GameAssetManager* pools = kvo::zeph::GameAssetManager::Instance()) {
        census.PoolStores = pools->StoredCount();
        census.PoolMade = pools->MadeCount();
    }
    if (kvo::zeph::GameDataManager* registry = kvo::zeph::GameDataManager::Instance())
        if (platform::Transform* root = registry->PoolRoot.get()) census.Pools = size_t(root->childCount());
    if (auto timer = kvo::zeph::GameTimer::Instance()) census.ClockSubscribers = timer->OnDeltaTime.count();
    auto times = kvo::zeph::DeltaTimeManager::Instance();
    census.TimeManagerEntries = times->AnimatorCount() + times->TweenerCount() + times->SequenceCount();
    return census;
}

void BM_ThirtyMinutesOfStageOne(benchmark::State& state) {
    const auto world = EpisodeType(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        platform::testkit::TempDir dir;
        platform::EngineConfig config;
        config.dataRoot = dir.path();
        config.bootScene = kvo::zeph::BOOT_SCENE;
        auto engine = MakeGameEngine(config, false);
        engine->boot();
        while (!kvo::zeph::ZEPHApplication::Instance()) engine->step();
        kvo::zeph::ZEPHApplication::Instance()->IsConnectedToNetwork = true;
        kvo::zeph::RunDriver driver(world, kvo::zeph::EpisodeStageType::STAGE_1);
        driver.Begin(1);
        // Every revive is taken: the player has the Ink for all of them.
        kvo::zeph::test::ReviveAccepter::GiveInkForEveryRevive();
        for (int frame = 0; frame < 2000 && !driver.IsRunning(); ++frame) {
            engine->step();
            driver.AfterFrame();
        }
        if (!driver.IsRunning()) {
            state.SkipWithError("the run did not start");
            return;
        }
        const size_t bentBefore = kvo::zeph::GeometryBender::BentVertexCount();
        std::vector<double> costs;
        costs.reserve(size_t(FRAMES_PER_MINUTE * MINUTES));
        Census minuteOne, minuteTen;
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        auto step = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                const auto before = std::chrono::steady_clock::now();
                engine->step();
                driver.AfterFrame();
                costs.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before)
                        .count());
            }
        };
        kvo::zeph::test::ReviveAccepter accepter(step);
        int64_t stillFrames = 0;
        // The run's own frames (they stand still while the game-over prompt is up), to its win.
        for (int64_t frame = 1; frame <= FRAMES_PER_MINUTE * MINUTES && driver.RunOutcome() != Outcome::WIN &&
                                int64_t(costs.size()) < 2 * FRAMES_PER_MINUTE * MINUTES;
             frame = driver.Frames() + 1) {
            step(1);
            accepter.Poll();
            // Out of Ink for the next revive: the loss stands.
            stillFrames = driver.IsEnded() ? stillFrames + 1 : 0;
            if (stillFrames > 2000) break;
            if (minuteOne.LiveObjects == 0 && driver.Frames() >= FRAMES_PER_MINUTE) minuteOne = Take(*engine);
            if (minuteTen.LiveObjects == 0 && driver.Frames() >= 10 * FRAMES_PER_MINUTE)
                minuteTen = Take(*engine);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        const Census minuteThirty = Take(*engine);
        std::vector<double> sorted = costs;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0.0;
        for (double cost : costs) sum += cost;
        state.counters["frames_per_s"] = double(costs.size()) / seconds;
        state.counters["mean_us"] = sum / double(costs.size());
        state.counters["p99_us"] = sorted[size_t(double(sorted.size()) * 0.99)];
        state.counters["bent_vertices_per_s"] =
            double(kvo::zeph::GeometryBender::BentVertexCount() - bentBefore) / seconds;
        state.counters["meters"] = double(driver.Meters());
        state.counters["objects_1"] = double(minuteOne.LiveObjects);
        state.counters["objects_10"] = double(minuteTen.LiveObjects);
        state.counters["objects_30"] = double(minuteThirty.LiveObjects);
        state.counters["actors_1"] = double(minuteOne.Actors);
        state.counters["actors_30"] = double(minuteThirty.Actors);
        state.counters["stored_1"] = double(minuteOne.PoolStores);
        state.counters["stored_10"] = double(minuteTen.PoolStores);
        state.counters["stored_30"] = double(minuteThirty.PoolStores);
        state.counters["made_1"] = double(minuteOne.PoolMade);
        state.counters["made_10"] = double(minuteTen.PoolMade);
        state.counters["made_30"] = double(minuteThirty.PoolMade);
        // The run may end with the boss's death before minute 30.
        state.counters["run_frames"] = double(driver.Frames());
        state.counters["revives"] = double(accepter.Revives());
        state.counters["pools_10"] = double(minuteTen.Pools);
        state.counters["pools_30"] = double(minuteThirty.Pools);
        state.counters["clock_subs_1"] = double(minuteOne.ClockSubscribers);
        state.counters["clock_subs_30"] = double(minuteThirty.ClockSubscribers);
        state.counters["dtm_1"] = double(minuteOne.TimeManagerEntries);
        state.counters["dtm_30"] = double(minuteThirty.TimeManagerEntries);
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ThirtyMinutesOfStageOne)
    ->Arg(int(EpisodeType::CITY))
    ->Arg(int(EpisodeType::JUNKYARD))
    ->Arg(int(EpisodeType::LIBRARY))
    ->Arg(int(EpisodeType::PIRATE))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

using kvo::zeph::EpisodeStageType;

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

// Registered by name, so that each reads BM_RunStage/<EPISODE> and BM_NightmareThirtyMinutes/<EPISODE>.
constexpr EpisodeType WORLDS[] = {EpisodeType::PIRATE, EpisodeType::CITY, EpisodeType::JUNKYARD,
                                  EpisodeType::LIBRARY};
void RegisterStage(const char* prefix, EpisodeStageType stage, bool toEnding) {
    for (EpisodeType world : WORLDS) {
        const std::string name(platform::codec::json::enumName(world).value_or("UNKNOWN"));
        benchmark::RegisterBenchmark(
            (prefix + name).c_str(),
            [world, stage, toEnding](benchmark::State& state) { PlayStage(state, world, stage, toEnding); })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
}
const bool registered = [] {
    RegisterStage("BM_RunStage/", EpisodeStageType::STAGE_1, true);
    RegisterStage("BM_NightmareThirtyMinutes/", EpisodeStageType::NIGHTMARE, false);
    return true;
}();

}  // namespace
