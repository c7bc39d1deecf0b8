/*
 * Checks each offer's trigger against the player's record and the store's rule values, and records
 * the offers that pass. The usual path is to test the rule, move the trigger's progress on, skip
 * an offer that is already unlocked, then unlock it and ask whether it can be sold now. Progress
 * therefore moves even when the offer was open before, and an offer unlocked while offline stays
 * recorded although the call returns false. Login prompts follow a shorter path with an unseen
 * marker in place of an unlock.
 */
#include "ui/store/special_offers_manager.hpp"

#include <algorithm>
#include <memory>

#include "app/app_data.hpp"
#include "app/config_data.hpp"
#include "app/zeph_application.hpp"
#include "platform/core/random.hpp"
#include "player/data/user_daily_reward_vo.hpp"
#include "player/data/user_data.hpp"
#include "player/data/user_stats.hpp"
#include "ui/store/bundle_util.hpp"
#include "ui/store/iap_manager.hpp"
#include "ui/store/store_data.hpp"

namespace kvo::zeph {

const std::vector<std::string> SpecialOffersManager::PRESTIGE_BUNDLE_IDS = {"zph_bundle_prestige_starter",
                                                                            "zph_bundle_prestige_boost"};

namespace {

// Gives null both without an application and before the player data is ready, so callers need just
// one test.
std::shared_ptr<UserData> CurrentUserData() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->UserDataIsInitialized()) return nullptr;
    return app->UserData();
}

std::shared_ptr<StoreData> CurrentStore() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    return appData ? appData->Store : nullptr;
}

int32_t DailyStreak(const UserData& userData) {
    // A player without daily reward tracking counts as having a streak of 0.
    return userData.DailyRewardTracking ? userData.DailyRewardTracking->StreakLength() : 0;
}

template <typename T>
bool PassesStep(const std::vector<T>& steps, T ongoingStep, T current, T check) {
    // An empty list never passes, and the check also protects steps.back() below.
    if (steps.empty()) return false;
    const size_t count = steps.size();
    T threshold;
    if (current >= 0 && size_t(current) < count) {
        threshold = steps[size_t(current)];
    } else {
        // With steps {10, 20, 30} and an ongoing step of 15, current 3 gives 30 + (3 - 3 + 1) * 15
        // = 45 and current 4 gives 60.
        threshold = steps.back() + (current - T(count) + 1) * ongoingStep;
    }
    return check >= threshold;
}

// A frequency of -1 makes every count a multiple.
bool IsUpsellCount(int64_t count, int32_t frequency) {
    // A count of 2 passes whatever the frequency is. With a frequency of 5 the counts 2, 5 and 10
    // pass; with 0 just the 2 does, and the test for 0 below keeps the modulo from dividing by
    // zero.
    if (count == 2 || frequency == -1) return true;
    return frequency != 0 && count % frequency == 0;
}

}  // namespace

bool SpecialOffersManager::CanSellNow() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app && app->IsConnectedToNetwork && app->IAPManager && app->IAPManager->IsAvailable();
}

void SpecialOffersManager::UnlockOffer(const std::string& id) {
    auto userData = CurrentUserData();
    if (!userData) return;
    // The offer is marked unseen as well as unlocked; the two records are kept separately and have
    // to be cleared separately.
    userData->AddUnseenIAPOffer(id);
    userData->UnlockIAPOffer(id);
}

bool SpecialOffersManager::TryUnlockBundleSpecialOffer(const std::string& id) {
    auto userData = CurrentUserData();
    auto store = CurrentStore();
    if (!userData || !store) return false;
    std::shared_ptr<IAPStoreItemVO> item = store->GetIAPStoreItemByID(id);
    // An id already unlocked is refused here, so a caller that wants to offer a bundle again must
    // lock it first.
    if (!item || item->IsDisabled || BundleUtil::IsOwned(*item) ||
        BundleUtil::OwnsAllCharacterUnlocks(*item) || userData->HasUnlockedIAPOffer(id))
        return false;
    UnlockOffer(id);
    // The unlock has already happened, so false here means the bundle cannot be sold at this
    // moment, not that it was refused.
    return CanSellNow();
}

