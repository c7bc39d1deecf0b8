/*
 * Turns the purchase store's events into grants for the player. InternalInit subscribes and
 * connects, HandleConnected registers the products, and HandleProductsFetched asks for past
 * purchases and completes initialisation. Purchase only opens a request; the outcome arrives later
 * through HandlePurchasePending and ProcessOrder, or through HandlePurchaseFailed. A new order
 * waits for the player's data, is compared with earlier awards, granted, saved and then confirmed.
 * s_PendingPurchases holds the open product ids across these steps, and m_PendingProductID tells
 * which order's success is shown to the player. Deferred callbacks carry the life token because
 * they can outlive the manager.
 */
#include "ui/store/iap_manager.hpp"

#include <exception>
#include <memory>
#include <utility>

#include "app/app_data.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "app/zeph_application.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/base/format.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/services/services_system.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "player/data/ink_earn_type.hpp"
#include "player/data/user_data.hpp"
#include "player/data/user_iap_transaction_vo.hpp"
#include "player/data/vuzez_edir_earn_type.hpp"
#include "player/persistence/save_manager.hpp"
#include "ui/store/bundle_util.hpp"
#include "ui/store/special_offers_manager.hpp"
#include "ui/store/store_data.hpp"

namespace kvo::zeph {

namespace {

// Used in logs, and as the title of the failure dialog, when the store names no product.
constexpr const char* NULL_ITEM = "<null item>";
constexpr float USER_DATA_POLL_SECONDS = 1.0f;

// The running engine's purchase store; null while no engine with services runs.
platform::services::PurchaseStore* CurrentStore() {
    // Looked up on each call instead of being kept, so callers must handle null each time, even if
    // an earlier call found a store.
    platform::Engine* engine = platform::Engine::currentOrNull();
    auto* services = engine ? engine->findSystem<platform::services::ServicesSystem>() : nullptr;
    return services ? &services->store() : nullptr;
}

// Null until both the application and its data exist; callers treat that as an empty catalogue.
std::shared_ptr<StoreData> Catalogue() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    return appData ? appData->Store : nullptr;
}

// An empty id is answered with null here, so callers can pass an id straight from an order or a
// failure without checking it first.
std::shared_ptr<IAPStoreItemVO> CatalogueItem(const std::string& id) {
    auto store = Catalogue();
    return store && !id.empty() ? store->GetIAPStoreItemByID(id) : nullptr;
}

// Null until the player's data is installed. Code that runs from a store event must either wait
// through WaitForUserData or cope with null.
std::shared_ptr<UserData> User() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app && app->UserDataIsInitialized() ? app->UserData() : nullptr;
}

void HideLoader() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->GenericLoader()) app->GenericLoader()->Hide();
}

// The local save is written at once; the cloud sync starts.
void ForceSaveAndSync() {
    // Returns before the work is known to be finished, since no completion callback is passed.
    // Code that depends on the grant being on disk goes through ConfirmOrderOnceSaved.
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->m_SaveManager) app->m_SaveManager->ForceImmediateUserLocalSaveAndServerSync(nullptr);
}

// The store's product, or one that carries only the id (orders delivered before the fetch).
platform::services::Product ProductFor(const std::string& id) {
    platform::services::PurchaseStore* store = CurrentStore();
    if (store) {
        if (auto product = store->findProduct(id)) return *product;
    }
    // Only the id is filled in here; price and the other metadata keep their defaults, so a caller
    // must not rely on them.
    platform::services::Product product;
    product.definition.id = id;
    return product;
}

// Matches on the order id, not the product, so buying the same consumable again under a new order
// id is not mistaken for a repeat. A transaction that was started or failed does not count; its
// state must be PURCHASE_AWARDED.
bool WasAwarded(UserData& user, const std::string& orderID) {
    for (const auto& vo : user.IAPTransactions()) {
        if (vo && vo->TransactionID == orderID && vo->State == UserIAPTransactionState::PURCHASE_AWARDED)
            return true;
    }
    return false;
}

}  // namespace

IAPManager::IAPManager() = default;

