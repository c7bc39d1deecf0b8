#include "platform/services/purchase_store.hpp"

#include "platform/core/log.hpp"
#include "platform/services/services_system.hpp"

namespace platform::services {

using detail::raiseGuarded;

const char* reasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            break;
    }
    return "Unknown";
}

const char* reasonName(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case FetchFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case FetchFailureReason::NetworkUnavailable:
            return "NetworkUnavailable";
        case FetchFailureReason::Unknown:
            break;
    }
    return "Unknown";
}

PurchaseStore::PurchaseStore(ServicesSystem& system, std::string ledgerPath)
    : core_(system, {"connect", "fetchProducts", "fetchPurchases", "purchase", "restore"}),
      ledger_(system.files(), std::move(ledgerPath)) {}

Task<void> PurchaseStore::connect() {
    TaskSource<void> source;
    auto plan = core_.plan("connect", "", true);
    if (plan.hang) return source.task();
    core_.later(plan.latency, [this, source, plan] {
        if (plan.error) {
            source.fail(*plan.error);
            return;
        }
        connected_ = true;
        source.succeed();
        std::vector<Order> unconfirmed;  // copied: a subscriber may confirm while we deliver
        for (const auto& e : ledger_.entries()) {
            if (e.state == OrderState::Pending) unconfirmed.push_back(detail::OrderLedger::toOrder(e));
        }
        for (const Order& order : unconfirmed) raiseGuarded(pendingOrder, order);
    });
    return source.task();
}

void PurchaseStore::fetchProducts(const std::vector<ProductDefinition>& definitions) {
    std::string ids;
    for (const auto& d : definitions) ids += (ids.empty() ? "" : ",") + d.id;
    auto plan = core_.plan("fetchProducts", ids, true);
    if (plan.hang) return;
    core_.later(plan.latency, [this, plan, definitions] {
        if (plan.error) {
            bool offline = plan.unreachable;
            raiseGuarded(productsFetchFailed,
                         offline ? FetchFailureReason::NetworkUnavailable : FetchFailureReason::Unknown);
            return;
        }
        if (!connected_) {
            raiseGuarded(productsFetchFailed, FetchFailureReason::PurchasingUnavailable);
            return;
        }
        std::vector<Product> products;
        bool any = false;
        for (const auto& d : definitions) {
            Product p;
            p.definition = d;
            for (const auto& c : catalogue_) {
                if (c.storeId != d.storeKey()) continue;
                p.availableToPurchase = c.available;
                p.metadata = c.metadata;
            }
            any = any || p.availableToPurchase;
            products.push_back(std::move(p));
        }
        if (!any) {
            raiseGuarded(productsFetchFailed, FetchFailureReason::NoProductsAvailable);
            return;
        }
        products_ = products;
        raiseGuarded(productsFetched, products_);
    });
}

void PurchaseStore::fetchPurchases() {
    auto plan = core_.plan("fetchPurchases", "", true);
    if (plan.hang) return;
    core_.later(plan.latency, [this, plan] {
        if (plan.error) {
            bool offline = plan.unreachable;
            raiseGuarded(purchasesFetchFailed,
                         offline ? FetchFailureReason::NetworkUnavailable : FetchFailureReason::Unknown,
                         plan.error->message);
            return;
        }
        if (!connected_) {
            raiseGuarded(purchasesFetchFailed, FetchFailureReason::PurchasingUnavailable,
                         std::string("store not connected"));
            return;
        }
        std::vector<Order> orders;
        for (const auto& e : ledger_.entries()) {
            if (e.type == ProductType::NonConsumable && e.state == OrderState::Confirmed) {
                orders.push_back(detail::OrderLedger::toOrder(e));
            }
        }
        raiseGuarded(purchasesFetched, orders);
    });
}

void PurchaseStore::purchase(const std::string& productId) {
    auto plan = core_.plan("purchase", productId, true);
    Outcome outcome;
    if (!nextPurchases_.empty()) {
        outcome = nextPurchases_.front();
        nextPurchases_.erase(nextPurchases_.begin());
    }
    if (plan.hang || outcome.kind == Outcome::Kind::PendingForever) return;
    core_.later(plan.latency, [this, plan, productId, outcome] {
        if (plan.error) {
            fail(productId, PurchaseFailureReason::PurchasingUnavailable, plan.error->message);
            return;
        }
        completePurchase(productId, outcome);
    });
}

void PurchaseStore::fail(const std::string& productId, PurchaseFailureReason reason,
                         const std::string& message) {
    raiseGuarded(failedOrder, FailedOrder{productId, reason, message});
}

void PurchaseStore::completePurchase(const std::string& productId, const Outcome& outcome) {
    if (!connected_)
        return fail(productId, PurchaseFailureReason::PurchasingUnavailable, "store not connected");
    auto product = findProduct(productId);
    if (!product || !product->availableToPurchase) {
        return fail(productId, PurchaseFailureReason::ProductUnavailable,
                    "product not available: " + productId);
    }
    if (ledger_.hasPending(productId)) {
        return fail(productId, PurchaseFailureReason::ExistingPurchasePending,
                    "an order for this product is pending");
    }
    if (ledger_.owns(productId)) {
        return fail(productId, PurchaseFailureReason::DuplicateTransaction, "the product is already owned");
    }
    switch (outcome.kind) {
        case Outcome::Kind::Success: {
            const auto& entry = ledger_.add(productId, product->definition.type);
            raiseGuarded(pendingOrder, detail::OrderLedger::toOrder(entry));
            return;
        }
        case Outcome::Kind::UserCancelled:
            return fail(productId, PurchaseFailureReason::UserCancelled, "the player cancelled the purchase");
        case Outcome::Kind::Failure:
            return fail(productId, outcome.reason,
                        std::string("purchase failed: ") + reasonName(outcome.reason));
        case Outcome::Kind::Disconnect:
            connected_ = false;
            raiseGuarded(disconnected, std::string("the store connection was lost"));
            return;
        case Outcome::Kind::PendingForever:
            return;
    }
}

void PurchaseStore::confirm(const std::string& orderId) {
    core_.log().add("confirm " + orderId);
    if (!ledger_.confirm(orderId)) log::warning("[Platform Services] - Store: no pending order " + orderId);
}

void PurchaseStore::restore(std::function<void(bool ok, const std::string& error)> done) {
    auto plan = core_.plan("restore", "", true);
    if (plan.hang) return;
    core_.later(plan.latency, [this, plan, done = std::move(done)] {
        if (!done) return;
        if (plan.error) {
            done(false, plan.error->message);
        } else if (!connected_) {
            done(false, "store not connected");
        } else {
            done(true, "");
        }
    });
}

std::optional<Product> PurchaseStore::findProduct(const std::string& productId) const {
    for (const auto& p : products_) {
        if (p.definition.id == productId) return p;
    }
    return std::nullopt;
}

void PurchaseStore::onApplicationRestart() {
    connected_ = false;
    products_.clear();
    pendingOrder.clear();
    failedOrder.clear();
    disconnected.clear();
    productsFetched.clear();
    productsFetchFailed.clear();
    purchasesFetched.clear();
    purchasesFetchFailed.clear();
}

}  // namespace platform::services
