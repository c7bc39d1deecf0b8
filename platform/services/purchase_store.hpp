#pragma once
// The in-app purchase store stand-in. A successful purchase raises pendingOrder and stays Pending
// in the device's ledger until confirm; after every connect the unconfirmed orders are delivered
// again, in purchase order. Results arrive as events (and the connect task) in a later frame.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/core/task.hpp"
#include "platform/core/trackable.hpp"
#include "platform/services/detail/order_ledger.hpp"
#include "platform/services/detail/service_core.hpp"
#include "platform/services/store_types.hpp"

namespace platform::services {

class PurchaseStore : public Trackable {
public:
    PurchaseStore(ServicesSystem& system, std::string ledgerPath);

    Task<void> connect();
    bool isConnected() const { return connected_; }
    // productsFetched with one product per definition (unknown store ids are unavailable), or
    // productsFetchFailed.
    void fetchProducts(const std::vector<ProductDefinition>& definitions);
    // purchasesFetched with the confirmed one-time orders, or purchasesFetchFailed.
    void fetchPurchases();
    // pendingOrder, failedOrder or disconnected, as the control scripts it (success by default).
    void purchase(const std::string& productId);
    void confirm(const std::string& orderId);
    void restore(std::function<void(bool ok, const std::string& error)> done);

    // From the last successful fetch.
    std::optional<Product> findProduct(const std::string& productId) const;
    const std::vector<Product>& products() const { return products_; }

    Event<const Order&> pendingOrder;
    Event<const FailedOrder&> failedOrder;
    Event<const std::string&> disconnected;
    Event<const std::vector<Product>&> productsFetched;
    Event<FetchFailureReason> productsFetchFailed;
    Event<const std::vector<Order>&> purchasesFetched;
    Event<FetchFailureReason, const std::string&> purchasesFetchFailed;

private:
    friend class StoreControl;
    friend class ServicesSystem;

    struct Outcome {
        enum class Kind { Success, UserCancelled, Failure, PendingForever, Disconnect };
        Kind kind = Kind::Success;
        PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    };

    void onApplicationRestart();
    void completePurchase(const std::string& productId, const Outcome& outcome);
    void fail(const std::string& productId, PurchaseFailureReason reason, const std::string& message);

    detail::ServiceCore core_;
    detail::OrderLedger ledger_;
    std::vector<CatalogueEntry> catalogue_;
    std::vector<Outcome> nextPurchases_;
    std::vector<Product> products_;
    bool connected_ = false;
};

}  // namespace platform::services