// The store's events are guarded by this manager's life token.
IAPManager::~IAPManager() = default;

void IAPManager::InternalInit() {
    // Already connected with products fetched: only the base class's initialisation has to be
    // completed, without subscribing or connecting a second time.
    if (m_HasBeenInitialized) {
        CompleteInit();
        return;
    }
    m_TimeStamp = float(platform::Time::realTime());
    platform::services::PurchaseStore* store = CurrentStore();
    // Without a store, CompleteInit is not reached from here, and Purchase answers its callers
    // with a failure.
    if (!store) return;
    // Drops the subscriptions of an earlier attempt that did not finish; otherwise each handler
    // would run twice for one event, and one order would be processed twice.
    RemoveStoreListeners();
    store->pendingOrder.add(this, &IAPManager::HandlePurchasePending);
    store->failedOrder.add(this, &IAPManager::HandlePurchaseFailed);
    store->disconnected.add(this, &IAPManager::HandleStoreDisconnected);
    store->productsFetched.add(this, &IAPManager::HandleProductsFetched);
    store->productsFetchFailed.add(this, &IAPManager::HandleProductsFetchFailed);
    store->purchasesFetched.add(this, &IAPManager::HandlePurchasesFetched);
    store->purchasesFetchFailed.add(this, &IAPManager::HandlePurchasesFetchFailed);
    m_IsListeningToStore = true;
    // The connection answers later, possibly after this manager is gone, so the callback tests the
    // token before it touches any member.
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
    if (std::shared_ptr<StoreData> store = Catalogue()) {
        for (const auto& item : store->IAPStoreItems) {
            // Orders are matched to the catalogue by product id, so an item without one could not
            // be granted and is left out together with the disabled ones.
            if (!item || item->ID.empty() || item->IsDisabled) continue;
            platform::services::ProductDefinition definition;
            definition.id = item->ID;
            definition.storeId = item->GooglePlayProductID;
            // A non-consumable is owned for good and can be reported again by the store, which is
            // what the restore path relies on. A consumable can be bought again once its order has
            // been confirmed.
            definition.type = item->IsOneTimePurchase ? platform::services::ProductType::NonConsumable
                                                      : platform::services::ProductType::Consumable;
            platform::log::info("[IAP] - Product " + definition.id);
            definitions.push_back(std::move(definition));
        }
    }
    if (platform::services::PurchaseStore* purchaseStore = CurrentStore())
        purchaseStore->fetchProducts(definitions);
}

void IAPManager::HandleProductsFetched(const std::vector<platform::services::Product>&) {
    // Products may be reported again after start-up, or when no initialisation is running.
    // Ignoring those reports keeps the purchase fetch and CompleteInit to one run per
    // initialisation.
    if (m_HasBeenInitialized || !m_IsInitializing) return;
    if (platform::services::PurchaseStore* store = CurrentStore()) store->fetchPurchases();
    platform::log::info("[IAP] - Elapsed Time SUCCESS " +
                        platform::base::format("{0}", float(platform::Time::realTime()) - m_TimeStamp));
    // From here on InternalInit takes its short path, until DisposeSelf clears the flag.
    m_HasBeenInitialized = true;
    CompleteInit();
}

// Only logs: m_HasBeenInitialized stays false, so a later InternalInit goes through the whole
// connection again.
void IAPManager::HandleProductsFetchFailed(platform::services::FetchFailureReason reason) {
    platform::log::error(std::string("[IAP] - Product Fetch Failed - ") +
                         platform::services::reasonName(reason));
}

std::optional<platform::services::Product> IAPManager::GetProductByID(const std::string& id) const {
    if (!IsAvailable()) return std::nullopt;
    platform::services::PurchaseStore* store = CurrentStore();
    return store ? store->findProduct(id) : std::nullopt;
}

// An id stays in the set from Purchase until its order is confirmed, fails or is refused, or until
// the store disconnects or the manager is disposed.
bool IAPManager::IsProductAlreadyPending(const platform::services::Product& product) const {
    return s_PendingPurchases.contains(product.definition.id);
}

