// UI hit test: one pointer against 2,000 rects on a screen canvas; rich-text parsing of hostile text.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/core/object.hpp"
#include "platform/host/make_engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/detail/text_layout.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raycast.hpp"
#include "platform/ui/rect_transform.hpp"

namespace {

std::unique_ptr<platform::Engine> uiBenchEngine() {
    platform::EngineConfig config;
    config.dataRoot = (std::filesystem::temp_directory_path() / "zeph-bench-ui").string();
    std::filesystem::create_directories(config.dataRoot);
    auto engine = platform::host::makeEngine(config);
    engine->boot();
    return engine;
}

// 40 panels of 50 cells, every one an image: 2,000 raycast targets (plus the panels themselves).
void BM_HitTest2000Rects(benchmark::State& state) {
    using namespace platform;
    auto engine = uiBenchEngine();
    Object* root = ui::createUIObject("Canvas");
    root->add<ui::Canvas>();
    int targets = 0;
    for (int p = 0; p < 40; ++p) {
        Object* panel = ui::createUIObject("Panel", &root->transform());
        auto& pr = *ui::rectOf(*panel);
        pr.setSizeDelta(Vec2(1000, 40));
        pr.setAnchoredPosition(Vec2(0, -900 + 45 * float(p)));
        for (int c = 0; c < 50; ++c) {
            Object* cell = ui::createUIObject("Cell", &panel->transform());
            auto& cr = *ui::rectOf(*cell);
            cr.setSizeDelta(Vec2(18, 36));
            cr.setAnchoredPosition(Vec2(-490 + 20 * float(c), 0));
            cell->add<ui::Image>();
            ++targets;
        }
    }
    engine->step();
    Vec2 point(540 + 10, 960 + 0);
    for (auto _ : state) {
        auto hit = ui::raycast(point);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["targets"] = double(targets);
}
BENCHMARK(BM_HitTest2000Rects)->Unit(benchmark::kMicrosecond);

// 100 KB of '<' and one '>' at the end: every '<' opens a tag search. Linear parsing takes
// milliseconds; a run over the bound is reported as an error.
void BM_RichTextManyOpenTags(benchmark::State& state) {
    const std::string text = std::string(100 * 1024, '<') + ">";
    constexpr auto kBound = std::chrono::milliseconds(500);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto chars = platform::ui::detail::parseRichText(text, true, 20);
        benchmark::DoNotOptimize(chars);
        if (std::chrono::steady_clock::now() - start > kBound) {
            state.SkipWithError("rich-text parsing of 100 KB took longer than 500 ms");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_RichTextManyOpenTags)->Unit(benchmark::kMillisecond);

}  // namespace
