// Purchase bookkeeping of the player record: one attempt per product purchase, moved through its
// states by the purchase flow.
#include <algorithm>
#include <string>

#include "platform/core/log.hpp"
#include "platform/services/store_types.hpp"
#include "player/data/detail/user_data_services.hpp"
#include "player/data/user_data.hpp"
#include "ui/store/iap_store_item_vo.hpp"

namespace kvo::zeph {

namespace {

// Purchase attempts live in one shared list and are edited through shared pointers, so a change to
// an attempt is a change to the record. GetOrCreateIAPTransaction finds or adds the attempt and
// StartIAPTransaction fills it in. From there it goes through completed, validated and awarded, or
// ends by failing or being cancelled. An attempt in one of the three states tested here is
// unfinished and is reused for the same product. The step methods do not check the previous state,
// so the caller must keep the order.
bool IsOpen(UserIAPTransactionState state) {
    return state == UserIAPTransactionState::STARTED ||
           state == UserIAPTransactionState::PURCHASE_COMPLETED ||
           state == UserIAPTransactionState::PURCHASE_VALIDATED;
}

// Lets the step methods return early on a null attempt, with the record unchanged and no save
// queued; the warning names the step.
bool CheckTransaction(const std::shared_ptr<UserIAPTransactionVO>& vo, const char* caller) {
    if (vo) return true;
    platform::log::warning(std::string("[UserData] - ") + caller + ": no transaction");
    return false;
}

}  // namespace

// The first open attempt for the product is returned, so an interrupted purchase continues in its
// own entry. A null product has nothing to match and gets a new attempt.
std::shared_ptr<UserIAPTransactionVO> UserData::GetOrCreateIAPTransaction(
    const platform::services::Product* product) {
    if (product) {
        for (const auto& vo : m_IAPTransactions) {
            if (vo && vo->DefinitionID == product->definition.id && IsOpen(vo->State)) return vo;
        }
    }
    auto vo = std::make_shared<UserIAPTransactionVO>();
    // No save is queued here; StartIAPTransaction does that once the entry has its details.
    m_IAPTransactions.push_back(vo);
    return vo;
}

void UserData::StartIAPTransaction(const std::shared_ptr<UserIAPTransactionVO>& vo,
                                   const std::shared_ptr<IAPStoreItemVO>& storeItemVO,
                                   const platform::services::Product& product) {
    if (!CheckTransaction(vo, "StartIAPTransaction")) return;
    vo->State = UserIAPTransactionState::STARTED;
    vo->DefinitionID = product.definition.id;
    vo->ISOCurrencyCode = product.metadata.isoCurrencyCode;
    vo->LocalizedPriceString = product.metadata.localizedPriceString;
    // The store item may be null, which leaves all three flags false. They are copied so the
    // attempt keeps the conditions under which it began.
    vo->WasVuzezEdirSale = storeItemVO && storeItemVO->IsVuzezEdirSale;
    vo->WasPriceSale = storeItemVO && storeItemVO->IsPriceSale;
    vo->WasSpecialOffer = storeItemVO && storeItemVO->IsSpecialOffer;
    vo->StartDateUTC = detail::UserDataNow();
    QueueForSave();
}

// The caller picks the failure state. The attempt stays in the list with its reason, unlike a
// cancelled one.
void UserData::FailIAPTransaction(const std::shared_ptr<UserIAPTransactionVO>& vo,
                                  UserIAPTransactionState failState, const std::string& failureReason) {
    if (!CheckTransaction(vo, "FailIAPTransaction")) return;
    vo->State = failState;
    vo->FailureReason = failureReason;
    vo->EndDateUTC = detail::UserDataNow();
    QueueForSave();
}

void UserData::CancelIAPTransaction(const std::shared_ptr<UserIAPTransactionVO>& vo) {
    if (!CheckTransaction(vo, "CancelIAPTransaction")) return;
    // Set before removal because the caller may still hold the attempt after the list has dropped
    // it.
    vo->State = UserIAPTransactionState::CANCELLED;
    std::erase(m_IAPTransactions, vo);
    QueueForSave();
}

// The attempt stays open after this step, since validation and the award are still to come.
void UserData::CompleteIAPTransactionPurchase(const std::shared_ptr<UserIAPTransactionVO>& vo,
                                              const std::string& reciept, const std::string& transactionID) {
    if (!CheckTransaction(vo, "CompleteIAPTransactionPurchase")) return;
    vo->Receipt = reciept;
    vo->TransactionID = transactionID;
    vo->State = UserIAPTransactionState::PURCHASE_COMPLETED;
    // Later steps overwrite this, so the end date tells when the latest step happened.
    vo->EndDateUTC = detail::UserDataNow();
    QueueForSave();
}

void UserData::CompleteIAPTransactionValidated(const std::shared_ptr<UserIAPTransactionVO>& vo) {
    if (!CheckTransaction(vo, "CompleteIAPTransactionValidated")) return;
    vo->State = UserIAPTransactionState::PURCHASE_VALIDATED;
    vo->EndDateUTC = detail::UserDataNow();
    QueueForSave();
}

// Only notes the amount; no balance changes here. Being awarded closes the attempt, so the next
// purchase of this product gets a new entry.
void UserData::CompleteIAPTransactionAwarded(const std::shared_ptr<UserIAPTransactionVO>& vo,
                                             int64_t vuzezEdirAward) {
    if (!CheckTransaction(vo, "CompleteIAPTransactionAwarded")) return;
    vo->VuzezEdirAwarded = vuzezEdirAward;
    vo->State = UserIAPTransactionState::PURCHASE_AWARDED;
    vo->EndDateUTC = detail::UserDataNow();
    QueueForSave();
}

}  // namespace kvo::zeph