void IAPManager::Purchase(const platform::services::Product& product) {
    platform::services::PurchaseStore* store = CurrentStore();
    if (!IsAvailable() || !store) {
        // The caller hears back, so a button it disarmed comes back.
        std::weak_ptr<platform::LifeToken> token = lifeToken();
        // Raised a frame later so that the caller has returned from Purchase and finished its own
        // updates before its completion handler runs.
        velmo::UpdateHandle::CallNextFrame([this, token] {
            if (platform::isLive(token) && !IsDisposed()) OnPurchaseComplete.raise(false);
        });
        return;
    }
    const std::string& id = product.definition.id;
    // Recorded before the store is asked, so an order that comes back at once is already
    // recognised as the current one and the id already counts as pending.
    m_PendingProductID = id;
    s_PendingPurchases.insert(id);
    // The transaction is opened in the player's data before the store is contacted, which leaves a
    // record of the attempt whatever the store answers. Without player data the purchase still
    // goes ahead, and ProcessOrder gets or creates the transaction later.
    if (auto user = User()) {
        auto transaction = user->GetOrCreateIAPTransaction(product);
        user->StartIAPTransaction(transaction, CatalogueItem(id), product);
    }
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->GenericLoader())
        app->GenericLoader()->Show(LoaderGenericController::LoaderState::SPINNER, "PURCHASING",
                                   "Contacting the Store");
    store->purchase(id);
}

void IAPManager::WaitForUserData(const std::string& context, std::function<void()> onInstalled,
                                 std::weak_ptr<platform::LifeToken> guard) {
    // A local struct is used because a static member function can schedule itself by name, which a
    // plain lambda cannot do.
    struct Poll {
        static void Run(std::function<void()> onInstalled, std::weak_ptr<platform::LifeToken> guard) {
            // Tested on each round, so polling ends by itself once the guard's owner is gone.
            if (!platform::isLive(guard)) return;
            ZEPHApplication* app = ZEPHApplication::Instance();
            // The first look happens inside the call itself: with the data already installed,
            // onInstalled runs before WaitForUserData returns.
            if (app && app->UserDataIsInitialized()) {
                onInstalled();
                return;
            }
            // With no application or update handle there is nothing to schedule on, so the wait
            // ends here and onInstalled is not called.
            if (!app || !app->UpdateHandle()) return;
            app->UpdateHandle()->CallLaterSeconds(
                USER_DATA_POLL_SECONDS, [onInstalled, guard] { Run(onInstalled, guard); }, true);
        }
    };
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!(app && app->UserDataIsInitialized()))
        platform::log::info("[IAP] - " + context + " - Waiting for User Signin");
    Poll::Run(std::move(onInstalled), std::move(guard));
}

void IAPManager::HandlePurchasesFetched(const std::vector<platform::services::Order>& orders) {
    // The orders are copied into the callback, because the wait may last long after the store's
    // own list is gone.
    WaitForUserData(
        "RestoreOneTimePurchases",
        [this, orders] {
            bool restored = false;
            for (const auto& order : orders) {
                // Orders in other states are skipped; those still awaiting a grant are handled by
                // ProcessOrder.
                if (order.state != platform::services::OrderState::Confirmed) continue;
                // The restore call stands on the left of || on purpose. With two owned products
                // and the operands swapped, the first success would make restored true and the
                // second product would be skipped without being granted.
                for (const auto& cartItem : order.cart)
                    restored = TryRestoreOneTimePurchase(cartItem.productId) || restored;
            }
            // One save covers all the restored products, since TryRestoreOneTimePurchase changes
            // the player's data without saving it.
            if (restored) ForceSaveAndSync();
        },
        lifeToken());
}

