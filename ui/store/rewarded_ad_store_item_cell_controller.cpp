/*
 * Decides what a rewarded-video button shows and runs one watch from click to reward. The state
 * comes from the last watch time, the record's threshold and the ads manager, and is worked out
 * again when the manager reports a video available or unavailable. A click subscribes to the
 * completion event, shows the video, and the first report ends that subscription, stores the watch
 * time and opens the reward dialog or re-arms the button. The subscriptions hold a raw pointer to
 * this controller, so disposal has to remove them.
 */
#include "ui/store/rewarded_ad_store_item_cell_controller.hpp"

#include "app/audio_group.hpp"
#include "app/zeph_application.hpp"
#include "platform/base/format.hpp"
#include "player/ads/ads_manager.hpp"
#include "player/data/user_data.hpp"
#include "ui/store/abstract_store_item_cell.hpp"
#include "ui/store/ad_store_item_vo.hpp"
#include "util/date_time_util.hpp"

namespace kvo::zeph {

using platform::base::DateTime;
using platform::base::TimeSpan;

RewardedAdStoreItemCellController::RewardedAdStoreItemCellController(
    std::shared_ptr<AdStoreItemVO> vo, platform::Ref<SFXButton> engageBtn,
    platform::Ref<platform::ui::Text> engageBtnLbl, std::function<void()> addButtonListener,
    std::function<void()> removeButtonListener)
    : AbstractAdStoreItemCellController(std::move(vo), std::move(engageBtn), std::move(engageBtnLbl),
                                        std::move(addButtonListener), std::move(removeButtonListener)),
      m_LastWatchedTime(DateTimeUtil::Epoch) {
    // The stored watch time is read first, so a cool-down begun in an earlier session carries on.
    // Without player data or a record it stays at Epoch.
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->UserDataIsInitialized() && m_DataVO)
        m_LastWatchedTime = app->UserData()->GetLastWatchedAdTime(m_DataVO->ID);
    m_AdsManager = app ? app->AdsManager : nullptr;
    if (m_AdsManager) {
        m_AdsManager->OnRewardedVideoAvailable.add(this,
                                                   &RewardedAdStoreItemCellController::UpdateAvailableState);
        m_AdsManager->OnRewardedVideoUnavailable.add(
            this, &RewardedAdStoreItemCellController::UpdateAvailableState);
    }
}

std::string RewardedAdStoreItemCellController::FormatCountdown(TimeSpan remaining) {
    // Fractions of a second are dropped. 3725 s gives 1 hour, 62 % 60 = 2 minutes and 5 seconds,
    // shown as "01h:02m:05s"; 125 s gives "02m:05s".
    const int64_t total = remaining.ticks() / TimeSpan::TicksPerSecond;
    const int64_t hours = total / 3600;
    const int64_t minutes = (total / 60) % 60;
    const int64_t seconds = total % 60;
    using platform::base::format;
    if (hours > 0) return format("{0:D2}h:{1:D2}m:{2:D2}s", hours, minutes, seconds);
    if (minutes > 0) return format("{0:D2}m:{1:D2}s", minutes, seconds);
    return format("{0:D2}s", seconds);
}

void RewardedAdStoreItemCellController::UpdateAvailableState() {
    if (IsDisposed() || !m_DataVO) return;
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) return;
    const TimeSpan remaining =
        m_LastWatchedTime.addSeconds(m_DataVO->ThresholdUntilNextWatch) - app->ServerTimeUTC();
    // Zero still counts as cooling down and shows "00s"; the button can open only once the
    // difference is negative. The cool-down is tested before the manager, so a ready video does
    // not cut it short.
    if (remaining >= TimeSpan()) {
        SetButton(false, FormatCountdown(remaining));
    } else if (m_AdsManager && m_AdsManager->IsRewardedVideoAvailable(*m_DataVO)) {
        SetButton(true, m_DataVO->EngageBtnKey);
    } else {
        SetButton(false, LOADING_TEXT);
    }
}

void RewardedAdStoreItemCellController::HandleOnEngageButtonClicked() {
    if (!m_AdsManager || !m_DataVO) {
        ArmButton();
        return;
    }
    // The callback may run after this controller has been destroyed, so it checks the life token
    // before it touches any member through this.
    auto token = std::weak_ptr<platform::LifeToken>(lifeToken());
    // When the check answers false no video is shown, and re-arming the button is left to the
    // callback.
    if (!m_AdsManager->CheckRewardedAdAvailability(*m_DataVO, [this, token] {
            if (platform::isLive(token) && !IsDisposed()) ArmButton();
        }))
        return;
    // The flag and the subscription are set before the video is shown, so a completion reported
    // from within that call is not missed.
    m_IsListeningToAd = true;
    m_AdsManager->OnAdShowComplete.add(this, &RewardedAdStoreItemCellController::HandleAdShowComplete);
    m_AdsManager->ShowRewardedVideo(m_DataVO);
}

void RewardedAdStoreItemCellController::HandleAdShowComplete(bool rewarded) {
    // A rewarded video is reported twice (rewarded, then closed).
    StopListeningToAd();
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !m_DataVO) return;
    app->PlayAudioCueOneShot(AbstractStoreItemCell::PURCHASE_CUE, AudioGroup::SFX, 1.0f);
    // The same server time goes into the member, which drives the countdown, and into the player
    // data, which the next controller for this record reads.
    m_LastWatchedTime = app->ServerTimeUTC();
    if (app->UserDataIsInitialized()) app->UserData()->SetLastWatchedAdTime(m_DataVO->ID, m_LastWatchedTime);
    if (!rewarded) {
        ArmButton();
        return;
    }
    auto token = std::weak_ptr<platform::LifeToken>(lifeToken());
    // After a rewarded watch the button is re-armed from the dialog's callback instead of here,
    // under the same life check as in the click handler.
    ShowRewardDialog(m_DataVO->VuzezEdirReward, [this, token] {
        if (platform::isLive(token) && !IsDisposed()) ArmButton();
    });
}

void RewardedAdStoreItemCellController::StopListeningToAd() {
    // The flag makes repeated calls harmless, which matters because both the completion handler
    // and disposal come through here.
    if (!m_IsListeningToAd) return;
    m_IsListeningToAd = false;
    if (m_AdsManager)
        m_AdsManager->OnAdShowComplete.remove(this, &RewardedAdStoreItemCellController::HandleAdShowComplete);
}

void RewardedAdStoreItemCellController::DisposeSelf() {
    // This must run while m_AdsManager is still set, because the completion handler is removed
    // through it. The base class is disposed of last.
    StopListeningToAd();
    if (m_AdsManager) {
        m_AdsManager->OnRewardedVideoAvailable.remove(
            this, &RewardedAdStoreItemCellController::UpdateAvailableState);
        m_AdsManager->OnRewardedVideoUnavailable.remove(
            this, &RewardedAdStoreItemCellController::UpdateAvailableState);
        m_AdsManager = nullptr;
    }
    AbstractAdStoreItemCellController::DisposeSelf();
}

}  // namespace kvo::zeph
