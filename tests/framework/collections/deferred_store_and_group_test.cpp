#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/collections/eager_loading_strategy.hpp"
#include "framework/collections/i_factory.hpp"
#include "framework/collections/lazy_loading_strategy.hpp"
#include "framework/collections/lifo_deferred_store.hpp"
#include "framework/collections/pool.hpp"
#include "framework/collections/pool_group.hpp"
#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace velmo;
using namespace velmo::core::collection;

namespace {

struct Token : VAbstractDisposable {
    explicit Token(std::string name) : name(std::move(name)) {}
    std::string name;
};
using TokenPtr = std::shared_ptr<Token>;

class Coin : public VBehaviour {};

class PoolsTest : public platform::testkit::EngineTest {
protected:
    void registerContent() override {
        defineTemplate("Coin.template",
                       [](platform::TemplateContext&, platform::Object& root) { root.add<Coin>(); });
    }

    std::vector<std::string> Names(const LIFOStore<TokenPtr>& store) {
        std::vector<std::string> names;
        for (const TokenPtr& t : store) names.push_back(t->name);
        return names;
    }

    int made = 0;
};

TEST_F(PoolsTest, DeferredStoreFlushesNextFrameWithTheFirstDeferredOnTop) {
    LIFODeferredStore<TokenPtr> store(4);
    store.Store(std::make_shared<Token>("a"));
    store.Store(std::make_shared<Token>("b"));
    EXPECT_FALSE(store.HasStoredItems());
    static_cast<IItemStore<TokenPtr>&>(store).Store(std::make_shared<Token>("now"));
    EXPECT_EQ(Names(store), (std::vector<std::string>{"now"}));
    step();
    EXPECT_EQ(Names(store), (std::vector<std::string>{"a", "b", "now"}));
    store.Store(std::make_shared<Token>("c"));
    step();
    EXPECT_EQ(store.Fetch()->name, "c");
}

TEST_F(PoolsTest, APoolOnADeferredStoreHandsBackTheItemReleasedInTheSameFrame) {
    auto store = std::make_shared<LIFODeferredStore<TokenPtr>>(2);
    auto strategy = std::make_shared<EagerLoadingStrategy<TokenPtr>>(
        [this] { return std::make_shared<Token>(std::to_string(++made)); }, store, 2);
    Pool<TokenPtr> pool(store, strategy);
    TokenPtr first = pool.Acquire();
    pool.Release(first);
    EXPECT_EQ(pool.Acquire(), first);
    EXPECT_EQ(made, 2);
}

TEST_F(PoolsTest, DisposingADeferredStoreDisposesPendingItemsAndAFreedStoreSkipsItsFlush) {
    auto pending = std::make_shared<Token>("pending");
    auto stored = std::make_shared<Token>("stored");
    {
        auto store = std::make_shared<LIFODeferredStore<TokenPtr>>(1);
        static_cast<IItemStore<TokenPtr>&>(*store).Store(stored);
        store->Store(pending);
        store->Dispose();
        EXPECT_TRUE(pending->IsDisposed());
        EXPECT_TRUE(stored->IsDisposed());
    }
    step(2);  // the flush of the freed store does nothing
    logs().expectNoErrors();
}

TEST_F(PoolsTest, ScenePoolDisposalDestroysStoredObjectsAndLeavesTheLoanedOne) {
    using CoinRef = platform::Ref<Coin>;
    auto store = std::make_shared<LIFODeferredStore<CoinRef>>(3);
    auto strategy = std::make_shared<EagerLoadingStrategy<CoinRef>>(
        [this] { return CoinRef(instantiate("Coin.template")->get<Coin>()); }, store, 3);
    auto pool = std::make_shared<Pool<CoinRef>>(store, strategy);
    CoinRef loaned = pool->Acquire();
    std::vector<CoinRef> stored(store->begin(), store->end());
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(loaned->sceneObject().name(), "Coin(Clone)");

    pool->Dispose();
    for (const CoinRef& coin : stored) EXPECT_FALSE(coin);  // disposed, so their objects are destroyed
    ASSERT_TRUE(loaned);
    EXPECT_FALSE(loaned->IsDisposed());
    step();
    EXPECT_TRUE(loaned);
}

// Makes a lazy pool per key and counts what it made.
struct CountingFactory : IFactory<std::string, std::shared_ptr<Pool<TokenPtr>>> {
    std::map<std::string, int> created;
    bool returnNull = false;
    std::shared_ptr<Pool<TokenPtr>> Create(const std::string& key) override {
        if (returnNull) return nullptr;
        ++created[key];
        auto store = std::make_shared<LIFOStore<TokenPtr>>(1);
        auto make = [key, n = 0]() mutable { return std::make_shared<Token>(key + std::to_string(++n)); };
        return std::make_shared<Pool<TokenPtr>>(store,
                                                std::make_shared<LazyLoadingStrategy<TokenPtr>>(make, store));
    }
};

TEST_F(PoolsTest, PoolGroupMakesOnePoolPerKeyOnFirstUseAndDisposesThemAll) {
    auto factory = std::make_shared<CountingFactory>();
    auto group = std::make_shared<PoolGroup<std::string, TokenPtr>>(factory);
    EXPECT_TRUE(factory->created.empty());

    TokenPtr a1 = group->Acquire("a");
    group->Release("a", a1);
    EXPECT_EQ(group->Acquire("a"), a1);
    group->Warm("b", 2);
    TokenPtr b2 = group->Acquire("b");
    EXPECT_EQ(b2->name, "b2");
    group->Release("a", a1);
    EXPECT_EQ(factory->created, (std::map<std::string, int>{{"a", 1}, {"b", 1}}));

    group->Dispose();
    EXPECT_TRUE(a1->IsDisposed());   // stored in the pool of "a"
    EXPECT_FALSE(b2->IsDisposed());  // on loan
    EXPECT_THROW(group->Acquire("a"), std::logic_error);

    factory->returnNull = true;
    PoolGroup<std::string, TokenPtr> broken(factory);
    EXPECT_THROW(broken.Acquire("c"), std::logic_error);
    EXPECT_THROW((PoolGroup<std::string, TokenPtr>(nullptr)), std::invalid_argument);
}

}  // namespace
