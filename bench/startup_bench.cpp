// The game's start to the main menu, headless at virtual time: a first start on an empty data
// folder and a later start on the same folder. Each iteration builds a fresh engine; the
// controls offered on the way (consent, tap to begin, prompts) are pressed as soon as they take
// a click.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/boot_scene.hpp"
#include "app/game_libraries.hpp"
#include "app/screens/offered_controls.hpp"
#include "app/zeph_application.hpp"
#include "bench/game_engine.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "framework/content/content_group.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/host/make_engine.hpp"
#include "platform/testkit/engine_test.hpp"
#include "platform/testkit/ui_driver.hpp"
#include "ui/menu/view_main_controller.hpp"

namespace {

using kvo::zeph::ZEPHApplication;

bool MainMenuReady() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    velmo::ContentGroup* group = app ? app->GetContentGroup("Gui VIEW") : nullptr;
    auto menu =
        group ? std::dynamic_pointer_cast<kvo::zeph::ViewMainController>(group->ActiveController()) : nullptr;
    return menu && menu->MainMenuChecksComplete();
}

// Boots the game on the folder and plays to the main menu; false when it was not reached.
bool StartToMainMenu(const std::string& dataRoot) {
    platform::EngineConfig config;
    config.dataRoot = dataRoot;
    config.bootScene = kvo::zeph::BOOT_SCENE;
    auto engine = MakeGameEngine(config);
    engine->boot();
    platform::testkit::UiDriver ui([&](int frames) { engine->runFrames(frames); });
    for (int frame = 0; frame < 6000; ++frame) {
        if (MainMenuReady()) return true;
        if (ZEPHApplication* app = ZEPHApplication::Instance())
            ui.clickFirstActive(app->GuiContentRoot(), kvo::zeph::OfferedControls());
        engine->step();
    }
    return false;
}

void BM_ColdStartToMainMenu(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        platform::testkit::TempDir dir;
        state.ResumeTiming();
        if (!StartToMainMenu(dir.path())) state.SkipWithError("the main menu was not reached");
    }
}
BENCHMARK(BM_ColdStartToMainMenu)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_WarmStartToMainMenu(benchmark::State& state) {
    platform::testkit::TempDir dir;
    if (!StartToMainMenu(dir.path())) state.SkipWithError("the first start did not reach the main menu");
    for (auto _ : state) {
        if (!StartToMainMenu(dir.path())) state.SkipWithError("the main menu was not reached");
    }
}
BENCHMARK(BM_WarmStartToMainMenu)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
