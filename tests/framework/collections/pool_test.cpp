#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/collections/eager_loading_strategy.hpp"
#include "framework/collections/fill_then_reuse_loading_strategy.hpp"
#include "framework/collections/lazy_loading_strategy.hpp"
#include "framework/collections/lifo_store.hpp"
#include "framework/collections/pool.hpp"

using namespace velmo;
using namespace velmo::core::collection;

namespace {

struct Item : VAbstractDisposable {
    Item(int id, std::vector<int>* disposed) : id(id), disposed(disposed) {}
    int id;
    std::vector<int>* disposed;

protected:
    void DisposeSelf() override {
        disposed->push_back(id);
        VAbstractDisposable::DisposeSelf();
    }
};
using ItemPtr = std::shared_ptr<Item>;

// Items are numbered 1, 2, 3... in creation order.
struct Maker {
    int made = 0;
    int failAt = 0;  // the creation that throws, 0 for none
    std::vector<int> disposed;
    std::function<ItemPtr()> create() {
        return [this] {
            if (made + 1 == failAt) throw std::runtime_error("creation failed");
            return std::make_shared<Item>(++made, &disposed);
        };
    }
};

std::vector<int> Ids(const LIFOStore<ItemPtr>& store) {
    std::vector<int> ids;
    for (const ItemPtr& item : store) ids.push_back(item->id);
    return ids;
}

enum class Strategy { Eager, Lazy, FillThenReuse };

// One step of a script: acquire (expecting an item id), release an acquired id, or warm.
struct Op {
    char kind;  // 'a', 'r', 'w'
    int value;
};

struct PoolCase {
    const char* name;
    Strategy strategy;
    int bufferedSize;
    int growthStep;
    std::vector<Op> script;
    int made;
    std::vector<int> storedTopDown;
    // Keeps test names readable (and free of addresses) in test listings.
    friend void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.name; }
};

class PoolStrategyCases : public ::testing::TestWithParam<PoolCase> {};

TEST_P(PoolStrategyCases, HandsOutItemsInTheExpectedOrder) {
    const PoolCase& c = GetParam();
    Maker maker;
    auto store = std::make_shared<LIFOStore<ItemPtr>>(4);
    std::shared_ptr<ILoadingStrategy<ItemPtr>> strategy;
    switch (c.strategy) {
        case Strategy::Eager:
            strategy = std::make_shared<EagerLoadingStrategy<ItemPtr>>(maker.create(), store, c.bufferedSize,
                                                                       c.growthStep);
            break;
        case Strategy::Lazy:
            strategy = std::make_shared<LazyLoadingStrategy<ItemPtr>>(maker.create(), store);
            break;
        case Strategy::FillThenReuse:
            strategy = std::make_shared<FillThenReuseLoadingStrategy<ItemPtr>>(maker.create(), store,
                                                                               c.bufferedSize);
            break;
    }
    auto pool = std::make_shared<Pool<ItemPtr>>(store, strategy);
    std::vector<ItemPtr> onLoan;
    for (size_t i = 0; i < c.script.size(); ++i) {
        const Op& op = c.script[i];
        SCOPED_TRACE("step " + std::to_string(i));
        if (op.kind == 'a') {
            ItemPtr item = pool->Acquire();
            ASSERT_TRUE(item);
            EXPECT_EQ(item->id, op.value);
            onLoan.push_back(item);
        } else if (op.kind == 'r') {
            for (auto it = onLoan.begin(); it != onLoan.end(); ++it) {
                if ((*it)->id != op.value) continue;
                pool->Release(*it);
                onLoan.erase(it);
                break;
            }
        } else {
            pool->Warm(op.value);
        }
    }
    EXPECT_EQ(maker.made, c.made);
    EXPECT_EQ(Ids(*store), c.storedTopDown);
}