// Returns true only when something was granted, and leaves saving to the caller. An unknown
// product, a repeatable one, an owned one or absent player data all give false with nothing
// changed.
bool IAPManager::TryRestoreOneTimePurchase(const std::string& productID) {
    if (productID.empty()) return false;
    std::shared_ptr<IAPStoreItemVO> item = CatalogueItem(productID);
    auto user = User();
    if (!item || !user || !item->IsOneTimePurchase || BundleUtil::IsOwned(*item)) return false;
    BundleUtil::GrantBundleContents(*item);
    user->MarkOneTimeIAPPurchased(item->ID);
    ZEPHApplication* app = ZEPHApplication::Instance();
    // The returned follow-up offer is dropped here, unlike in AwardStoreItem, so a restore does
    // not lead to an offer dialog.
    if (app && app->SpecialOffersManager)
        app->SpecialOffersManager->IAPPurchasedCompleted(BundleUtil::GetOfferID(*item));
    return true;
}

void IAPManager::HandlePurchasePending(const platform::services::Order& order) {
    // ProcessOrder reads cart.front() without checking it again, so an order with an empty cart
    // must not get past this point.
    if (order.cart.empty() || order.cart.front().productId.empty()) {
        // Nothing to grant; the order stays with the store.
        platform::log::info(std::string("[IAP] - OnPurchasePending: ") + NULL_ITEM);
        return;
    }
    const std::string id = order.cart.front().productId;
    platform::log::info("[IAP] - OnPurchasePending: " + id);
    // Granting needs the player's data, and the store may deliver an order before sign-in has
    // finished. The order is captured by copy for that wait.
    WaitForUserData(
        "OnPurchasePending - " + id, [this, order] { ProcessOrder(order); }, lifeToken());
}

// Precondition: the cart is not empty and its first product id is set, as HandlePurchasePending
// makes sure. The branches run from the cheapest outcome to the full grant: unknown product, order
// already awarded, one-time product owned or being restored, and then a new purchase.
void IAPManager::ProcessOrder(const platform::services::Order& order) {
    if (IsDisposed()) return;
    auto user = User();
    if (!user) return;
    const std::string id = order.cart.front().productId;
    const platform::services::Product product = ProductFor(id);
    // The store can also deliver orders left over from an earlier run. Those are granted and
    // confirmed too, but without the success dialog, as the player is not waiting for them.
    const bool isCurrent = m_PendingProductID && *m_PendingProductID == id;
    std::shared_ptr<IAPStoreItemVO> item = CatalogueItem(id);
    if (!item) {
        // Kept unconfirmed with the store, so a later catalogue can still grant it.
        platform::log::error("[IAP] - OnPurchasePending: no catalogue item " + id);
        s_PendingPurchases.erase(id);
        if (isCurrent) HideLoader();
        return;
    }

    // This test must come before both grant paths. An order that is delivered again because its
    // confirmation did not get through would otherwise pay out twice.
    if (WasAwarded(*user, order.id)) {
        // Granted before the store heard the confirmation.
        platform::log::info("[IAP] - Order already awarded - " + order.id);
        ConfirmOrder(order.id, id);
        if (!isCurrent) return;
        HideLoader();
        ShowPurchaseCompleteDialog();
        return;
    }

    // If the product is already owned, TryRestoreOneTimePurchase grants nothing and the order is
    // merely confirmed. During a restore it may not be owned yet, and then its contents are
    // granted without currencies.
    if (item->IsOneTimePurchase && (BundleUtil::IsOwned(*item) || m_IsRestoring)) {
        platform::log::info("[IAP] - Restored One Time Purchase - " + id);
        TryRestoreOneTimePurchase(id);
        ForceSaveAndSync();
        ConfirmOrderOnceSaved(order.id, id);
        if (!isCurrent) return;
        HideLoader();
        ShowPurchaseCompleteDialog();
        return;
    }

    // The transaction moves through purchased, validated and awarded in that order. The order id
    // is recorded at the first step, before the receipt is examined.
    auto transaction = user->GetOrCreateIAPTransaction(product);
    user->CompleteIAPTransactionPurchase(transaction, "", order.id);
    // A refused order is not confirmed with the store. Its id leaves the pending set, so the
    // product is no longer shown as being purchased.
    if (m_ReceiptValidator && !m_ReceiptValidator(order)) {
        platform::log::error("[IAP] - Receipt validation failed - " + id);
        user->FailIAPTransaction(transaction, UserIAPTransactionState::FAIL_VALIDATION, "");
        s_PendingPurchases.erase(id);
        HideLoader();
        ShowFailureDialog(item->TitleKey,
                          "We're unable to complete your purchase at this time. Please try again later.");
        return;
    }
    user->CompleteIAPTransactionValidated(transaction);
    platform::log::info("[IAP] - AwardIAP - " + id);
    // The grant and the awarded state must both be in the player's data before
    // ConfirmOrderOnceSaved runs, as that call waits for the save holding them.
    AwardIAP(product, item, transaction);
    // AwardStoreItem leaves an unlocked offer in the member. It is taken out here and put back
    // below only for the current order, because only that one ends in the dialog that shows it.
    const std::string followUp = std::exchange(m_PendingFollowUpOfferID, std::string());
    ConfirmOrderOnceSaved(order.id, id);
    ZEPHApplication* app = ZEPHApplication::Instance();
    // The player already has the goods, so an exception from analytics is logged and must not keep
    // the loader on screen or suppress the dialog.
    try {
        if (app && app->m_TrackingManager) app->m_TrackingManager->TrackTransactionIAP(product);
    } catch (const std::exception& e) {
        platform::log::exception(std::string("[IAP] - TrackTransactionIAP failed - ") + e.what());
    }
    if (!isCurrent) return;
    m_PendingFollowUpOfferID = followUp;
    HideLoader();
    ShowPurchaseCompleteDialog();
}

