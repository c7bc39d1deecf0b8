#pragma once
// The purchase manager's start: once online it connects to the platform's purchase store and
// fetches the catalogue's in-app products; the fetch completing makes purchasing available.
#include <set>
#include <string>
#include <vector>

#include "player/ads/abstract_internet_feature_manager.hpp"

namespace platform::services {
struct Product;
enum class FetchFailureReason;
}  // namespace platform::services

namespace kvo::zeph {

class IAPManager : public AbstractInternetFeatureManager {
public:
    // Creates the empty pending set; nothing else happens until Init.
    IAPManager();
    ~IAPManager() override;

    std::string LogColor() const override { return "#C94CC9"; }
    std::string LogPrefix() const override { return "IAP"; }

    // Product ids with a purchase request open.
    const std::set<std::string>& PendingPurchases() const { return s_PendingPurchases; }

protected:
    void DisposeSelf() override;
    void InternalInit() override;

private:
    void HandleConnected();
    void HandleProductsFetched(const std::vector<platform::services::Product>& products);
    void HandleProductsFetchFailed(platform::services::FetchFailureReason reason);
    void RemoveStoreListeners();

    // Subscribed to the purchase store's fetch answers.
    bool m_IsListeningToStore = false;
    bool m_HasBeenInitialized = false;
    float m_TimeStamp = 0.0f;
    std::set<std::string> s_PendingPurchases;
};

}  // namespace kvo::zeph
