// Canvas culling of 500 carousel cells in one frame, on the running application's interface camera,
// with the heap allocations of the timed calls (none are allowed after each cell's first test).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "app/boot_scene.hpp"
#include "app/game_libraries.hpp"
#include "app/zeph_application.hpp"
#include "bench/game_engine.hpp"
#include "bench/heap_allocations.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/host/make_engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "ui/widgets/canvas_cull.hpp"

namespace {

void BM_CanvasCull500Cells(benchmark::State& state) {
    platform::EngineConfig config;
    config.dataRoot = (std::filesystem::temp_directory_path() / "zeph-bench-widgets").string();
    std::filesystem::remove_all(config.dataRoot);
    std::filesystem::create_directories(config.dataRoot);
    config.bootScene = kvo::zeph::BOOT_SCENE;
    auto engine = MakeGameEngine(config, false);
    engine->boot();
    for (int i = 0; i < 600 && !kvo::zeph::ZEPHApplication::Instance(); ++i) engine->step();
    if (!kvo::zeph::ZEPHApplication::Instance()) {
        state.SkipWithError("the application did not start");
        return;
    }

    platform::Object* root = platform::ui::createUIObject("CullCanvas");
    auto* canvas = root->add<platform::ui::Canvas>();
    canvas->setRenderMode(platform::ui::RenderMode::Camera);
    canvas->setWorldCamera(kvo::zeph::ZEPHApplication::Instance()->GuiCamera2D());
    // A row of cards 220 apart, most of them off screen, as in a long carousel.
    std::vector<kvo::zeph::CanvasCull*> cells;
    for (int i = 0; i < 500; ++i) {
        platform::Object* holder = platform::ui::createUIObject("Cell", &root->transform());
        platform::ui::rectOf(*holder)->setSizeDelta(platform::Vec2(200.0f, 300.0f));
        platform::ui::rectOf(*holder)->setAnchoredPosition(platform::Vec2(-540.0f + 220.0f * float(i), 0.0f));
        platform::Object* card = platform::ui::createUIObject("Card", &holder->transform());
        platform::ui::rectOf(*card)->setSizeDelta(platform::Vec2(200.0f, 300.0f));
        auto* cull = holder->add<kvo::zeph::CanvasCull>();
        cull->m_CullingObject = platform::ui::rectOf(*card);
        cells.push_back(cull);
    }
    engine->step();
    for (auto* cull : cells) cull->UpdateCulling();

    size_t calls = 0;
    const size_t before = benchHeapAllocations();
    for (auto _ : state) {
        for (auto* cull : cells) cull->UpdateCulling();
        calls += cells.size();
    }
    const size_t allocations = benchHeapAllocations() - before;
    state.counters["allocs/call"] = double(allocations) / double(calls ? calls : 1);
    state.counters["ns/call"] =
        benchmark::Counter(double(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (allocations != 0) state.SkipWithError("UpdateCulling allocated after its first call");
}
BENCHMARK(BM_CanvasCull500Cells)->Unit(benchmark::kMicrosecond);

}  // namespace
