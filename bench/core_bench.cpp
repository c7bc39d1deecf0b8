// Frame-loop costs: update handles with subscribers and pending calls; object churn.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "framework/delayed/update_handle.hpp"
#include "platform/core/object.hpp"
#include "platform/host/make_engine.hpp"

namespace {

std::unique_ptr<platform::Engine> benchEngine() {
    platform::EngineConfig config;
    config.dataRoot = (std::filesystem::temp_directory_path() / "zeph-bench").string();
    std::filesystem::create_directories(config.dataRoot);
    auto engine = platform::host::makeEngine(config);
    engine->boot();
    return engine;
}

// 1,000 update-handle subscribers and 1,000 pending delayed calls.
void BM_FrameWithHandles(benchmark::State& state) {
    auto engine = benchEngine();
    std::vector<std::shared_ptr<velmo::UpdateHandle>> handles;
    int sink = 0;
    for (int h = 0; h < 100; ++h) {
        handles.push_back(velmo::UpdateHandle::Create("Bench " + std::to_string(h)));
        for (int s = 0; s < 10; ++s) handles.back()->OnUpdate.add([&sink] { ++sink; });
        for (int c = 0; c < 10; ++c) handles.back()->CallLaterSeconds(1e9f, [&sink] { ++sink; });
    }
    engine->step();
    for (auto _ : state) engine->step();
    benchmark::DoNotOptimize(sink);
    for (auto& h : handles) h->Dispose();
}
BENCHMARK(BM_FrameWithHandles)->Unit(benchmark::kMicrosecond);

struct A : platform::Component {};
struct B : platform::Component {
    B() : Component(platform::Hooks::Update) {}
};
struct C : platform::Component {};

// 10,000 scene objects with 3 components each, created, destroyed and freed.
void BM_CreateDestroyObjects(benchmark::State& state) {
    auto engine = benchEngine();
    std::vector<platform::Object*> objects(10000);
    for (auto _ : state) {
        for (auto& o : objects) {
            o = platform::createObject("Bench");
            o->add<A>();
            o->add<B>();
            o->add<C>();
        }
        for (auto* o : objects) platform::destroy(o);
        engine->step();
    }
}
BENCHMARK(BM_CreateDestroyObjects)->Unit(benchmark::kMillisecond);

}  // namespace

