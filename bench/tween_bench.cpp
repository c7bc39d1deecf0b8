// Tween engine costs: one Tweens-phase pass over 10,000 running tweens.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/host/make_engine.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/tween.hpp"
#include "platform/tween/tween_system.hpp"

namespace {

namespace tw = platform::tween;

constexpr int kTweens = 10000;

std::unique_ptr<platform::Engine> tweenBenchEngine() {
    platform::EngineConfig config;
    config.dataRoot = (std::filesystem::temp_directory_path() / "zeph-tween-bench").string();
    std::filesystem::create_directories(config.dataRoot);
    auto engine = platform::host::makeEngine(config);
    engine->boot();
    return engine;
}

// Advances every Normal tween once, as phase 5 of a frame does.
void tweenPass(benchmark::State& state, platform::Engine& engine) {
    engine.step();  // starts them all
    auto& tweens = tw::system();
    for (auto _ : state) tweens.onPhase(platform::Phase::Tweens);
    state.counters["playing"] = tw::playingCount();
}

// 10,000 float tweens through a getter and a setter, default ease, looping for ever.
void BM_TweenPassFloats(benchmark::State& state) {
    auto engine = tweenBenchEngine();
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[i];
        tw::to([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + 0.001f * float(i))
            .loops(tw::kInfiniteLoops, tw::LoopType::Yoyo);
    }
    tweenPass(state, *engine);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenPassFloats)->Unit(benchmark::kMicrosecond);

// 10,000 local moves of 10,000 scene objects.
void BM_TweenPassTransforms(benchmark::State& state) {
    auto engine = tweenBenchEngine();
    for (int i = 0; i < kTweens; ++i) {
        platform::Object* o = platform::createObject("Bench");
        tw::localMove(&o->transform(), platform::Vec3(1.0f, 2.0f, 3.0f), 2.0f)
            .ease(tw::Ease::InOutSine)
            .loops(tw::kInfiniteLoops, tw::LoopType::Yoyo);
    }
    tweenPass(state, *engine);
}
BENCHMARK(BM_TweenPassTransforms)->Unit(benchmark::kMicrosecond);

// 1,000 looping sequences of 10 tweens each (10,000 tweens).
void BM_TweenPassSequences(benchmark::State& state) {
    auto engine = tweenBenchEngine();
    std::vector<float> values(kTweens, 0.0f);
    for (int s = 0; s < kTweens / 10; ++s) {
        tw::Sequence seq = tw::sequence();
        for (int i = 0; i < 10; ++i) {
            float* v = &values[s * 10 + i];
            seq.insert(0.1f * float(i), tw::to([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f));
        }
        seq.loops(tw::kInfiniteLoops, tw::LoopType::Restart);
    }
    tweenPass(state, *engine);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenPassSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
