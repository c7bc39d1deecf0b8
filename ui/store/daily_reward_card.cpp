/*
 * Runs the card as a chain of panels in which a tap or an ad result fades the current panel out
 * and the end of that fade opens the next. Init has to come first: it fixes the day number and
 * both amounts, which the later steps only read, and then opens step one. HideStep carries control
 * between panels through a member function pointer. The panel fade and the pulse are held in
 * fields shared by all steps, so a step's animations are stopped before the next step starts its
 * own. Step two's done button goes straight to Finish, while an ad result or a missing ad leads
 * through LeaveStepTwo to step three.
 */
#include "ui/store/daily_reward_card.hpp"

#include <cmath>

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "framework/delayed/update_handle.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "player/ads/ads_manager.hpp"
#include "player/data/user_daily_reward_vo.hpp"
#include "player/data/user_data.hpp"
#include "player/notifications/android_notification_manager.hpp"
#include "run/definitions/daily_reward_day_bacon_vo.hpp"
#include "run/definitions/daily_rewards_definition.hpp"
#include "ui/store/ad_store_item_vo.hpp"
#include "ui/store/daily_reward_card_item.hpp"
#include "ui/store/reward_card_motion.hpp"
#include "ui/store/special_offers_manager.hpp"
#include "ui/store/store_data.hpp"

namespace kvo::zeph {

namespace {

// Falls back to the key itself when the app or its locale manager is missing, so the label still
// shows something.
std::string Copy(const std::string& key) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app && app->m_LocaleManager ? app->m_LocaleManager->GetCopy(key) : key;
}

void SetText(const platform::Ref<platform::ui::Text>& label, const std::string& text) {
    if (label) label->setText(text);
}

// Looks the ad item up afresh on each call instead of caching it. A missing app, app data or store
// gives null, which the callers treat as having no ad to offer.
std::shared_ptr<AdStoreItemVO> DailyRewardAd() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    return appData && appData->Store ? appData->Store->GetAdStoreItemByID(DailyRewardCard::AD_ID) : nullptr;
}

}  // namespace

void DailyRewardCard::Setup() {
    // The handle doubles as a flag: running Setup again keeps the existing spinner instead of
    // adding a second one.
    if (!m_UpdateHandle) m_UpdateHandle = RewardCardMotion::CreateSpinner(m_Rays, RAY_ROTATION_SPEED);
    // All three panels start inactive because ShowStep activates just the one it is given. The
    // loop goes over addresses, so the Refs are not copied.
    for (const auto* panel : {&m_StepOneCanvasGroup, &m_StepTwoCanvasGroup, &m_StepThreeCanvasGroup})
        if (*panel) (*panel)->object().setActive(false);
    if (m_GlowParticles) m_GlowParticles->stop();
}

// Returns 0 for a missing table as well as an empty one, so a positive count also proves that
// m_DailyRewards is not null.
int32_t DailyRewardCard::EntryCount() const {
    return m_DailyRewards ? int32_t(m_DailyRewards->StreakDayReward.size()) : 0;
}

void DailyRewardCard::Init() {
    Setup();
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    m_DailyRewards = appData ? appData->DailyRewards : nullptr;
    m_AdsManager = app ? app->AdsManager : nullptr;
    int32_t streak = 0;
    // Without user data or tracking the streak stays 0 and the card shows day 1.
    if (app && app->UserDataIsInitialized() && app->UserData()->DailyRewardTracking)
        streak = app->UserData()->DailyRewardTracking->StreakLength();
    m_CurrentDay = streak + 1;
    if (EntryCount() > 0) {
        m_VuzezEdirReward = m_DailyRewards->GetVuzezEdirRewardForStreakLength(streak);
        // The multiplier covers the whole payout, so the base reward is taken off to leave the
        // extra part. With a reward of 50 and a multiplier of 1.5 the total is 75 and the ad adds
        // 25. Halves round to even in the default rounding mode: 25 gives 37.5, which becomes 38,
        // so the ad adds 13.
        const float total = m_DailyRewards->AdRewardMultiplier * float(m_VuzezEdirReward);
        m_VuzezEdirAdReward = int64_t(std::nearbyint(total)) - m_VuzezEdirReward;
    } else {
        // The card still opens without a table; on a first Init both amounts are then 0.
        platform::log::error("[DailyRewardCard] - The app data holds no daily rewards");
    }
    ShowStepOne();
    if (m_GlowParticles) m_GlowParticles->play();
}

// m_CurrentDay counts from 1 while the table counts from 0, so today's day number is already
// tomorrow's index. With 7 entries, day 3 reads index 3, the fourth entry; from day 7 on the index
// stays at 6, so the last entry repeats. An empty table or a null entry gives 0.
int64_t DailyRewardCard::TomorrowsReward() const {
    const int32_t count = EntryCount();
    if (count == 0) return 0;
    const int32_t index = m_CurrentDay < count ? m_CurrentDay : count - 1;
    const auto& entry = m_DailyRewards->StreakDayReward[size_t(index)];
    return entry ? entry->Quantity() : 0;
}