void IAPManager::AwardIAP(const platform::services::Product& product,
                          const std::shared_ptr<IAPStoreItemVO>& item,
                          const std::shared_ptr<UserIAPTransactionVO>& transaction) {
    platform::log::info("[IAP] AwardIAP - " + product.definition.id);
    // The order of steps matters: goods first, then the awarded mark, then the save, so that the
    // save is requested with both in place. Saving earlier could store a grant whose order is not
    // yet marked as awarded.
    AwardStoreItem(*item);
    if (auto user = User())
        user->CompleteIAPTransactionAwarded(transaction, BundleUtil::GetAwardedVuzezEdir(*item));
    ForceSaveAndSync();
}

// Gives everything the item sells, currencies included, whereas a restore leaves currencies out.
// It neither saves nor touches the transaction; AwardIAP does both around it.
void IAPManager::AwardStoreItem(const IAPStoreItemVO& item) {
    auto user = User();
    if (!user) return;
    const int64_t vuzezEdir = BundleUtil::GetAwardedVuzezEdir(item);
    // The amount comes from BundleUtil and not directly from the item, and AwardIAP records the
    // result of the same function in the transaction.
    if (vuzezEdir > 0) user->GiveVuzezEdir(vuzezEdir, VuzezEdirEarnType::IAP);
    if (item.AwardedInk() > 0) user->GiveInk(item.AwardedInk(), InkEarnType::IAP);
    if (item.IsBundle()) BundleUtil::GrantBundleContents(item);
    if (item.IsOneTimePurchase) user->MarkOneTimeIAPPurchased(item.ID);
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->SpecialOffersManager) {
        // The offer is only remembered here; ShowFollowUpOffer presents it after the player has
        // closed the purchase dialog.
        if (auto followUp = app->SpecialOffersManager->IAPPurchasedCompleted(BundleUtil::GetOfferID(item)))
            m_PendingFollowUpOfferID = *followUp;
    }
    if (item.IsSpecialOffer) user->LockIAPOffer(item.ID);
    // Raised last, when the product is marked as purchased and the offer is locked, so listeners
    // that rebuild their lists see the new state.
    if (item.IsBundle()) OnBundleOffersChanged.raise();
}

void IAPManager::ConfirmOrder(const std::string& orderID, const std::string& productID) {
    if (platform::services::PurchaseStore* store = CurrentStore()) store->confirm(orderID);
    // Removed even when no store is available, so the product does not remain marked as pending in
    // this process.
    s_PendingPurchases.erase(productID);
}