bool SpecialOffersManager::TryUnlockStarterBundleSpecialOffer(EpisodeStageType stage, bool didWin) {
    auto store = CurrentStore();
    if (!didWin || !store) return false;
    const auto& stages = store->StarterBundleTriggerStages;
    // The trigger stages come from the store data, and a stage not listed there unlocks nothing
    // even after a win.
    if (std::find(stages.begin(), stages.end(), stage) == stages.end()) return false;
    return TryUnlockBundleSpecialOffer(STARTER_BUNDLE_ID);
}

bool SpecialOffersManager::TryUnlockIAPHardTimesSpecialOffer() {
    auto userData = CurrentUserData();
    auto store = CurrentStore();
    if (!userData || !userData->Stats || !store || !store->IsIAPEnabled(HARD_TIMES_ID)) return false;
    const int64_t losses = userData->Stats->ConsecutiveLosses;
    const int64_t threshold = store->HardTimesLoseThreshold;
    // A threshold of 0 or less switches the trigger off and also keeps it out of the division
    // below.
    if (threshold <= 0 || losses < threshold) return false;
    // The chance grows with each loss past the threshold. With a base of 0.2 and a threshold of 5,
    // 5 losses give 0.2, 8 losses give 0.2 * 1.6 = 0.32 and 10 losses give 0.4.
    const float chance =
        store->HardTimesBaseTriggerPercentage * float(1.0 + double(losses - threshold) / double(threshold));
    if (platform::random().value() > chance) return false;
    // A successful draw uses up the losing streak even if the offer turns out to be unlocked
    // already; a failed draw leaves it to grow.
    userData->Stats->ResetConsecutiveLosses();
    if (userData->HasUnlockedIAPOffer(HARD_TIMES_ID)) return false;
    UnlockOffer(HARD_TIMES_ID);
    return CanSellNow();
}

bool SpecialOffersManager::TryUnlockIAPDividendsSpecialOffer() {
    auto userData = CurrentUserData();
    auto store = CurrentStore();
    if (!userData || !userData->Stats || !store || !store->IsIAPEnabled(DIVIDENDS_ID)) return false;
    if (!DoesPassCheck(store->DividendsSteps, store->DividendsOngoingStep, int64_t(userData->DividendsStep()),
                       userData->Stats->AmountSpentOnAbilitiesBuffer))
        return false;
    // The step goes up and the spending buffer is cleared together, so the next, separate
    // threshold is measured from fresh spending.
    userData->SetDividendsStep(userData->DividendsStep() + 1);
    userData->Stats->ResetAmountSpentOnAbilitiesBuffer();
    if (userData->HasUnlockedIAPOffer(DIVIDENDS_ID)) return false;
    UnlockOffer(DIVIDENDS_ID);
    return CanSellNow();
}

bool SpecialOffersManager::TryUnlockIAPMasterySpecialOffer() {
    auto userData = CurrentUserData();
    auto store = CurrentStore();
    if (!userData || !userData->Stats || !store || !store->IsIAPEnabled(MASTERY_ID)) return false;
    if (!DoesPassCheck(store->MasterySteps, store->MasteryOngoingStep, userData->MasteryStep(),
                       userData->Stats->BestGlobalNightmareScore))
        return false;
    // The best score is not reset, so one call moves at most one step. With steps {100, 200} and a
    // score of 250, the first call passes 100 and a later one passes 200.
    userData->SetMasteryStep(userData->MasteryStep() + 1);
    if (userData->HasUnlockedIAPOffer(MASTERY_ID)) return false;
    UnlockOffer(MASTERY_ID);
    return CanSellNow();
}

