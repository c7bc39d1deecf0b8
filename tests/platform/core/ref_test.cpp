#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/testkit/engine_test.hpp"

// Present when the sanitizers' allocator runs the test; the counts are skipped without it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*))
    __attribute__((weak));

using namespace platform;

namespace {

std::atomic<size_t> s_allocations{0};
std::atomic<bool> s_counting{false};

void countMalloc(const volatile void*, size_t) {
    if (s_counting.load(std::memory_order_relaxed)) s_allocations.fetch_add(1, std::memory_order_relaxed);
}
void ignoreFree(const volatile void*) {}

// Heap allocations made while fn runs (on any thread; the engine's workers are idle here).
template <typename F>
size_t allocationsDuring(F&& fn) {
    static const bool installed = &__sanitizer_install_malloc_and_free_hooks != nullptr &&
                                  __sanitizer_install_malloc_and_free_hooks(countMalloc, ignoreFree) != 0;
    if (!installed) return size_t(-1);
    s_allocations = 0;
    s_counting = true;
    fn();
    s_counting = false;
    return s_allocations.load();
}

struct Ticker : Component {
    Ticker() : Component(Hooks::Update | Hooks::Late | Hooks::Fixed) {}
    int ticks = 0;
    void onUpdate() override { ++ticks; }
    void onLateUpdate() override { ++ticks; }
    void onFixedUpdate() override { ++ticks; }
};

struct Pump : Component {
    Pump() : Component(Hooks::Update) {}
    Event<> onTick;
    void onUpdate() override { onTick.raise(); }
};

class RefTest : public testkit::EngineTest {};

TEST_F(RefTest, HandlesToFreedObjectsStayNullWhileTheirSlotsServeNewOnes) {
    std::vector<Ref<Object>> dead;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 50; ++i) {
            Object* o = createObject("Churn");
            dead.emplace_back(o);
            Ref<Transform> t(&o->transform());
            destroy(o);
            EXPECT_FALSE(t);
        }
        step();  // freed: their slots go back for reuse
    }
    std::vector<Ref<Object>> live;
    for (int i = 0; i < 200; ++i) live.emplace_back(createObject("New"));
    for (const auto& r : dead) EXPECT_EQ(r.get(), nullptr);
    for (const auto& r : live) EXPECT_NE(r.get(), nullptr);

    Object* target = createObject("Target");
    Ref<Object> kept(target);
    Ref<Object> copy = kept;
    restartProcess();  // a new engine: handles of the old one never see its objects
    for (int i = 0; i < 200; ++i) createObject("Fresh");
    EXPECT_EQ(kept.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_FALSE(Ref<Object>(nullptr));
}

TEST_F(RefTest, ObjectsAndHandlesAllocateLittleAndSteadyFramesNothing) {
    constexpr int kObjects = 1000;
    // Warm the slot table and the walk stacks first.
    for (int i = 0; i < kObjects; ++i) destroy(createObject("Warm"));
    step();
    const size_t churn = allocationsDuring([&] {
        for (int i = 0; i < kObjects; ++i) {
            Object* o = createObject("Churn");
            Ref<Object> handle(o);
            Ref<Transform> transform(&o->transform());
            destroy(o);
        }
        step();
    });
    if (churn == size_t(-1)) GTEST_SKIP() << "allocation counts need the sanitizers' allocator";
    // The object, its transform and its component list; the frame's own share is spread thin.
    EXPECT_LE(double(churn) / kObjects, 3.1);

    auto* pump = createObject("Pump")->add<Pump>();
    int sink = 0;
    for (int i = 0; i < kObjects; ++i) {
        createObject("Ticker")->add<Ticker>();
        pump->onTick.add([&sink] { ++sink; });
        dispatcher().postAfterFrames(1'000'000, [&sink] { ++sink; });
    }
    step(3);
    EXPECT_EQ(allocationsDuring([&] { step(10); }), 0u);
    EXPECT_EQ(sink, 13 * kObjects);
}

}  // namespace
