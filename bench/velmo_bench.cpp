// Framework costs: synchronous command sequences and pooled item reuse.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/collections/eager_loading_strategy.hpp"
#include "framework/collections/lifo_store.hpp"
#include "framework/collections/pool.hpp"
#include "framework/commands/execute_action_command.hpp"
#include "framework/commands/sequential_command.hpp"

namespace {

constexpr int kCommands = 10000;
constexpr int kItems = 100000;

std::shared_ptr<velmo::SequentialCommand> makeSequence(int& sink) {
    auto sequence = std::make_shared<velmo::SequentialCommand>();
    for (int i = 0; i < kCommands; ++i) {
        sequence->AppendCommand(std::make_shared<velmo::ExecuteActionCommand>([&sink] { ++sink; }));
    }
    return sequence;
}

// Executing a sequence of 10,000 commands that each complete inside their own Execute.
void BM_VelmoExecuteSequenceOf10000SyncCommands(benchmark::State& state) {
    int sink = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto sequence = makeSequence(sink);
        state.ResumeTiming();
        sequence->Execute();
        state.PauseTiming();
        sequence.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_VelmoExecuteSequenceOf10000SyncCommands)->Unit(benchmark::kMillisecond);

// The same with building the sequence and freeing it counted in.
void BM_VelmoBuildExecuteFreeSequenceOf10000SyncCommands(benchmark::State& state) {
    int sink = 0;
    for (auto _ : state) {
        auto sequence = makeSequence(sink);
        sequence->Execute();
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_VelmoBuildExecuteFreeSequenceOf10000SyncCommands)->Unit(benchmark::kMillisecond);

struct PooledItem {
    int value = 0;
};

// Acquiring 100,000 items from an eager LIFO pool and releasing them all.
void BM_VelmoPoolAcquireRelease100000(benchmark::State& state) {
    using Item = std::shared_ptr<PooledItem>;
    using namespace velmo::core::collection;
    auto store = std::make_shared<LIFOStore<Item>>(kItems);
    auto strategy = std::make_shared<EagerLoadingStrategy<Item>>(
        [] { return std::make_shared<PooledItem>(); }, store, kItems);
    Pool<Item> pool(store, strategy);
    std::vector<Item> onLoan;
    onLoan.reserve(kItems);
    for (auto _ : state) {
        for (int i = 0; i < kItems; ++i) onLoan.push_back(pool.Acquire());
        for (Item& item : onLoan) pool.Release(std::move(item));
        onLoan.clear();
    }
    benchmark::DoNotOptimize(onLoan.data());
}
BENCHMARK(BM_VelmoPoolAcquireRelease100000)->Unit(benchmark::kMillisecond);

}  // namespace