void DailyRewardCard::StartPulse(platform::Object* target) {
    // Must precede storing the new target, because KillPulse resets m_PulseTarget. A null target
    // therefore just ends the running pulse.
    KillPulse();
    if (!target) return;
    m_PulseTarget = target;
    m_PulseSequence =
        RewardCardMotion::Pulse(this, &target->transform(), PULSE_OUT_SCALE, PULSE_IN_SCALE, PULSE_DURATION);
}

void DailyRewardCard::KillPulse() {
    platform::Object* target = m_PulseTarget.get();
    RewardCardMotion::KillPulse(m_PulseSequence, target ? &target->transform() : nullptr);
    m_PulseTarget.reset();
}

// Only prepares the panel: it becomes active but stays at alpha 0, so the caller can fill in texts
// and amounts before starting the fade to 1.
void DailyRewardCard::ShowStep(const platform::Ref<platform::ui::CanvasGroup>& panel) {
    if (!panel) return;
    panel->object().setActive(true);
    panel->setAlpha(0.0f);
}

void DailyRewardCard::HideStep(const platform::Ref<platform::ui::CanvasGroup>& panel,
                               void (DailyRewardCard::*next)()) {
    // A fade-in may still be running if the player taps quickly; it is killed so that two tweens
    // do not drive the same alpha.
    m_PanelFade.kill();
    auto token = lifeToken();
    // The callback outlives this call, so it captures its own copy of the Ref rather than the
    // reference parameter.
    platform::Ref<platform::ui::CanvasGroup> group = panel;
    m_PanelFade = RewardCardMotion::Fade(this, panel.get(), 0.0f, [this, token, group, next] {
        // The token is tested first because IsDisposed reads this, which is only valid while the
        // card is alive.
        if (!platform::isLive(token) || IsDisposed()) return;
        if (group) group->object().setActive(false);
        (this->*next)();
    });
}

void DailyRewardCard::StopGlow() {
    if (m_GlowParticles) m_GlowParticles->stop();
}

void DailyRewardCard::ShowStepOne() {
    ShowStep(m_StepOneCanvasGroup);
    SetText(m_HeaderText, Copy("CP_DAILY_REWARD_HEADER_STEP_ONE"));
    SetText(m_StepOneBtnText, Copy("CP_DAILY_REWARD_BUTTON_STEP_ONE"));
    const int32_t count = EntryCount();
    // Days past the end of the table show its last day with a plus sign: with 7 entries, day 7
    // reads 7 and day 9 reads 7+. An empty table leaves the day number as it is.
    const int32_t shownDay = count > 0 && m_CurrentDay > count ? count : m_CurrentDay;
    std::string day = platform::base::format(Copy("CP_DAILY_REWARD_DAY_STEP_ONE"), shownDay);
    if (count > 0 && m_CurrentDay > count) day += "+";
    SetText(m_StepOneDayText, day);
    if (m_StepOneRewardCardItem) {
        m_StepOneRewardCardItem->SetQuantity(m_VuzezEdirReward);
        StartPulse(&m_StepOneRewardCardItem->sceneObject());
    }
    m_PanelFade = RewardCardMotion::Fade(this, m_StepOneCanvasGroup.get(), 1.0f);
    if (m_StepOneCollectBtn) m_StepOneCollectBtn->onClick.add(this, &DailyRewardCard::HandleCollectPressed);
}

void DailyRewardCard::HandleCollectPressed() {
    // The listener goes first, so further taps during the fade-out do not start this handler
    // again.
    if (m_StepOneCollectBtn)
        m_StepOneCollectBtn->onClick.remove(this, &DailyRewardCard::HandleCollectPressed);
    ZEPHApplication* app = ZEPHApplication::Instance();
    // The flag is set only when the user data is there to receive the grant. Without it nothing is
    // paid or recorded, yet the card still moves on.
    if (!m_WasInitialAwarded && app && app->UserDataIsInitialized()) {
        m_WasInitialAwarded = true;
        std::shared_ptr<UserData> user = app->UserData();
        user->GiveVuzezEdir(m_VuzezEdirReward, VuzezEdirEarnType::DAILY_REWARD);
        // A player without a tracking record gets one here, so the collection below has somewhere
        // to be stored.
        if (!user->DailyRewardTracking) user->DailyRewardTracking = std::make_shared<UserDailyRewardVO>();
        user->DailyRewardTracking->SetDailyRewardCollected(app->ServerTimeUTC());
        // Comes after the grant and the record, so the user data already includes this collection
        // when the offer is tried.
        if (app->SpecialOffersManager) app->SpecialOffersManager->TryUnlockIAPReturnChampSpecialOffer();
    }
    KillPulse();
    StopGlow();
    HideStep(m_StepOneCanvasGroup, &DailyRewardCard::AfterStepOne);
}

