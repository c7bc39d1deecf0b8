/*
 * Runs an offer wall button from the wall manager's events. The availability events set one flag,
 * which picks the button's label and gates clicks; a click shows the wall. Dismissing the wall
 * starts the currency claim, whose success or failure normally leads to a dialog, and closing that
 * dialog calls Finish, which requests content again and so begins the next round. Subscriptions
 * are made in the constructor and undone in DisposeSelf.
 */
#include "ui/store/offer_wall_ad_store_item_cell_controller.hpp"

#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "player/offerwall/tapjoy_offerwall_manager.hpp"
#include "ui/store/ad_store_item_vo.hpp"

namespace kvo::zeph {

OfferWallAdStoreItemCellController::OfferWallAdStoreItemCellController(
    std::shared_ptr<AdStoreItemVO> vo, platform::Ref<SFXButton> engageBtn,
    platform::Ref<platform::ui::Text> engageBtnLbl, std::function<void()> addButtonListener,
    std::function<void()> removeButtonListener)
    : AbstractAdStoreItemCellController(std::move(vo), std::move(engageBtn), std::move(engageBtnLbl),
                                        std::move(addButtonListener), std::move(removeButtonListener)) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    m_TapjoyOfferwallManager = app ? app->TapjoyOfferwallManager : nullptr;
    if (!m_TapjoyOfferwallManager) return;
    TapjoyOfferwallManager& wall = *m_TapjoyOfferwallManager;
    // The handlers are added before RequestContent, so an event raised during that call would
    // still reach this cell. A subscription added here needs a matching removal in DisposeSelf.
    wall.OnOfferwallAvailable.add(this, &OfferWallAdStoreItemCellController::HandleOfferwallAvailable);
    wall.OnOfferwallUnavailable.add(this, &OfferWallAdStoreItemCellController::HandleOfferwallUnavailable);
    wall.OnOfferwallDismissed.add(this, &OfferWallAdStoreItemCellController::HandleOfferwallDismissed);
    wall.OnCurrencyRewardSuccess.add(this, &OfferWallAdStoreItemCellController::HandleCurrencyRewardSuccess);
    wall.OnCurrencyRewardFailed.add(this, &OfferWallAdStoreItemCellController::HandleCurrencyRewardFailed);
    wall.RequestContent();
}

void OfferWallAdStoreItemCellController::UpdateAvailableState() {
    if (IsDisposed() || !m_DataVO) return;
    if (m_IsOfferwallAvailable) {
        SetButton(true, m_DataVO->EngageBtnKey);
    } else {
        SetButton(false, LOADING_TEXT);
    }
}

void OfferWallAdStoreItemCellController::HandleOnEngageButtonClicked() {
    // A click while the flag is false does nothing, even if the button still takes input.
    if (m_IsOfferwallAvailable && m_TapjoyOfferwallManager) m_TapjoyOfferwallManager->ShowContent();
}

void OfferWallAdStoreItemCellController::HandleOfferwallAvailable() {
    m_IsOfferwallAvailable = true;
    UpdateAvailableState();
}

void OfferWallAdStoreItemCellController::HandleOfferwallUnavailable() {
    m_IsOfferwallAvailable = false;
    UpdateAvailableState();
}

void OfferWallAdStoreItemCellController::HandleOfferwallDismissed() {
    // The claim's result comes back through HandleCurrencyRewardSuccess or
    // HandleCurrencyRewardFailed.
    if (m_TapjoyOfferwallManager) m_TapjoyOfferwallManager->RewardEarnedCurrency();
}

void OfferWallAdStoreItemCellController::HandleCurrencyRewardSuccess(int32_t amount) {
    // An amount of 0 or less has nothing to show and goes straight to Finish, while 50 opens the
    // dialog first and reaches Finish from its callback.
    if (amount <= 0) {
        Finish();
        return;
    }
    auto token = std::weak_ptr<platform::LifeToken>(lifeToken());
    // The dialog can outlive this cell, so the callback tests the weak token before it touches
    // this; IsDisposed then covers a cell that still exists but has been torn down.
    ShowRewardDialog(amount, [this, token] {
        if (platform::isLive(token) && !IsDisposed()) Finish();
    });
}

void OfferWallAdStoreItemCellController::HandleCurrencyRewardFailed() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) return;
    auto token = std::weak_ptr<platform::LifeToken>(lifeToken());
    app->ShowGenericError(ErrorGenericDataVO::Create()
                              ->AddHeaderKey("CP_MODAL_ERROR_OFFERWALL_HEADER")
                              ->AddMessageBodyKey("CP_MODAL_ERROR_REWARD_OFFERWALL_BODY")
                              ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_OK", [this, token] {
                                  if (platform::isLive(token) && !IsDisposed()) Finish();
                              }));
}

void OfferWallAdStoreItemCellController::Finish() {
    ArmButton();
    // The flag is reset before the request. If RequestContent reported availability at once, a
    // reset placed after it would overwrite that true with false.
    m_IsOfferwallAvailable = false;
    if (m_TapjoyOfferwallManager) m_TapjoyOfferwallManager->RequestContent();
}

void OfferWallAdStoreItemCellController::DisposeSelf() {
    // The manager is shared and can outlive this cell, so the handlers come off before the pointer
    // is dropped. With the pointer null, a later Finish makes no request.
    if (m_TapjoyOfferwallManager) {
        TapjoyOfferwallManager& wall = *m_TapjoyOfferwallManager;
        wall.OnOfferwallAvailable.remove(this, &OfferWallAdStoreItemCellController::HandleOfferwallAvailable);
        wall.OnOfferwallUnavailable.remove(this,
                                           &OfferWallAdStoreItemCellController::HandleOfferwallUnavailable);
        wall.OnOfferwallDismissed.remove(this, &OfferWallAdStoreItemCellController::HandleOfferwallDismissed);
        wall.OnCurrencyRewardSuccess.remove(this,
                                            &OfferWallAdStoreItemCellController::HandleCurrencyRewardSuccess);
        wall.OnCurrencyRewardFailed.remove(this,
                                           &OfferWallAdStoreItemCellController::HandleCurrencyRewardFailed);
        m_TapjoyOfferwallManager = nullptr;
    }
    AbstractAdStoreItemCellController::DisposeSelf();
}

}  // namespace kvo::zeph
