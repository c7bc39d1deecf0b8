#pragma once
// An ad cell's button for a rewarded video: a cool-down countdown after each watch, "Loading"
// while no ad is ready, then the record's button text; a watch starts the cool-down whether or
// not it rewarded.
#include "platform/base/date_time.hpp"
#include "ui/store/abstract_ad_store_item_cell_controller.hpp"

namespace kvo::zeph {

class AdsManager;

class RewardedAdStoreItemCellController : public AbstractAdStoreItemCellController {
public:
    RewardedAdStoreItemCellController(std::shared_ptr<AdStoreItemVO> vo, platform::Ref<SFXButton> engageBtn,
                                      platform::Ref<platform::ui::Text> engageBtnLbl,
                                      std::function<void()> addButtonListener,
                                      std::function<void()> removeButtonListener);

    void UpdateAvailableState() override;
    void HandleOnEngageButtonClicked() override;

    // "{0:D2}h:{1:D2}m:{2:D2}s", "{0:D2}m:{1:D2}s" or "{0:D2}s" by the largest part above 0.
    static std::string FormatCountdown(platform::base::TimeSpan remaining);

protected:
    void DisposeSelf() override;

private:
    void HandleAdShowComplete(bool rewarded);
    void StopListeningToAd();

    std::shared_ptr<AdsManager> m_AdsManager;
    platform::base::DateTime m_LastWatchedTime;
    bool m_IsListeningToAd = false;
};

}  // namespace kvo::zeph
