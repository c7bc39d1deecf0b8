#pragma once
// The store's rewarded-ad Ink: after its cool-down the button offers the Ink for one ad; a tap
// passes the network gate, waits at most 8 s for an ad to load and shows it. An ad that does not
// load in time grants the Ink all the same.
#include <memory>

#include "platform/base/date_time.hpp"
#include "ui/store/abstract_store_item.hpp"

namespace platform {
class Transform;
}

namespace kvo::zeph {

class AdsManager;
class AdStoreItemVO;

class AdInkStoreItem : public AbstractStoreItem {
public:
    static constexpr const char* TEMPLATE_ID = "AdInkStoreItem_VProc.template";
    static constexpr float AD_FILL_TIMEOUT_SECONDS = 8.0f;

    AdInkStoreItem() : AbstractStoreItem(platform::Hooks::Update) {}

    // Logs the error and gives null when the template cannot be created.
    static AdInkStoreItem* Create(std::shared_ptr<AdStoreItemVO> record, platform::Transform* parent);

    void Init(std::shared_ptr<AbstractStoreItemVO> record) override;
    void HandleOnEngageButtonClicked() override;
    void onUpdate() override;

    void Refresh();
    platform::base::TimeSpan GetCooldownRemaining() const;
    bool IsWaitingForAdFill() const { return m_IsWaitingForAdFill; }

protected:
    void DisposeSelf() override;

private:
    void RequestAd();
    void ShowAd();
    void HandleRewardedVideoAvailable();
    void HandleAdShowComplete(bool rewarded);
    void GrantReward();
    void StopWaitingForAdFill();
    void StopListeningToAd();

    float m_NextTimerUpdate = 0.0f;
    float m_AdFillTimeoutTime = 0.0f;
    bool m_IsWaitingForAdFill = false;
    bool m_IsListeningToAd = false;
    std::shared_ptr<AdStoreItemVO> m_AdVO;
    std::shared_ptr<AdsManager> m_AdsManager;
};

}  // namespace kvo::zeph