void IAPManager::ConfirmOrderOnceSaved(const std::string& orderID, const std::string& productID) {
    // The store forgets a confirmed order, so the grant goes to disk first: a stop in between
    // leaves the order unconfirmed, and the next start recognises it as awarded. A save still
    // pending or in flight may have begun before the grant; the one after it is waited for.
    ZEPHApplication* app = ZEPHApplication::Instance();
    SaveManager* saves = app ? app->m_SaveManager.get() : nullptr;
    // Without a save manager there is nothing to wait for, so the order is confirmed at once.
    if (!saves || (!saves->IsUserSaveInFlight() && !saves->IsLocalUserSavePending())) {
        ConfirmOrder(orderID, productID);
        return;
    }
    std::weak_ptr<platform::LifeToken> token = lifeToken();
    // The callback enters this method again instead of confirming directly, because another save
    // may have been queued meanwhile. For example, if one save is still in flight at the second
    // look, a third look follows. The product id remains pending throughout.
    saves->ForceImmediateUserLocalSave([this, token, orderID, productID] {
        if (!token.expired() && !IsDisposed()) ConfirmOrderOnceSaved(orderID, productID);
    });
}

void IAPManager::ShowPurchaseCompleteDialog() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) return;
    std::weak_ptr<platform::LifeToken> token = lifeToken();
    // Runs in three stages: OK closes the result, the save prompt may follow, and then the
    // completion event and any follow-up offer. The token is tested at each stage because the
    // player can leave a dialog open for any length of time.
    auto onOK = [this, token] {
        if (!platform::isLive(token) || IsDisposed()) return;
        ZEPHApplication* app = ZEPHApplication::Instance();
        auto next = [this, token] {
            if (!platform::isLive(token) || IsDisposed()) return;
            // Raised before the follow-up offer, so the cell that started the purchase has been
            // reset before another offer appears.
            OnPurchaseComplete.raise(true);
            ShowFollowUpOffer();
        };
        if (app)
            app->ShowUserSavePromptIfNeeded(next, true);
        else
            next();
    };
    app->ShowGenericError(
        ErrorGenericDataVO::Create()
            ->AddHeaderRaw("PURCHASE COMPLETE")
            ->AddMessageBodyRaw(
                "Purchase completed successfully!\nThank you for supporting us and the continued "
                "development of this game!")
            ->AddWhiteButtonRaw("OK", onOK));
}

void IAPManager::ShowFollowUpOffer() {
    // Emptied as it is read, so one unlocked offer is presented at most once. An id the catalogue
    // does not know is dropped as well.
    const std::string offerID = std::exchange(m_PendingFollowUpOfferID, std::string());
    if (offerID.empty() || !CatalogueItem(offerID)) return;
    // The offer is about to be seen, so it leaves the unseen list before listeners are told to
    // refresh.
    if (auto user = User()) user->RemoveUnseenIAPOffer(offerID);
    OnBundleOffersChanged.raise();
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) return;
    app->ShowGenericError(ErrorGenericDataVO::Create()
                              ->AddOfferCard(offerID, "SPECIAL OFFER!")
                              ->AddBlackButtonRaw("NOT NOW", nullptr));
}

// Listeners hear of the failure when the player presses OK, not when the dialog opens. Store
// disconnects and failed purchase fetches come through here too, so cells waiting on a purchase
// are released by them as well.
void IAPManager::ShowFailureDialog(const std::string& title, const std::string& body) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) return;
    std::weak_ptr<platform::LifeToken> token = lifeToken();
    app->ShowGenericError(ErrorGenericDataVO::Create()
                              ->AddHeaderRaw("OOPS!")
                              ->AddMessageTitleRaw(title)
                              ->AddMessageBodyRaw(body)
                              ->AddWhiteButtonRaw("OK", [this, token] {
                                  if (platform::isLive(token) && !IsDisposed())
                                      OnPurchaseComplete.raise(false);
                              }));
}

