// Thirty simulated minutes of the first stage of each world at 1/60 s, headless: frames per
// wall-second, mean and 99th-percentile frame cost, bent vertices per second, and whether the
// run's live objects, actors, pool stores, clock subscribers and time-manager lists grow between
// minute 1 and minute 30. Release build, by hand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/boot_scene.hpp"
#include "app/game_libraries.hpp"
#include "app/zeph_application.hpp"
#include "bench/game_engine.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_graph.hpp"
#include "platform/host/make_engine.hpp"
#include "platform/testkit/engine_test.hpp"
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

}  // namespace