// Called when step one has faded out, so network and ad availability are judged at that moment and
// not at the tap. If any condition fails, the card skips the ad offer.
void DailyRewardCard::AfterStepOne() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AdStoreItemVO> ad = DailyRewardAd();
    if (app && app->IsConnectedToNetwork && ad && m_AdsManager && m_AdsManager->IsRewardedVideoAvailable(*ad))
        ShowStepTwo();
    else
        ShowStepThree();
}

void DailyRewardCard::ShowStepTwo() {
    ShowStep(m_StepTwoCanvasGroup);
    if (m_StepTwoWatchAdRT) StartPulse(&m_StepTwoWatchAdRT->object());
    SetText(m_HeaderText, Copy("CP_DAILY_REWARD_HEADER_STEP_TWO"));
    SetText(m_StepTwoBtnText, Copy("CP_DAILY_REWARD_BUTTON_STEP_TWO"));
    SetText(m_StepTwoDoneBtnText, Copy("CP_DAILY_REWARD_BUTTON_STEP_THREE"));
    // Recording the collection does not shift this amount, since TomorrowsReward works from the
    // day number stored in Init.
    if (m_StepTwoRewardCardItem) m_StepTwoRewardCardItem->SetQuantity(TomorrowsReward());
    SetText(m_StepTwoTomorrowText, Copy("CP_DAILY_REWARD_TOMORROW_STEP_TWO"));
    SetText(m_StepTwoWatchAdText, Copy("CP_DAILY_REWARD_WATCH_AD_STEP_TWO"));
    // Shows the extra amount alone, the same field that HandleAdShowComplete pays out.
    SetText(m_StepTwoWatchAdBonusVuzezEdirText,
            platform::base::format(Copy("CP_DAILY_REWARD_AD_REWARD_STEP_TWO"), m_VuzezEdirAdReward));
    m_PanelFade = RewardCardMotion::Fade(this, m_StepTwoCanvasGroup.get(), 1.0f);
    if (m_StepTwoWatchAdBtn) m_StepTwoWatchAdBtn->onClick.add(this, &DailyRewardCard::HandleWatchAdPressed);
    if (m_StepTwoDoneBtn) m_StepTwoDoneBtn->onClick.add(this, &DailyRewardCard::HandleStepTwoDonePressed);
}

// Declining the ad ends the card here without showing step three. Both step two listeners are
// dropped, so neither button can act afterwards.
void DailyRewardCard::HandleStepTwoDonePressed() {
    if (m_StepTwoDoneBtn) m_StepTwoDoneBtn->onClick.remove(this, &DailyRewardCard::HandleStepTwoDonePressed);
    if (m_StepTwoWatchAdBtn)
        m_StepTwoWatchAdBtn->onClick.remove(this, &DailyRewardCard::HandleWatchAdPressed);
    KillPulse();
    Finish();
}

void DailyRewardCard::HandleWatchAdPressed() {
    if (m_StepTwoWatchAdBtn)
        m_StepTwoWatchAdBtn->onClick.remove(this, &DailyRewardCard::HandleWatchAdPressed);
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) return;
    // The callbacks below may run after the card is gone, so each tests this token before touching
    // a member.
    auto token = lifeToken();
    const auto noAd = [this, token] {
        if (platform::isLive(token) && !IsDisposed()) LeaveStepTwo();
    };
    app->ShowFeatureIfNetworkIsConnected(
        "CP_MODAL_OFFLINE_WATCH_AD_TITLE", "CP_MODAL_OFFLINE_WATCH_AD_BODY",
        [this, token, noAd] {
            if (!platform::isLive(token) || IsDisposed()) return;
            // The ad is looked up again because time may have passed since step two opened.
            std::shared_ptr<AdStoreItemVO> ad = DailyRewardAd();
            if (!ad || !m_AdsManager) {
                noAd();
                return;
            }
            // The fallback is handed over with the query, so a false answer just returns here
            // without calling it directly.
            if (!m_AdsManager->CheckRewardedAdAvailability(*ad, noAd)) return;
            // Flag and listener are in place before the video is requested, so a report raised
            // during that call is not missed.
            m_IsListeningToAd = true;
            m_AdsManager->OnAdShowComplete.add(this, &DailyRewardCard::HandleAdShowComplete);
            m_AdsManager->ShowRewardedVideo(ad);
        },
        noAd);
}

