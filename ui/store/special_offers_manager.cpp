#include "ui/store/special_offers_manager.hpp"

#include <memory>

#include "app/zeph_application.hpp"
#include "player/data/user_data.hpp"

namespace kvo::zeph {

namespace {

std::shared_ptr<UserData> CurrentUserData() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->UserDataIsInitialized()) return nullptr;
    return app->UserData();
}

}  // namespace

void SpecialOffersManager::TryUnlockIAPDividendsSpecialOffer() {
    if (!IsDividendsOfferEnabled || DividendsOfferID.empty()) return;
    auto userData = CurrentUserData();
    if (!userData || !userData->Stats) return;
    const int32_t step = userData->DividendsStep();
    if (step < 0 || size_t(step) >= DividendsStepThresholds.size()) return;
    if (userData->Stats->AmountSpentOnAbilitiesBuffer < DividendsStepThresholds[size_t(step)]) return;
    userData->SetDividendsStep(step + 1);
    userData->Stats->ResetAmountSpentOnAbilitiesBuffer();
    TryUnlockOffer(DividendsOfferID);
}

void SpecialOffersManager::UnlockPrestigeBundleOffers() {
    auto userData = CurrentUserData();
    if (!userData) return;
    for (const std::string& offerID : PrestigeBundleOfferIDs) {
        userData->LockIAPOffer(offerID);
        userData->RemoveUnseenIAPOffer(offerID);
        TryUnlockOffer(offerID);
    }
}

bool SpecialOffersManager::TryUnlockOffer(const std::string& offerID) {
    auto userData = CurrentUserData();
    if (!userData || offerID.empty() || userData->HasUnlockedIAPOffer(offerID)) return false;
    userData->UnlockIAPOffer(offerID);
    userData->AddUnseenIAPOffer(offerID);
    return true;
}

}  // namespace kvo::zeph
