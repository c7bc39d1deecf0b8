/*
 * Shows an ad reward in a grid tile and leaves the button's behaviour to a controller picked by
 * placement. The cell passes that controller two callbacks for arming and disarming its click
 * listener. A tap disarms the cell, passes the network gate and reaches the controller only when
 * the gate lets it through.
 */
#include "ui/store/ad_store_item_cell.hpp"

#include "app/zeph_application.hpp"
#include "ui/store/ad_store_item_vo.hpp"
#include "ui/store/offer_wall_ad_store_item_cell_controller.hpp"
#include "ui/store/rewarded_ad_store_item_cell_controller.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {

void AdStoreItemCell::Init(std::shared_ptr<AbstractStoreItemVO> vo) {
    AbstractStoreItemCell::Init(vo);
    m_AdDataVO = std::dynamic_pointer_cast<AdStoreItemVO>(vo);
    if (!m_AdDataVO) return;
    if (m_AdDataVO->VuzezEdirReward != 0) {
        if (RewardLbl) RewardLbl->setText(QuantityUtil::FormatQuantityLongForm(m_AdDataVO->VuzezEdirReward));
    } else if (RewardRoot) {
        // A reward of zero hides the whole reward block instead of showing a 0.
        RewardRoot->setActive(false);
    }
    UpdatePreviewImage(m_AdDataVO->IconSpriteAtlasID, m_AdDataVO->IconSpriteID);
    auto token = std::weak_ptr<platform::LifeToken>(lifeToken());
    // The controller holds these callbacks and may call them late, so each checks that the cell is
    // still alive.
    auto arm = [this, token] {
        if (platform::isLive(token)) AddListeners();
    };
    auto disarm = [this, token] {
        if (platform::isLive(token)) RemoveListeners();
    };
    if (m_AdDataVO->Placement == REWARDED_VIDEO_PLACEMENT) {
        m_Controller = std::make_shared<RewardedAdStoreItemCellController>(m_AdDataVO, EngageBtn,
                                                                           EngageBtnLbl, arm, disarm);
    } else {
        // Any placement other than the rewarded video one, including an empty one, gets the offer
        // wall.
        m_Controller = std::make_shared<OfferWallAdStoreItemCellController>(m_AdDataVO, EngageBtn,
                                                                            EngageBtnLbl, arm, disarm);
    }
    m_Controller->UpdateAvailableState();
}

void AdStoreItemCell::HandleOnEngageButtonClicked() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !m_Controller) return;
    // Disarmed while the gate decides, so a second tap cannot open it again; both outcomes below
    // arm the button again.
    RemoveListeners();
    auto token = std::weak_ptr<platform::LifeToken>(lifeToken());
    app->ShowFeatureIfNetworkIsConnected(
        "CP_MODAL_OFFLINE_WATCH_AD_TITLE", "CP_MODAL_OFFLINE_WATCH_AD_BODY",
        [this, token] {
            if (!platform::isLive(token) || !m_Controller) return;
            // Arming comes before the controller's handler, so that a disarm made by the
            // controller is not undone here.
            AddListeners();
            m_Controller->HandleOnEngageButtonClicked();
        },
        [this, token] {
            if (platform::isLive(token)) AddListeners();
        });
}

void AdStoreItemCell::DisposeSelf() {
    // The controller is disposed while the cell and its button are still intact, before the base
    // class removes the listener.
    if (m_Controller) m_Controller->Dispose();
    m_Controller = nullptr;
    m_AdDataVO = nullptr;
    AbstractStoreItemCell::DisposeSelf();
}

}  // namespace kvo::zeph
