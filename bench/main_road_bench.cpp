// The main road outside the runs, as ./run.sh plays it: the input scripts of a first start, the
// store, the ability, character and settings screens and a later start, on one fresh data folder,
// headless at virtual time; the Pirate's runs from the main menu between the first start and the
// store are played untimed. Reports the process time of each start up to its main menu, of the
// whole road, and of the screen changes: per click, the frame it lands in and the costliest frame
// of the 60 after it (where the next screen is built).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "app/boot_scene.hpp"
#include "app/game_libraries.hpp"
#include "app/zeph_application.hpp"
#include "bench/game_engine.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "framework/content/content_group.hpp"
#include "platform/core/engine.hpp"
#include "platform/host/input_script.hpp"
#include "platform/host/make_engine.hpp"
#include "platform/testkit/engine_test.hpp"
#include "platform/ui/click_point.hpp"
#include "run/game/run_driver.hpp"
#include "ui/menu/view_main_controller.hpp"
#include "ui/store/stock_purchase_store.hpp"
#include "ui/store/store_data.hpp"

namespace {

using kvo::zeph::ZEPHApplication;

bool MainMenuShown() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    velmo::ContentGroup* group = app ? app->GetContentGroup("Gui VIEW") : nullptr;
    return group && std::dynamic_pointer_cast<kvo::zeph::ViewMainController>(group->ActiveController());
}

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct StartTimes {
    double toMainMenu = 0;   // seconds of process time until the main menu is the view
    double total = 0;        // the whole start
    double worstClick = 0;   // the costliest frame a click landed in
    double worstScreen = 0;  // the costliest frame within 60 frames after a click
    int64_t worstScreenFrame = 0;
    int clicks = 0;
    bool ok = false;
};

// Plays one start of the road with its script; false in ok when a click could not be made. Each run
// started from the menu is followed as zeph follows it (its world reseeded with the seed).
StartTimes PlayStart(const std::string& dataRoot, const std::string& script, int64_t maxFrames = 5000) {
    StartTimes times;
    std::ifstream in(std::string(ZEPH_SOURCE_DIR) + "/scripts/play/" + script);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<platform::host::ScriptCommand> commands = platform::host::parseInputScript(text.str());
    std::vector<int64_t> clickFrames;
    for (const auto& c : commands)
        if (c.kind == platform::host::ScriptCommand::Kind::Click) clickFrames.push_back(c.frame);
    platform::host::ScriptPlayer player(std::move(commands));
    player.setClickResolver(platform::ui::clickPoint);

    platform::EngineConfig config;
    config.dataRoot = dataRoot;
    config.bootScene = kvo::zeph::BOOT_SCENE;
    const double start = ProcessSeconds();
    auto engine = MakeGameEngine(config);
    engine->boot();
    bool stocked = false;
    std::unique_ptr<kvo::zeph::RunDriver> driver;
    int64_t lastClick = -1000;
    while (!engine->hasQuit() && engine->frameIndex() < maxFrames) {
        const int64_t frame = engine->frameIndex() + 1;
        try {
            player.beforeFrame(frame);
        } catch (const platform::host::ScriptError&) {
            return times;
        }
        const bool clicked = std::binary_search(clickFrames.begin(), clickFrames.end(), frame);
        if (clicked) {
            lastClick = frame;
            ++times.clicks;
        }
        const double before = ProcessSeconds();
        engine->step();
        const double cost = ProcessSeconds() - before;
        if (clicked) times.worstClick = std::max(times.worstClick, cost);
        if (frame - lastClick <= 60 && cost > times.worstScreen) {
            times.worstScreen = cost;
            times.worstScreenFrame = frame;
        }
        ZEPHApplication* app = ZEPHApplication::Instance();
        if (driver && driver->IsRunGone()) driver.reset();
        if (!driver && app) {
            driver = std::make_unique<kvo::zeph::RunDriver>(kvo::zeph::EpisodeType::PIRATE,
                                                            kvo::zeph::EpisodeStageType::STAGE_1);
            driver->Follow(config.seed);
        }
        if (driver) driver->AfterFrame();
        if (!stocked && app && app->AppData() && app->AppData()->Store) {
            kvo::zeph::StockPurchaseStore(*app->AppData()->Store);
            stocked = true;
        }
        if (times.toMainMenu == 0 && MainMenuShown()) times.toMainMenu = ProcessSeconds() - start;
    }
    times.total = ProcessSeconds() - start;
    times.ok = true;
    return times;
}

void BM_MainRoad(benchmark::State& state) {
    const std::vector<std::string> scripts = {"cold_start.txt", "store.txt", "character_and_settings.txt",
                                              "warm_start.txt"};
    std::vector<StartTimes> last(scripts.size());
    for (auto _ : state) {
        state.PauseTiming();
        platform::testkit::TempDir dir;
        state.ResumeTiming();
        for (size_t i = 0; i < scripts.size(); ++i) {
            last[i] = PlayStart(dir.path(), scripts[i]);
            if (!last[i].ok) state.SkipWithError(("a click of " + scripts[i] + " could not be made").c_str());
            if (i == 0) {
                state.PauseTiming();
                if (!PlayStart(dir.path(), "pirate_road.txt", 20000).ok)
                    state.SkipWithError("a click of pirate_road.txt could not be made");
                state.ResumeTiming();
            }
        }
    }
    double worstClick = 0, worstScreen = 0, road = 0;
    int clicks = 0;
    for (size_t i = 0; i < scripts.size(); ++i) {
        const std::string name = scripts[i].substr(0, scripts[i].find('.'));
        state.counters[name + "_to_menu_ms"] = last[i].toMainMenu * 1e3;
        state.counters[name + "_ms"] = last[i].total * 1e3;
        state.counters[name + "_worst_screen_frame_ms"] = last[i].worstScreen * 1e3;
        state.counters[name + "_worst_screen_frame"] = double(last[i].worstScreenFrame);
        worstClick = std::max(worstClick, last[i].worstClick);
        worstScreen = std::max(worstScreen, last[i].worstScreen);
        road += last[i].total;
        clicks += last[i].clicks;
    }
    state.counters["road_ms"] = road * 1e3;
    state.counters["clicks"] = clicks;
    state.counters["worst_click_frame_ms"] = worstClick * 1e3;
    state.counters["worst_screen_frame_ms"] = worstScreen * 1e3;
}
BENCHMARK(BM_MainRoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

}  // namespace
