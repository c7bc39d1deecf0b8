// Encoding and decoding a record of about 20 kB (about 60 members, nested maps and records).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/ordered_map.hpp"
#include "platform/codec/json/json.hpp"

namespace {

namespace json = platform::codec::json;
using platform::base::OrderedMap;

enum class Kind { Alpha, Beta, Gamma, Delta };

}  // namespace

template <>
struct platform::codec::json::EnumNames<Kind> {
    static constexpr EnumName<Kind> entries[] = {
        {Kind::Alpha, "ALPHA"}, {Kind::Beta, "BETA"}, {Kind::Gamma, "GAMMA"}, {Kind::Delta, "DELTA"}};
};

namespace {

struct Progress {
    int32_t level = 0;
    int64_t points = 0;
    std::vector<std::string> unlocked;
    OrderedMap<std::string, int32_t> stars;
    static void describe(json::Schema<Progress>& s) {
        s.field("Level", &Progress::level);
        s.field("Points", &Progress::points);
        s.field("Unlocked", &Progress::unlocked);
        s.field("Stars", &Progress::stars);
    }
};

struct Stats {
    OrderedMap<std::string, int64_t> spent, earned, found, lost;
    static void describe(json::Schema<Stats>& s) {
        s.field("Spent", &Stats::spent);
        s.field("Earned", &Stats::earned);
        s.field("Found", &Stats::found);
        s.field("Lost", &Stats::lost);
    }
};

using TimeMap = OrderedMap<std::string, int64_t>;
using TextMap = OrderedMap<std::string, std::string>;
using ProgressMap = OrderedMap<std::string, Progress>;

// 57 fields and 4 included properties.
#define BENCH_MEMBERS(X)                  \
    X(int32_t, Count0)                    \
    X(int32_t, Count1)                    \
    X(int32_t, Count2)                    \
    X(int32_t, Count3)                    \
    X(int32_t, Count4)                    \
    X(int32_t, Count5)                    \
    X(int32_t, Count6)                    \
    X(int32_t, Count7)                    \
    X(int32_t, Count8)                    \
    X(int32_t, Count9)                    \
    X(int32_t, Count10)                   \
    X(int32_t, Count11)                   \
    X(int32_t, Count12)                   \
    X(int32_t, Count13)                   \
    X(int64_t, Total0)                    \
    X(int64_t, Total1)                    \
    X(int64_t, Total2)                    \
    X(int64_t, Total3)                    \
    X(int64_t, Total4)                    \
    X(int64_t, Total5)                    \
    X(int64_t, Total6)                    \
    X(int64_t, Total7)                    \
    X(int64_t, Total8)                    \
    X(int64_t, Total9)                    \
    X(bool, Flag0)                        \
    X(bool, Flag1)                        \
    X(bool, Flag2)                        \
    X(bool, Flag3)                        \
    X(bool, Flag4)                        \
    X(bool, Flag5)                        \
    X(bool, Flag6)                        \
    X(bool, Flag7)                        \
    X(bool, Flag8)                        \
    X(bool, Flag9)                        \
    X(bool, Flag10)                       \
    X(bool, Flag11)                       \
    X(float, Ratio0)                      \
    X(float, Ratio1)                      \
    X(std::string, Text0)                 \
    X(std::string, Text1)                 \
    X(std::string, Text2)                 \
    X(std::string, Text3)                 \
    X(std::string, Text4)                 \
    X(std::string, Text5)                 \
    X(std::optional<std::string>, Maybe0) \
    X(std::optional<std::string>, Maybe1) \
    X(Kind, Kind0)                        \
    X(Kind, Kind1)                        \
    X(std::vector<Kind>, Kinds)           \
    X(std::vector<std::string>, List0)    \
    X(std::vector<std::string>, List1)    \
    X(std::vector<std::string>, List2)    \
    X(std::vector<std::string>, List3)    \
    X(TimeMap, Timestamps)                \
    X(TextMap, Equipped)                  \
    X(ProgressMap, Progress)              \
    X(std::shared_ptr<Stats>, StatsRecord)

struct BigRecord {
#define BENCH_DECLARE(type, name) type name{};
    BENCH_MEMBERS(BENCH_DECLARE)
#undef BENCH_DECLARE
    int64_t balances[4] = {};

