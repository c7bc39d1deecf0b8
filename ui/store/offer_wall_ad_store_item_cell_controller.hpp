#pragma once
// An ad cell's button for the offer wall: "Loading" until the wall is available; after the wall
// closes the earned currency is claimed and the result shown.
#include "ui/store/abstract_ad_store_item_cell_controller.hpp"

namespace kvo::zeph {

class TapjoyOfferwallManager;

class OfferWallAdStoreItemCellController : public AbstractAdStoreItemCellController {
public:
    OfferWallAdStoreItemCellController(std::shared_ptr<AdStoreItemVO> vo, platform::Ref<SFXButton> engageBtn,
                                       platform::Ref<platform::ui::Text> engageBtnLbl,
                                       std::function<void()> addButtonListener,
                                       std::function<void()> removeButtonListener);

    void UpdateAvailableState() override;
    void HandleOnEngageButtonClicked() override;

protected:
    void DisposeSelf() override;

private:
    void HandleOfferwallAvailable();
    void HandleOfferwallUnavailable();
    void HandleOfferwallDismissed();
    void HandleCurrencyRewardSuccess(int32_t amount);
    void HandleCurrencyRewardFailed();
    void Finish();

    std::shared_ptr<TapjoyOfferwallManager> m_TapjoyOfferwallManager;
    bool m_IsOfferwallAvailable = false;
};

}  // namespace kvo::zeph
