/*
 * Runs one reward transaction at a time. RewardEarnedCurrency opens it, the balance and spend
 * answers move it on, and a success or failure ending closes it. The processing flag gates the
 * four answer handlers, so a late answer changes nothing. The balance is only remembered when it
 * arrives; it is granted after the spend answer confirms it.
 */
#include "player/offerwall/tapjoy_offerwall_manager.hpp"

#include "framework/core/action_extensions.hpp"
#include "player/data/gdpr_consent_state.hpp"
#include "player/data/user_data.hpp"
#include "player/data/vuzez_edir_earn_type.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

void TapjoyOfferwallManager::InternalInit() {
    // The consent is evaluated but there is no service to hand it to.
    PlayerHost* app = PlayerHost::Current();
    // The initialised check comes before UserData() is read; short-circuiting keeps the consent
    // lookup from running too early.
    const bool hasConsent = app && app->UserDataIsInitialized() &&
                            app->UserData()->GDPRConsentStatus() == GDPRConsentState::AGREED;
    (void)hasConsent;
    CompleteInit();
}

void TapjoyOfferwallManager::RewardEarnedCurrency() {
    if (IsAvailable() && !m_IsProcessingCurrencyRewardTransaction) {
        Log("Reward Earned Currency Flow - Begin");
        // A failed flow leaves its balance behind, so each start zeroes it; otherwise a spend
        // answer could grant an old amount.
        m_CurrencyBalanceDetected = 0;
        m_IsProcessingCurrencyRewardTransaction = true;
        return;
    }
    OnRewardCurrencyFailed();
}

void TapjoyOfferwallManager::RemoveListeners() {
    Log("Reward Earned Currency Flow - End");
    m_IsProcessingCurrencyRewardTransaction = false;
}

void TapjoyOfferwallManager::HandleOnGetCurrencyBalanceSuccessResponse(const std::string& currencyName,
                                                                       int32_t amount) {
    (void)currencyName;
    if (!m_IsProcessingCurrencyRewardTransaction) return;
    m_CurrencyBalanceDetected = amount;
    // A positive balance waits for the spend answer.
    if (amount <= 0) OnRewardCurrencySuccess();
}

void TapjoyOfferwallManager::HandleOnGetCurrencyBalanceFailureResponse(const std::string& error) {
    if (!m_IsProcessingCurrencyRewardTransaction) return;
    Log("Reward Earned Currency Flow - GetCurrencyBalanceFailure - " + error);
    OnRewardCurrencyFailed();
}

void TapjoyOfferwallManager::HandleOnSpendCurrencySuccessResponse(const std::string& currencyName,
                                                                  int32_t amount) {
    (void)currencyName;
    (void)amount;
    if (!m_IsProcessingCurrencyRewardTransaction) return;
    OnRewardCurrencySuccess();
}

void TapjoyOfferwallManager::HandleOnSpendCurrencyFailureResponse(const std::string& error) {
    if (!m_IsProcessingCurrencyRewardTransaction) return;
    Log("Reward Earned Currency Flow - SpendCurrencyFailure - " + error);
    OnRewardCurrencyFailed();
}

// The granted amount is the remembered balance, not the one in the spend answer: a balance of 25
// followed by a spend success grants and reports 25, while a balance of 0 grants nothing and
// reports 0.
void TapjoyOfferwallManager::OnRewardCurrencySuccess() {
    const int32_t amount = m_CurrencyBalanceDetected > 0 ? m_CurrencyBalanceDetected : 0;
    if (amount > 0) {
        if (PlayerHost* app = PlayerHost::Current())
            app->UserData()->GiveVuzezEdir(amount, VuzezEdirEarnType::OFFERWALL);
    }
    // The balance is granted once only.
    m_CurrencyBalanceDetected = 0;
    // The flag drops before the event goes out, so a handler may start the next flow from inside
    // it.
    RemoveListeners();
    velmo::ActionExtensions::Dispatch(OnCurrencyRewardSuccess, amount);
}

void TapjoyOfferwallManager::OnRewardCurrencyFailed() {
    RemoveListeners();
    velmo::ActionExtensions::Dispatch(OnCurrencyRewardFailed);
}

// Handlers are cleared first, and a running flow is closed without a success or failure event.
void TapjoyOfferwallManager::DisposeSelf() {
    OnOfferwallAvailable.clear();
    OnOfferwallUnavailable.clear();
    OnOfferwallDismissed.clear();
    OnCurrencyRewardSuccess.clear();
    OnCurrencyRewardFailed.clear();
    RemoveListeners();
    AbstractInternetFeatureManager::DisposeSelf();
}

}  // namespace kvo::zeph