INSTANTIATE_TEST_SUITE_P(
    Pool, PoolStrategyCases,
    ::testing::Values(
        // Buffered 3, growth 2: reverse creation order, then the second of two new items.
        PoolCase{
            "EagerGrowsInSteps", Strategy::Eager, 3, 2, {{'a', 3}, {'a', 2}, {'a', 1}, {'a', 5}}, 5, {4}},
        PoolCase{"EagerDefaultStepReusesTheLastReleased",
                 Strategy::Eager,
                 1,
                 EagerLoadingStrategy<ItemPtr>::DEFAULT_GROWTH_STEP_SIZE,
                 {{'a', 1}, {'a', 2}, {'r', 1}, {'r', 2}, {'a', 2}},
                 2,
                 {1}},
        PoolCase{"EagerZeroBufferMakesNothingUpFront", Strategy::Eager, 0, 1, {}, 0, {}},
        PoolCase{"LazyWarmStoresAllThree", Strategy::Lazy, 0, 0, {{'w', 3}, {'a', 3}}, 3, {2, 1}},
        PoolCase{"LazyMakesOnlyWhenEmpty",
                 Strategy::Lazy,
                 0,
                 0,
                 {{'a', 1}, {'r', 1}, {'a', 1}, {'a', 2}, {'w', 0}},
                 2,
                 {}},
        PoolCase{"FillThenReuse",
                 Strategy::FillThenReuse,
                 2,
                 0,
                 {{'a', 1}, {'r', 1}, {'a', 2}, {'a', 1}, {'a', 3}},
                 3,
                 {}},
        PoolCase{"EagerWarmReleasesInAcquireOrder", Strategy::Eager, 3, 1, {{'w', 2}}, 3, {2, 3, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LIFOStore, StoresAndFetchesLastInFirstOutAndRejectsMisuse) {
    EXPECT_THROW(LIFOStore<ItemPtr>(-1), std::invalid_argument);
    Maker maker;
    LIFOStore<ItemPtr> store(0);  // the capacity is a reservation, not a limit
    EXPECT_FALSE(store.HasStoredItems());
    EXPECT_THROW(store.Fetch(), std::logic_error);
    for (int i = 0; i < 3; ++i) store.Store(maker.create()());
    EXPECT_EQ(Ids(store), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(store.Fetch()->id, 3);
    EXPECT_EQ(store.Count(), 2);
}

TEST(LIFOStore, DisposeDisposesDisposableItemsTopDownAndKeepsThem) {
    std::vector<int> disposed;
    LIFOStore<VAbstractDisposable*> store(3);
    Item a(1, &disposed), b(2, &disposed);
    store.Store(&a);
    store.Store(nullptr);
    store.Store(&b);
    store.Dispose();
    EXPECT_EQ(disposed, (std::vector<int>{2, 1}));
    EXPECT_EQ(store.Count(), 3);

    LIFOStore<std::shared_ptr<std::string>> plain(1);  // items that are not disposable
    plain.Store(std::make_shared<std::string>("x"));
    plain.Dispose();
    EXPECT_EQ(plain.Count(), 1);
}

TEST(Pool, DisposingDisposesStoredItemsButNotLoanedOnesAndEndsThePool) {
    Maker maker;
    auto store = std::make_shared<LIFOStore<ItemPtr>>(3);
    auto strategy = std::make_shared<EagerLoadingStrategy<ItemPtr>>(maker.create(), store, 3);
    auto pool = std::make_shared<Pool<ItemPtr>>(store, strategy);
    ItemPtr loaned = pool->Acquire();
    pool->Dispose();
    EXPECT_EQ(maker.disposed, (std::vector<int>{2, 1}));
    EXPECT_FALSE(loaned->IsDisposed());
    EXPECT_THROW(pool->Release(loaned), std::logic_error);
    EXPECT_THROW(pool->Acquire(), std::logic_error);  // would hand out a disposed item
    EXPECT_THROW(pool->Warm(1), std::logic_error);
}

TEST(Pool, ReleaseIsNotCheckedSoForeignAndRepeatedItemsAreStoredAsGiven) {
    Maker maker;
    auto store = std::make_shared<LIFOStore<ItemPtr>>(2);
    auto pool = std::make_shared<Pool<ItemPtr>>(
        store, std::make_shared<LazyLoadingStrategy<ItemPtr>>(maker.create(), store));
    auto foreign = std::make_shared<Item>(99, &maker.disposed);
    pool->Release(foreign);
    EXPECT_EQ(pool->Acquire(), foreign);
    ItemPtr item = pool->Acquire();
    pool->Release(item);
    pool->Release(item);
    EXPECT_EQ(Ids(*store), (std::vector<int>{1, 1}));
}

TEST(Pool, BadArgumentsAndCreationErrorsReachTheCallerWithStoredItemsKept) {
    Maker maker;
    auto store = std::make_shared<LIFOStore<ItemPtr>>(4);
    EXPECT_THROW(LazyLoadingStrategy<ItemPtr>(nullptr, store), std::invalid_argument);
    EXPECT_THROW(LazyLoadingStrategy<ItemPtr>(maker.create(), nullptr), std::invalid_argument);
    EXPECT_THROW(
        Pool<ItemPtr>(nullptr, std::make_shared<LazyLoadingStrategy<ItemPtr>>(maker.create(), store)),
        std::invalid_argument);

    maker.failAt = 3;
    EXPECT_THROW(EagerLoadingStrategy<ItemPtr>(maker.create(), store, 4), std::runtime_error);
    EXPECT_EQ(Ids(*store), (std::vector<int>{2, 1}));

    // Warm on a lazy pool: the two stored items it took go back before the error arrives.
    auto pool = std::make_shared<Pool<ItemPtr>>(
        store, std::make_shared<LazyLoadingStrategy<ItemPtr>>(maker.create(), store));
    EXPECT_THROW(pool->Warm(-1), std::invalid_argument);
    EXPECT_THROW(pool->Warm(3), std::runtime_error);
    EXPECT_EQ(Ids(*store), (std::vector<int>{1, 2}));

    // A growth step below 1 cannot refill an empty store.
    auto empty = std::make_shared<LIFOStore<ItemPtr>>(0);
    EagerLoadingStrategy<ItemPtr> stuck(maker.create(), empty, 0, 0);
    EXPECT_THROW(stuck.Acquire(), std::logic_error);
}

}  // namespace