    static void describe(json::Schema<BigRecord>& s) {
#define BENCH_DESCRIBE(type, name) s.field(#name, &BigRecord::name);
        BENCH_MEMBERS(BENCH_DESCRIBE)
#undef BENCH_DESCRIBE
        for (int v = 0; v < 4; ++v) {
            s.property(
                "Balance" + std::to_string(v), [v](const BigRecord& r) { return r.balances[v]; },
                [v](BigRecord& r, int64_t x) { r.balances[v] = x; });
        }
    }
};

BigRecord makeRecord() {
    BigRecord r;
    int32_t* counts[] = {&r.Count0, &r.Count1, &r.Count2, &r.Count3,  &r.Count4,  &r.Count5,  &r.Count6,
                         &r.Count7, &r.Count8, &r.Count9, &r.Count10, &r.Count11, &r.Count12, &r.Count13};
    for (int i = 0; i < 14; ++i) *counts[i] = i * 37 - 100;
    int64_t* totals[] = {&r.Total0, &r.Total1, &r.Total2, &r.Total3, &r.Total4,
                         &r.Total5, &r.Total6, &r.Total7, &r.Total8, &r.Total9};
    for (int i = 0; i < 10; ++i) *totals[i] = int64_t(i) * 1234567890123LL;
    r.Flag0 = r.Flag3 = r.Flag6 = r.Flag9 = true;
    r.Ratio0 = 0.25f;
    r.Ratio1 = 0.1f;
    std::string* texts[] = {&r.Text0, &r.Text1, &r.Text2, &r.Text3, &r.Text4, &r.Text5};
    for (int i = 0; i < 6; ++i) {
        *texts[i] =
            "a longer text value, number " + std::to_string(i) + ", with an accent: caf\xc3\xa9 and a tab\t";
    }
    r.Maybe0 = "2025-03-01T09:30:00.0000000Z";
    r.Kind1 = Kind::Delta;
    r.Kinds = {Kind::Alpha, Kind::Beta, Kind::Delta};
    std::vector<std::string>* lists[] = {&r.List0, &r.List1, &r.List2, &r.List3};
    for (int l = 0; l < 4; ++l) {
        for (int i = 0; i < 110; ++i)
            lists[l]->push_back("list_" + std::to_string(l) + "_entry_" + std::to_string(i));
    }
    for (int i = 0; i < 30; ++i) r.Timestamps.set("ad_placement_" + std::to_string(i), 1700000000 + i);
    for (int i = 0; i < 30; ++i)
        r.Equipped.set("character_" + std::to_string(i) + ":HAT", "hat_" + std::to_string(i));
    for (int i = 0; i < 20; ++i) {
        Progress p;
        p.level = i;
        p.points = i * 1000;
        for (int j = 0; j < 12; ++j) p.unlocked.push_back("stage_" + std::to_string(j));
        for (int j = 0; j < 12; ++j) p.stars.set("stage_" + std::to_string(j), j % 4);
        r.Progress.set("episode_" + std::to_string(i), std::move(p));
    }
    r.StatsRecord = std::make_shared<Stats>();
    for (int i = 0; i < 30; ++i) {
        const std::string key = "SOURCE_NUMBER_" + std::to_string(i);
        r.StatsRecord->spent.set(key, i * 11);
        r.StatsRecord->earned.set(key, i * 13);
        r.StatsRecord->found.set(key, i * 17);
        r.StatsRecord->lost.set(key, i * 19);
    }
    for (int i = 0; i < 4; ++i) r.balances[i] = 1000 * i;
    return r;
}

void BM_Encode(benchmark::State& state) {
    BigRecord record = makeRecord();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = json::encode(record);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = double(bytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);

void BM_Decode(benchmark::State& state) {
    const std::string text = json::encode(makeRecord());
    for (auto _ : state) {
        auto decoded = json::decode<BigRecord>(text);
        if (!decoded.ok()) state.SkipWithError(decoded.error().message.c_str());
        benchmark::DoNotOptimize(decoded);
    }
    state.counters["bytes"] = double(text.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond);

}  // namespace
