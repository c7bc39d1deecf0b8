// Per-frame hook costs at scale, with heap allocations per frame counted by a replaced operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "bench/heap_allocations.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/host/make_engine.hpp"
#include "platform/render/render_system.hpp"

namespace {
std::atomic<size_t> s_allocations{0};
}  // namespace

size_t benchHeapAllocations() {
    return s_allocations.load();
}

void* operator new(std::size_t n) {
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// Over-aligned types (make_shared of an alignas(64) node, the component slab) come here: counted too.
void* operator new(std::size_t n, std::align_val_t alignment) {
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(alignment);
    const std::size_t rounded = ((n ? n : 1) + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

std::unique_ptr<platform::Engine> hookBenchEngine() {
    platform::EngineConfig config;
    config.dataRoot = (std::filesystem::temp_directory_path() / "zeph-bench-hooks").string();
    std::filesystem::create_directories(config.dataRoot);
    auto engine = platform::host::makeEngine(config);
    engine->boot();
    return engine;
}

struct Ticker : platform::Component {
    Ticker() : Component(platform::Hooks::Update | platform::Hooks::Late | platform::Hooks::Fixed) {}
    int ticks = 0;
    void onUpdate() override { ++ticks; }
    void onLateUpdate() override { ++ticks; }
    void onFixedUpdate() override { ++ticks; }
};

// Raises an event with every subscriber once per frame.
struct Pump : platform::Component {
    Pump() : Component(platform::Hooks::Update) {}
    platform::Event<> onTick;
    void onUpdate() override { onTick.raise(); }
};

// N components with update, late and fixed hooks, N event subscribers and N pending delayed calls.
void BM_FrameAtScale(benchmark::State& state) {
    const int n = int(state.range(0));
    auto engine = hookBenchEngine();
    for (int i = 0; i < n; ++i) platform::createObject("Ticker")->add<Ticker>();
    auto* pump = platform::createObject("Pump")->add<Pump>();
    int sink = 0;
    for (int i = 0; i < n; ++i) {
        pump->onTick.add([&sink] { ++sink; });
        platform::dispatcher().postAfterFrames(1'000'000'000, [&sink] { ++sink; });
    }
    engine->runFrames(3);  // start hooks and first-use growth are done
    size_t before = s_allocations.load();
    size_t frames = 0;
    for (auto _ : state) {
        engine->step();
        ++frames;
    }
    state.counters["allocs/frame"] = double(s_allocations.load() - before) / double(frames ? frames : 1);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_FrameAtScale)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The calls a BM_FrameAtScale frame makes (update, late and the average 5/6 fixed hook per component,
// and one call per subscriber), made straight from arrays without the engine: the floor that frame
// is measured against.
void BM_FrameCallsWithoutEngine(benchmark::State& state) {
    const int n = int(state.range(0));
    std::vector<std::unique_ptr<Ticker>> owned;
    std::vector<platform::Component*> list;
    std::vector<std::function<void()>> subscribers;
    int sink = 0;
    for (int i = 0; i < n; ++i) {
        owned.push_back(std::make_unique<Ticker>());
        list.push_back(owned.back().get());
        subscribers.emplace_back([&sink] { ++sink; });
    }
    int frame = 0;
    for (auto _ : state) {
        for (platform::Component* c : list) c->onUpdate();
        for (auto& fn : subscribers) fn();
        for (platform::Component* c : list) c->onLateUpdate();
        if (++frame % 6 != 0)
            for (platform::Component* c : list) c->onFixedUpdate();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_FrameCallsWithoutEngine)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Liveness test of a handle, the hot path of every Ref use.
void BM_RefGet(benchmark::State& state) {
    auto engine = hookBenchEngine();
    platform::Ref<platform::Object> ref(platform::createObject("Target"));
    for (auto _ : state) benchmark::DoNotOptimize(ref.get());
}
BENCHMARK(BM_RefGet);

// Liveness tests over many handles, as a frame's worth of handle uses: the slots are read in turn.
void BM_RefGetMany(benchmark::State& state) {
    auto engine = hookBenchEngine();
    std::vector<platform::Ref<platform::Object>> refs;
    for (int i = 0; i < int(state.range(0)); ++i) refs.emplace_back(platform::createObject("Target"));
    for (auto _ : state)
        for (const auto& ref : refs) benchmark::DoNotOptimize(ref.get());
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(refs.size()));
}
BENCHMARK(BM_RefGetMany)->Arg(10000)->Arg(100000);

// Objects made per second; the allocations per object include the liveness tokens.
void BM_ObjectAllocations(benchmark::State& state) {
    auto engine = hookBenchEngine();
    size_t before = s_allocations.load();
    size_t made = 0;
    for (auto _ : state) {
        platform::destroy(platform::createObject("Churn"));
        ++made;
        if (made % 1000 == 0) engine->step();
    }
    state.counters["allocs/object"] = double(s_allocations.load() - before) / double(made ? made : 1);
}
BENCHMARK(BM_ObjectAllocations);

void BM_SystemLookup(benchmark::State& state) {
    auto engine = hookBenchEngine();
    for (auto _ : state) benchmark::DoNotOptimize(&engine->system<platform::render::RenderSystem>());
}
BENCHMARK(BM_SystemLookup);

}  // namespace
