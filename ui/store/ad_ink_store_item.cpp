/*
 * Runs the rewarded-ad entry as a small state machine driven by two flags: waiting for an ad to
 * load, and listening for a shown ad to end. With neither set, Refresh runs about once a second
 * and shows either the cool-down or the offer. A tap goes through the network gate to RequestAd,
 * which shows an ad at once or starts the wait. The wait ends in ShowAd or, on timeout, in
 * GrantReward. Both flags block further taps and keep Refresh from touching the button.
 */
#include "ui/store/ad_ink_store_item.hpp"

#include <exception>

#include "app/audio_group.hpp"
#include "app/debug/time_span_extensions.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "player/ads/ads_manager.hpp"
#include "player/data/user_data.hpp"
#include "player/notifications/android_notification_manager.hpp"
#include "ui/store/ad_store_item_vo.hpp"
#include "ui/store/store_claim_util.hpp"

namespace kvo::zeph {

AdInkStoreItem* AdInkStoreItem::Create(std::shared_ptr<AdStoreItemVO> record, platform::Transform* parent) {
    auto* item = Instantiate<AdInkStoreItem>(TEMPLATE_ID, "AdInkStoreItem");
    if (!item) return nullptr;
    if (record) item->sceneObject().setName(record->ID);
    if (parent) item->sceneObject().transform().setParent(parent, false);
    item->Init(record);
    if (record) item->UpdatePreviewImage(record->IconSpriteAtlasID, record->IconSpriteID);
    return item;
}

void AdInkStoreItem::Init(std::shared_ptr<AbstractStoreItemVO> record) {
    m_AdVO = std::dynamic_pointer_cast<AdStoreItemVO>(record);
    // The formatted title must be in the record before the base Init runs, because that copies
    // TitleKey to the label. It replaces the key in the shared record itself.
    if (m_AdVO) m_AdVO->TitleKey = platform::base::format(Copy("CP_STORE_INK_AD_TITLE"), m_AdVO->InkReward);
    ZEPHApplication* app = ZEPHApplication::Instance();
    m_AdsManager = app ? app->AdsManager : nullptr;
    AbstractStoreItem::Init(std::move(record));
    Refresh();
}

void AdInkStoreItem::onUpdate() {
    if (IsDisposed() || !m_AdVO) return;
    const float now = platform::Time::time();
    if (m_IsWaitingForAdFill) {
        if (now >= m_AdFillTimeoutTime) {
            // The wait has to end before the grant, since the Refresh inside GrantReward does
            // nothing while the waiting flag is set.
            StopWaitingForAdFill();
            GrantReward();
        }
        // Returning here keeps the cool-down timer from running during the wait.
        return;
    }
    if (now >= m_NextTimerUpdate) Refresh();
}

void AdInkStoreItem::Refresh() {
    // The next update is set before the early return, so a blocked entry also tries again only
    // after a second.
    m_NextTimerUpdate = platform::Time::time() + 1.0f;
    if (!m_AdVO || m_IsWaitingForAdFill || m_IsListeningToAd) return;
    const platform::base::TimeSpan remaining = GetCooldownRemaining();
    if (remaining > platform::base::TimeSpan()) {
        SetButton(false, TimeSpanExtensions::GetFormattedString(remaining));
        SetPipVisible(false);
        return;
    }
    SetButton(true, platform::base::format(Copy("CP_STORE_INK_AD_BUTTON"), m_AdVO->InkReward));
    SetPipVisible(true);
}

platform::base::TimeSpan AdInkStoreItem::GetCooldownRemaining() const {
    return m_AdVO ? StoreClaimUtil::GetAdCooldownRemaining(*m_AdVO) : platform::base::TimeSpan();
}

void AdInkStoreItem::HandleOnEngageButtonClicked() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !m_AdVO || m_IsWaitingForAdFill || m_IsListeningToAd) return;
    // The gate may answer after this entry is gone, so both callbacks test the life token before
    // they touch any member.
    auto token = std::weak_ptr<platform::LifeToken>(lifeToken());
    app->ShowFeatureIfNetworkIsConnected(
        "CP_MODAL_OFFLINE_WATCH_AD_TITLE", "CP_MODAL_OFFLINE_WATCH_AD_BODY",
        [this, token] {
            if (platform::isLive(token) && !IsDisposed()) RequestAd();
        },
        [this, token] {
            if (platform::isLive(token) && !IsDisposed()) Refresh();
        });
}

