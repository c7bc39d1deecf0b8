// The purchase store stand-in: catalogue, orders, re-delivery, confirmation and failures.
#include "platform/services/device_controls.hpp"
#include "platform/services/store_control.hpp"
#include "services_fixture.hpp"

namespace platform::services {
namespace {

class StoreTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        prepare();
    }
    // Connects (subscribing first, as the game does) and fetches the catalogue.
    void prepare() {
        StoreControl().setCatalogue({
            {"com.zeph.ink_small", {"$0.99", "Small Ink", "USD", base::Decimal(99, 2)}, true},
            {"zph_bundle_grumo_starter", {"4,99 €", "Grumo Starter", "EUR", base::Decimal(499, 2)}, true},
        });
        store().pendingOrder.add(
            [this](const Order& o) { orders.push_back(o.id + " " + o.cart.at(0).productId); });
        store().failedOrder.add(
            [this](const FailedOrder& f) { failures.push_back(f.productId + " " + reasonName(f.reason)); });
        store().disconnected.add([this](const std::string& m) { failures.push_back("disconnected " + m); });
        expectOk(store().connect());
        store().productsFetched.add([this](const std::vector<Product>& p) { fetched = p; });
        store().fetchProducts({{"zph_ink_small", "com.zeph.ink_small", ProductType::Consumable},
                               {"zph_bundle_grumo_starter", "", ProductType::NonConsumable},
                               {"zph_gone", "", ProductType::Consumable}});
        step();
    }
    std::vector<std::string> orders, failures;
    std::vector<Product> fetched;
};

TEST_F(StoreTest, ProductsCarryPricesAndCurrencies) {
    ASSERT_EQ(fetched.size(), 3u);
    EXPECT_TRUE(fetched[0].availableToPurchase);
    EXPECT_EQ(fetched[0].metadata.localizedPriceString, "$0.99");
    EXPECT_EQ(fetched[0].metadata.isoCurrencyCode, "USD");
    EXPECT_EQ(fetched[0].metadata.localizedPrice.toString(), "0.99");
    EXPECT_EQ(fetched[1].metadata.isoCurrencyCode, "EUR");
    EXPECT_FALSE(fetched[2].availableToPurchase);
    EXPECT_EQ(store().findProduct("zph_bundle_grumo_starter")->metadata.localizedTitle, "Grumo Starter");
}

TEST_F(StoreTest, UnconfirmedOrdersComeBackAfterEveryConnect) {
    store().purchase("zph_ink_small");
    store().purchase("zph_bundle_grumo_starter");
    EXPECT_TRUE(orders.empty());
    step();
    EXPECT_EQ(orders, (std::vector<std::string>{"ORDER-000001 zph_ink_small",
                                                "ORDER-000002 zph_bundle_grumo_starter"}));

    restartProcess();  // the game crashed before confirming
    orders.clear();
    prepare();
    EXPECT_EQ(orders, (std::vector<std::string>{"ORDER-000001 zph_ink_small",
                                                "ORDER-000002 zph_bundle_grumo_starter"}));
    store().confirm("ORDER-000001");
    store().confirm("ORDER-000002");
    EXPECT_TRUE(StoreControl().ledger().size() == 1u);  // the consumable left the ledger

    std::vector<Order> owned;
    store().purchasesFetched.add([&](const std::vector<Order>& o) { owned = o; });
    store().fetchPurchases();
    step();
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0].cart[0].productId, "zph_bundle_grumo_starter");
    EXPECT_EQ(int(owned[0].state), int(OrderState::Confirmed));

    orders.clear();
    inAppRestart();
    prepare();
    EXPECT_TRUE(orders.empty());
    store().purchase("zph_ink_small");
    step();
    EXPECT_EQ(orders, (std::vector<std::string>{"ORDER-000003 zph_ink_small"}));
}

TEST_F(StoreTest, FailedPurchasesSayWhy) {
    StoreControl control;
    control.nextPurchaseCancelled();
    store().purchase("zph_ink_small");
    control.nextPurchaseFails(PurchaseFailureReason::PaymentDeclined);
    store().purchase("zph_ink_small");
    store().purchase("zph_gone");
    store().purchase("zph_bundle_grumo_starter");  // succeeds
    step();
    store().purchase("zph_bundle_grumo_starter");  // its order is still pending
    control.nextPurchasePendsForever();
    store().purchase("zph_ink_small");
    step(5);
    store().confirm("ORDER-000001");
    store().purchase("zph_bundle_grumo_starter");  // owned now
    control.nextPurchaseDisconnects();
    store().purchase("zph_ink_small");
    step();
    store().purchase("zph_ink_small");  // no connection any more
    step();
    EXPECT_EQ(failures,
              (std::vector<std::string>{
                  "zph_ink_small UserCancelled", "zph_ink_small PaymentDeclined",
                  "zph_gone ProductUnavailable", "zph_bundle_grumo_starter ExistingPurchasePending",
                  "zph_bundle_grumo_starter DuplicateTransaction",
                  "disconnected the store connection was lost", "zph_ink_small PurchasingUnavailable"}));
    EXPECT_EQ(orders, (std::vector<std::string>{"ORDER-000001 zph_bundle_grumo_starter"}));
}

TEST_F(StoreTest, OfflineAndScriptedFaults) {
    std::vector<std::string> results;
    auto done = [&](bool ok, const std::string& error) { results.push_back(ok ? "ok" : error); };
    store().restore(done);
    StoreControl().next("restore").fail(ErrorKind::Other, 0, "restore refused");
    store().restore(done);
    step();
    NetworkControl().setReachability(Reachability::NotReachable);
    store().restore(done);
    FetchFailureReason reason = FetchFailureReason::Unknown;
    store().productsFetchFailed.add([&](FetchFailureReason r) { reason = r; });
    store().fetchProducts({{"zph_ink_small", "com.zeph.ink_small", ProductType::Consumable}});
    store().purchase("zph_ink_small");
    auto connect = store().connect();
    step();
    EXPECT_EQ(results, (std::vector<std::string>{"ok", "restore refused", "network unreachable"}));
    EXPECT_EQ(int(reason), int(FetchFailureReason::NetworkUnavailable));
    EXPECT_EQ(failures, (std::vector<std::string>{"zph_ink_small PurchasingUnavailable"}));
    expectError(connect.result().error(), ErrorKind::Request, 1, "network unreachable");
}

}  // namespace
}  // namespace platform::services
