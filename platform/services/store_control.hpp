#pragma once
// Tests: the store's catalogue and the outcome of the next purchases.
#include <vector>

#include "platform/services/purchase_store.hpp"
#include "platform/services/service_control.hpp"

namespace platform::services {

class StoreControl : public ServiceControl {
public:
    StoreControl();
    explicit StoreControl(PurchaseStore& store) : ServiceControl(store.core_), store_(&store) {}

    void setCatalogue(std::vector<CatalogueEntry> entries) { store_->catalogue_ = std::move(entries); }

    // Outcomes of the next purchases, in order; success when none is queued.
    void nextPurchaseSucceeds() { queue(PurchaseStore::Outcome::Kind::Success); }
    void nextPurchaseCancelled() { queue(PurchaseStore::Outcome::Kind::UserCancelled); }
    void nextPurchaseFails(PurchaseFailureReason reason) {
        queue(PurchaseStore::Outcome::Kind::Failure, reason);
    }
    void nextPurchasePendsForever() { queue(PurchaseStore::Outcome::Kind::PendingForever); }
    void nextPurchaseDisconnects() { queue(PurchaseStore::Outcome::Kind::Disconnect); }

    // The device's ledger, oldest first (pending orders and confirmed one-time products).
    std::vector<Order> ledger() const;

private:
    void queue(PurchaseStore::Outcome::Kind kind,
               PurchaseFailureReason reason = PurchaseFailureReason::Unknown) {
        store_->nextPurchases_.push_back({kind, reason});
    }
    PurchaseStore* store_;
};

}  // namespace platform::services