void DailyRewardCard::HandleAdShowComplete(bool rewarded) {
    // A rewarded video is reported twice (rewarded, then closed): only the first report counts.
    StopListeningToAd();
    if (IsDisposed()) return;
    // An ad that ends without a reward leaves this false, and step three then keeps step two's
    // header.
    m_DidWatchAd = rewarded;
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (rewarded && !m_WasBonusAwarded && app && app->UserDataIsInitialized()) {
        m_WasBonusAwarded = true;
        app->UserData()->GiveVuzezEdir(m_VuzezEdirAdReward, VuzezEdirEarnType::DAILY_REWARD);
    }
    LeaveStepTwo();
}

void DailyRewardCard::LeaveStepTwo() {
    // The done button is still listening at this point; a tap during the fade-out would otherwise
    // call Finish while step three is on its way. The watch button was already released when it
    // was pressed.
    if (m_StepTwoDoneBtn) m_StepTwoDoneBtn->onClick.remove(this, &DailyRewardCard::HandleStepTwoDonePressed);
    KillPulse();
    HideStep(m_StepTwoCanvasGroup, &DailyRewardCard::ShowStepThree);
}

// Entered either directly from AfterStepOne, when no ad can be offered, or after step two has
// faded out.
void DailyRewardCard::ShowStepThree() {
    ShowStep(m_StepThreeCanvasGroup);
    SetText(m_HeaderText,
            Copy(m_DidWatchAd ? "CP_DAILY_REWARD_HEADER_STEP_THREE" : "CP_DAILY_REWARD_HEADER_STEP_TWO"));
    SetText(m_StepThreeBtnText, Copy("CP_DAILY_REWARD_BUTTON_STEP_THREE"));
    SetText(m_StepThreeTomorrowText, Copy("CP_DAILY_REWARD_TOMORROW_STEP_THREE"));
    if (m_StepThreeRewardCardItem) {
        m_StepThreeRewardCardItem->SetQuantity(TomorrowsReward());
        StartPulse(&m_StepThreeRewardCardItem->sceneObject());
    }
    m_PanelFade = RewardCardMotion::Fade(this, m_StepThreeCanvasGroup.get(), 1.0f);
    if (m_StepThreeDoneBtn)
        m_StepThreeDoneBtn->onClick.add(this, &DailyRewardCard::HandleStepThreeDonePressed);
}

void DailyRewardCard::HandleStepThreeDonePressed() {
    if (m_StepThreeDoneBtn)
        m_StepThreeDoneBtn->onClick.remove(this, &DailyRewardCard::HandleStepThreeDonePressed);
    Finish();
}

void DailyRewardCard::Finish() {
    if (m_IsDone) return;
    // Set before the event is raised, so a listener that leads back here finds the card already
    // done.
    m_IsDone = true;
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->NotificationManager) {
        app->NotificationManager->ScheduleDailyRewardReminderNotification();
        app->NotificationManager->ScheduleStreakExpiringNotification();
    }
    // Raised last: a listener may dispose of the card, and nothing after this line uses its
    // members.
    OnDone.raise();
}

// The flag makes repeated calls harmless, which matters because both an ad report and disposal
// come through here.
void DailyRewardCard::StopListeningToAd() {
    if (!m_IsListeningToAd) return;
    m_IsListeningToAd = false;
    if (m_AdsManager) m_AdsManager->OnAdShowComplete.remove(this, &DailyRewardCard::HandleAdShowComplete);
}

// Does not track which step is open; it asks each button that exists to drop its handler.
void DailyRewardCard::RemoveButtonListeners() {
    if (m_StepOneCollectBtn)
        m_StepOneCollectBtn->onClick.remove(this, &DailyRewardCard::HandleCollectPressed);
    if (m_StepTwoWatchAdBtn)
        m_StepTwoWatchAdBtn->onClick.remove(this, &DailyRewardCard::HandleWatchAdPressed);
    if (m_StepTwoDoneBtn) m_StepTwoDoneBtn->onClick.remove(this, &DailyRewardCard::HandleStepTwoDonePressed);
    if (m_StepThreeDoneBtn)
        m_StepThreeDoneBtn->onClick.remove(this, &DailyRewardCard::HandleStepThreeDonePressed);
}

void DailyRewardCard::DisposeSelf() {
    // Cleared first, so nothing during the teardown can reach the owner's listeners.
    OnDone.clear();
    RemoveButtonListeners();
    m_PanelFade.kill();
    if (m_UpdateHandle) {
        m_UpdateHandle->Dispose();
        m_UpdateHandle = nullptr;
    }
    // Has to run before m_AdsManager is released, since the listener is removed through that
    // pointer.
    StopListeningToAd();
    m_AdsManager = nullptr;
    if (m_GlowParticles) {
        m_GlowParticles->stop();
        m_GlowParticles->clear();
    }
    KillPulse();
    m_DailyRewards = nullptr;
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