void AdInkStoreItem::RequestAd() {
    if (m_EngageButton) m_EngageButton->setInteractable(false);
    if (m_AdsManager && m_AdsManager->IsRewardedVideoAvailable(*m_AdVO)) {
        ShowAd();
        return;
    }
    m_IsWaitingForAdFill = true;
    // A request made at 20 s on the game clock times out at 28 s. The check is in onUpdate, so it
    // needs the entry to keep receiving updates.
    m_AdFillTimeoutTime = platform::Time::time() + AD_FILL_TIMEOUT_SECONDS;
    if (m_EngageButtonText) m_EngageButtonText->setText(Copy("CP_MODAL_STORE_AD_LOADING"));
    // Without an ads manager no availability event can come, and the wait runs to its timeout.
    if (m_AdsManager)
        m_AdsManager->OnRewardedVideoAvailable.add(this, &AdInkStoreItem::HandleRewardedVideoAvailable);
}

void AdInkStoreItem::HandleRewardedVideoAvailable() {
    if (!m_IsWaitingForAdFill) return;
    StopWaitingForAdFill();
    ShowAd();
}

void AdInkStoreItem::ShowAd() {
    if (!m_AdsManager) return;
    m_AdsManager->ShowRewardedVideo(m_AdVO);
    // The flag keeps the completion handler from being added twice, which would handle one report
    // twice.
    if (!m_IsListeningToAd) {
        m_IsListeningToAd = true;
        m_AdsManager->OnAdShowComplete.add(this, &AdInkStoreItem::HandleAdShowComplete);
    }
}

void AdInkStoreItem::HandleAdShowComplete(bool rewarded) {
    // A rewarded video is reported twice (rewarded, then closed): only the first report counts.
    StopListeningToAd();
    if (IsDisposed()) return;
    if (!rewarded) {
        // An ad that ended without a reward starts no cool-down here; the button goes back to what
        // the record's cool-down allows.
        Refresh();
        return;
    }
    GrantReward();
}

void AdInkStoreItem::GrantReward() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !m_AdVO) return;
    const int64_t amount = m_AdVO->InkReward;
    app->PlayAudioCueOneShot(PURCHASE_CUE, AudioGroup::SFX, 1.0f);
    if (app->UserDataIsInitialized()) {
        app->UserData()->GiveInk(amount, InkEarnType::ADS);
        // The watch time is taken from the server clock, not the device's, and stored before
        // Refresh asks for the remaining cool-down.
        app->UserData()->SetLastWatchedAdTime(m_AdVO->ID, app->ServerTimeUTC());
    }
    if (app->NotificationManager) app->NotificationManager->ScheduleInkAdReminderNotification();
    Refresh();
    auto vo = ErrorGenericDataVO::Create()
                  ->AddHeaderKey("CP_MODAL_STORE_INK_AD_REWARD_HEADER")
                  ->AddMessageTitleKey("CP_MODAL_STORE_INK_AD_REWARD_TITLE");
    // The body is formatted here because it contains the amount, whereas the header and title are
    // passed as keys.
    vo->AddMessageBodyRaw(platform::base::format(vo->GetCopy("CP_MODAL_STORE_INK_AD_REWARD_BODY"), amount))
        ->AddInk(amount)
        ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_OK", [] {});
    app->ShowGenericError(vo);
}

void AdInkStoreItem::StopWaitingForAdFill() {
    m_IsWaitingForAdFill = false;
    if (m_AdsManager)
        m_AdsManager->OnRewardedVideoAvailable.remove(this, &AdInkStoreItem::HandleRewardedVideoAvailable);
}

void AdInkStoreItem::StopListeningToAd() {
    if (!m_IsListeningToAd) return;
    m_IsListeningToAd = false;
    if (m_AdsManager) m_AdsManager->OnAdShowComplete.remove(this, &AdInkStoreItem::HandleAdShowComplete);
}

void AdInkStoreItem::DisposeSelf() {
    // Both calls need the ads manager to remove their handlers, so they come before the pointer is
    // dropped. The base class follows last.
    StopWaitingForAdFill();
    StopListeningToAd();
    m_AdsManager = nullptr;
    m_AdVO = nullptr;
    AbstractStoreItem::DisposeSelf();
}

}  // namespace kvo::zeph
