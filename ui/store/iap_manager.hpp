#pragma once
// The one owner of real-money purchases. Once online it connects to the platform's purchase store
// and registers the catalogue's in-app products; it restores one-time purchases the store reports
// as owned, starts a purchase when a store item asks, and handles every order the store delivers:
// grant, immediate save and sync, confirmation, analytics and the result dialogs, ending with a
// follow-up offer when the purchase unlocked one. Each order grants its own product.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/services/store_types.hpp"
#include "player/ads/abstract_internet_feature_manager.hpp"

namespace kvo::zeph {

class IAPStoreItemVO;
class UserIAPTransactionVO;

class IAPManager : public AbstractInternetFeatureManager {
public:
    // Accepts or rejects an order's receipt before it is marked validated.
    using ReceiptValidator = std::function<bool(const platform::services::Order&)>;

    // Creates the empty pending set; nothing else happens until Init.
    IAPManager();
    ~IAPManager() override;

    std::string LogColor() const override { return "#C94CC9"; }
    std::string LogPrefix() const override { return "IAP"; }

    // True after a purchase's complete dialog and save prompt; false from the OK of a failure
    // dialog, or on the next frame for a purchase asked while purchasing is unavailable.
    platform::Event<bool> OnPurchaseComplete;
    // The set of bundles or offers on sale may have changed.
    platform::Event<> OnBundleOffersChanged;

    // Every order is accepted unless a validator is set.
    void SetReceiptValidator(ReceiptValidator validator) { m_ReceiptValidator = std::move(validator); }

    void Purchase(const platform::services::Product& product);
    // None while purchasing is unavailable.
    std::optional<platform::services::Product> GetProductByID(const std::string& id) const;
    bool IsProductAlreadyPending(const platform::services::Product& product) const;
    void RestorePurchases(std::function<void(bool)> onComplete);
    // Grants a one-time product the player does not own yet, without currencies.
    bool TryRestoreOneTimePurchase(const std::string& productID);
    void AwardStoreItem(const IAPStoreItemVO& item);

    // Calls onInstalled once the player's data is installed, looking every 1000 ms; the first
    // wait logs once. Nothing is called once the guard is gone.
    static void WaitForUserData(const std::string& context, std::function<void()> onInstalled,
                                std::weak_ptr<platform::LifeToken> guard);

    // Product ids with a purchase request open in this process.
    const std::set<std::string>& PendingPurchases() const { return s_PendingPurchases; }

protected:
    void DisposeSelf() override;
    void InternalInit() override;

private:
    void HandleConnected();
    void HandleProductsFetched(const std::vector<platform::services::Product>& products);
    void HandleProductsFetchFailed(platform::services::FetchFailureReason reason);
    void HandlePurchasePending(const platform::services::Order& order);
    void HandlePurchaseFailed(const platform::services::FailedOrder& order);
    void HandleStoreDisconnected(const std::string& message);
    void HandlePurchasesFetched(const std::vector<platform::services::Order>& orders);
    void HandlePurchasesFetchFailed(platform::services::FetchFailureReason reason,
                                    const std::string& message);
    void ProcessOrder(const platform::services::Order& order);
    void AwardIAP(const platform::services::Product& product, const std::shared_ptr<IAPStoreItemVO>& item,
                  const std::shared_ptr<UserIAPTransactionVO>& transaction);
    void ConfirmOrder(const std::string& orderID, const std::string& productID);
    // Confirms once the player record holding the grant is saved.
    void ConfirmOrderOnceSaved(const std::string& orderID, const std::string& productID);
    void ShowPurchaseCompleteDialog();
    void ShowFollowUpOffer();
    void ShowFailureDialog(const std::string& title, const std::string& body);
    void RemoveStoreListeners();

    bool m_IsListeningToStore = false;
    bool m_HasBeenInitialized = false;
    bool m_IsRestoring = false;
    std::string m_PendingFollowUpOfferID;
    // The product whose purchase this process started last.
    std::optional<std::string> m_PendingProductID;
    float m_TimeStamp = 0.0f;
    std::set<std::string> s_PendingPurchases;
    ReceiptValidator m_ReceiptValidator;
};

}  // namespace kvo::zeph