void IAPManager::HandlePurchaseFailed(const platform::services::FailedOrder& order) {
    const std::string id = order.productId.empty() ? std::string(NULL_ITEM) : order.productId;
    platform::log::error("[IAP] - Purchase failed on Product " + id);
    // Uses the raw product id, not the text prepared for logs, since the set holds real ids.
    s_PendingPurchases.erase(order.productId);
    HideLoader();
    std::shared_ptr<IAPStoreItemVO> item = CatalogueItem(order.productId);
    if (auto user = User()) {
        const platform::services::Product product = ProductFor(order.productId);
        user->FailIAPTransaction(user->GetOrCreateIAPTransaction(product),
                                 UserIAPTransactionState::FAIL_PURCHASE, "");
    }
    // Without a catalogue item there is no title to show, so the product id takes its place.
    ShowFailureDialog(item ? item->TitleKey : id,
                      "We're unable to complete your purchase at this time. Please try again later.");
}

void IAPManager::HandleStoreDisconnected(const std::string& message) {
    platform::log::error("[IAP] - Store Disconnected - " + message);
    // No order of this process can still arrive on this connection.
    s_PendingPurchases.clear();
    HideLoader();
    ShowFailureDialog("Store Disconnected", "We've lost connection with the store. Please try again later.");
}

void IAPManager::HandlePurchasesFetchFailed(platform::services::FetchFailureReason reason,
                                            const std::string& message) {
    platform::log::error(platform::base::format("[IAP] - Purchase Fetch Failed - {0} - {1}",
                                                platform::services::reasonName(reason), message));
    HideLoader();
    ShowFailureDialog("Failed to Load Purchases",
                      "We're unable to load past purchases at this time. Please try again later.");
}

void IAPManager::RestorePurchases(std::function<void(bool)> onComplete) {
    platform::services::PurchaseStore* store = CurrentStore();
    if (!IsAvailable() || !store) {
        if (onComplete) onComplete(false);
        return;
    }
    // Set before the store is asked, because orders may be delivered while the restore runs, and
    // ProcessOrder reads the flag to choose the restore path for one-time products.
    m_IsRestoring = true;
    std::weak_ptr<platform::LifeToken> token = lifeToken();
    store->restore([this, token, onComplete](bool ok, const std::string& error) {
        if (!platform::isLive(token) || IsDisposed()) return;
        m_IsRestoring = false;
        if (ok) {
            // A successful restore only refreshes what the store knows; the grants follow when
            // HandlePurchasesFetched receives the list. onComplete is called without waiting for
            // that, so true does not mean the items have been granted.
            if (platform::services::PurchaseStore* current = CurrentStore()) current->fetchPurchases();
        } else {
            platform::log::error("[IAP] - Restore Transactions Failed - " + error);
        }
        if (onComplete) onComplete(ok);
    });
}

void IAPManager::RemoveStoreListeners() {
    // Makes repeated calls harmless: InternalInit and DisposeSelf both call this without knowing
    // whether the handlers are attached.
    if (!m_IsListeningToStore) return;
    m_IsListeningToStore = false;
    platform::services::PurchaseStore* store = CurrentStore();
    if (!store) return;
    store->pendingOrder.remove(this, &IAPManager::HandlePurchasePending);
    store->failedOrder.remove(this, &IAPManager::HandlePurchaseFailed);
    store->disconnected.remove(this, &IAPManager::HandleStoreDisconnected);
    store->productsFetched.remove(this, &IAPManager::HandleProductsFetched);
    store->productsFetchFailed.remove(this, &IAPManager::HandleProductsFetchFailed);
    store->purchasesFetched.remove(this, &IAPManager::HandlePurchasesFetched);
    store->purchasesFetchFailed.remove(this, &IAPManager::HandlePurchasesFetchFailed);
}

// Unsubscribes first, so no store event reaches a half-cleared manager. Clearing
// m_HasBeenInitialized makes the next InternalInit connect again, and the base class is disposed
// last.
void IAPManager::DisposeSelf() {
    RemoveStoreListeners();
    m_HasBeenInitialized = false;
    m_PendingProductID.reset();
    s_PendingPurchases.clear();
    OnPurchaseComplete.clear();
    OnBundleOffersChanged.clear();
    AbstractInternetFeatureManager::DisposeSelf();
}

}  // namespace kvo::zeph
