#pragma once
// The offer wall's shell: it initialises at once and has no wall to show; what remains is the
// flow that grants the Vuzez Edir the player earned on the wall once the service reports the
// balance and its spending.
#include <cstdint>
#include <string>

#include "platform/core/event.hpp"
#include "player/ads/abstract_internet_feature_manager.hpp"

namespace kvo::zeph {

class TapjoyOfferwallManager : public AbstractInternetFeatureManager {
public:
    TapjoyOfferwallManager() = default;

    // Nothing raises the first three.
    platform::Event<> OnOfferwallAvailable;
    platform::Event<> OnOfferwallUnavailable;
    platform::Event<> OnOfferwallDismissed;
    platform::Event<int32_t> OnCurrencyRewardSuccess;
    platform::Event<> OnCurrencyRewardFailed;

    bool IsProcessingCurrencyRewardTransaction() const { return m_IsProcessingCurrencyRewardTransaction; }

    std::string LogColor() const override { return "#ffae19"; }
    std::string LogPrefix() const override { return "TAPJOY_OFFERWALL"; }

    // No wall behind the manager: these do nothing.
    void RequestContent() {}
    void ShowContent() {}
    void AddPlacementListeners() {}
    void RemovePlacementListeners() {}

    // Begins a reward flow when available and none is running; otherwise ends the flow and
    // reports a failure.
    void RewardEarnedCurrency();
    // Ends the current flow.
    void RemoveListeners();

    // The service's answers; ignored while no flow is running.
    void HandleOnGetCurrencyBalanceSuccessResponse(const std::string& currencyName, int32_t amount);
    void HandleOnGetCurrencyBalanceFailureResponse(const std::string& error);
    void HandleOnSpendCurrencySuccessResponse(const std::string& currencyName, int32_t amount);
    void HandleOnSpendCurrencyFailureResponse(const std::string& error);

    // Grants the detected balance (when above 0), ends the flow, raises OnCurrencyRewardSuccess.
    void OnRewardCurrencySuccess();
    // Ends the flow and raises OnCurrencyRewardFailed.
    void OnRewardCurrencyFailed();

protected:
    void DisposeSelf() override;
    void InternalInit() override;

private:
    int32_t m_CurrencyBalanceDetected = 0;
    bool m_IsProcessingCurrencyRewardTransaction = false;
};

}  // namespace kvo::zeph