bool SpecialOffersManager::TryUnlockIAPReturnChampSpecialOffer() {
    auto userData = CurrentUserData();
    auto store = CurrentStore();
    if (!userData || !store || !store->IsIAPEnabled(RETURN_CHAMP_ID)) return false;
    // Both values are 32-bit here, which selects the int32_t overload. The streak is compared as
    // it stands and is not consumed by passing.
    if (!DoesPassCheck(store->ReturnChampSteps, store->ReturnChampOngoingStep, userData->ReturnChampStep(),
                       DailyStreak(*userData)))
        return false;
    userData->SetReturnChampStep(userData->ReturnChampStep() + 1);
    if (userData->HasUnlockedIAPOffer(RETURN_CHAMP_ID)) return false;
    UnlockOffer(RETURN_CHAMP_ID);
    return CanSellNow();
}

void SpecialOffersManager::UnlockPrestigeBundleOffers() {
    auto userData = CurrentUserData();
    if (!userData) return;
    for (const std::string& offerID : PRESTIGE_BUNDLE_IDS) {
        // Locking comes first because TryUnlockBundleSpecialOffer refuses an unlocked id. A bundle
        // that is then refused for another reason, such as being owned, stays locked and out of
        // the unseen list.
        userData->LockIAPOffer(offerID);
        userData->RemoveUnseenIAPOffer(offerID);
        TryUnlockBundleSpecialOffer(offerID);
    }
}

std::optional<std::string> SpecialOffersManager::IAPPurchasedCompleted(const std::string& offerID) {
    auto userData = CurrentUserData();
    if (!userData) return std::nullopt;
    userData->LockIAPOffer(offerID);
    // The follow-up is named only when it can be sold now; offline it may still be unlocked while
    // the result is empty.
    if (offerID == STARTER_BUNDLE_ID && TryUnlockBundleSpecialOffer(STARTER_FOLLOW_UP_ID))
        return std::string(STARTER_FOLLOW_UP_ID);
    return std::nullopt;
}

bool SpecialOffersManager::TryUnlockLoginUpsellFromWins() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    auto userData = CurrentUserData();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    // Accounts already upgraded are never prompted to log in.
    if (!userData || !userData->Stats || userData->IsUpgradedAccount() || !appData || !appData->Config)
        return false;
    if (!IsUpsellCount(userData->Stats->GlobalWins, appData->Config->LoginUpsellFrequencyByWins))
        return false;
    // The prompt is recorded as unseen before the network is checked, so it is kept when the call
    // returns false offline.
    userData->AddUnseenLoginUpsell();
    return app->IsConnectedToNetwork;
}

bool SpecialOffersManager::TryUnlockLoginUpsellFromReturns() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    auto userData = CurrentUserData();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    if (!userData || userData->IsUpgradedAccount() || !appData || !appData->Config) return false;
    // Here the daily streak takes the place of the win count, with its own frequency from the
    // configuration.
    if (!IsUpsellCount(DailyStreak(*userData), appData->Config->LoginUpsellFrequenceByReturns)) return false;
    userData->AddUnseenLoginUpsell();
    return app->IsConnectedToNetwork;
}

bool SpecialOffersManager::DoesPassCheck(int64_t check, int64_t threshold, float basePercentage) {
    // A threshold of 0 fails before the division. At the threshold the chance equals the base;
    // check 15 against threshold 10 with a base of 0.2 gives 0.5 * 0.2 + 0.2 = 0.3.
    if (check < threshold || threshold == 0) return false;
    const float chance =
        float(double(check - threshold) / double(threshold)) * basePercentage + basePercentage;
    return platform::random().value() <= chance;
}

bool SpecialOffersManager::DoesPassCheck(const std::vector<int64_t>& steps, int64_t ongoingStep,
                                         int64_t current, int64_t check) {
    return PassesStep(steps, ongoingStep, current, check);
}

bool SpecialOffersManager::DoesPassCheck(const std::vector<int32_t>& steps, int32_t ongoingStep,
                                         int32_t current, int32_t check) {
    return PassesStep(steps, ongoingStep, current, check);
}

}  // namespace kvo::zeph
