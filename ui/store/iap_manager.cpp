#include "ui/store/iap_manager.hpp"

#include <memory>

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "platform/base/format.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/services/services_system.hpp"
#include "ui/store/store_data.hpp"

namespace kvo::zeph {

namespace {
// The running engine's purchase store; null while no engine with services runs.
platform::services::PurchaseStore* CurrentStore() {
    platform::Engine* engine = platform::Engine::currentOrNull();
    auto* services = engine ? engine->findSystem<platform::services::ServicesSystem>() : nullptr;
    return services ? &services->store() : nullptr;
}
}  // namespace

IAPManager::IAPManager() = default;

// The store's events are guarded by this manager's life token.
IAPManager::~IAPManager() = default;

void IAPManager::InternalInit() {
    if (m_HasBeenInitialized) {
        CompleteInit();
        return;
    }
    m_TimeStamp = float(platform::Time::realTime());
    platform::services::PurchaseStore* store = CurrentStore();
    if (!store) return;
    RemoveStoreListeners();
    store->productsFetched.add(this, &IAPManager::HandleProductsFetched);
    store->productsFetchFailed.add(this, &IAPManager::HandleProductsFetchFailed);
    m_IsListeningToStore = true;
    std::weak_ptr<platform::LifeToken> token = lifeToken();
    store->connect().then([this, token](const platform::Result<void>& result) {
        if (!platform::isLive(token) || IsDisposed()) return;
        if (!result.ok()) {
            // Purchasing stays unavailable for this process.
            platform::log::error("[IAP] - Store connection failed - " + result.error().message);
            return;
        }
        HandleConnected();
    });
}

void IAPManager::HandleConnected() {
    std::vector<platform::services::ProductDefinition> definitions;
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<StoreData> store = app && app->AppData() ? app->AppData()->Store : nullptr;
    if (store) {
        for (const auto& item : store->IAPStoreItems) {
            if (!item || item->ID.empty()) continue;
            platform::services::ProductDefinition definition;
            definition.id = item->ID;
            definition.type = platform::services::ProductType::Consumable;
            platform::log::info("[IAP] - Product " + definition.id);
            definitions.push_back(std::move(definition));
        }
    }
    if (platform::services::PurchaseStore* purchaseStore = CurrentStore())
        purchaseStore->fetchProducts(definitions);
}

void IAPManager::HandleProductsFetched(const std::vector<platform::services::Product>& products) {
    (void)products;
    if (m_HasBeenInitialized || !m_IsInitializing) return;
    platform::log::info("[IAP] - Elapsed Time SUCCESS " +
                        platform::base::format("{0}", float(platform::Time::realTime()) - m_TimeStamp));
    m_HasBeenInitialized = true;
    CompleteInit();
}

void IAPManager::HandleProductsFetchFailed(platform::services::FetchFailureReason reason) {
    platform::log::error(std::string("[IAP] - Product Fetch Failed - ") +
                         platform::services::reasonName(reason));
}

void IAPManager::RemoveStoreListeners() {
    if (!m_IsListeningToStore) return;
    m_IsListeningToStore = false;
    platform::services::PurchaseStore* store = CurrentStore();
    if (!store) return;
    store->productsFetched.remove(this, &IAPManager::HandleProductsFetched);
    store->productsFetchFailed.remove(this, &IAPManager::HandleProductsFetchFailed);
}

void IAPManager::DisposeSelf() {
    RemoveStoreListeners();
    s_PendingPurchases.clear();
    AbstractInternetFeatureManager::DisposeSelf();
}

}  // namespace kvo::zeph
