/*
 * Runs the revive offer as a small state machine around a countdown. A press on the ad or Ink
 * button detaches both handlers and pauses the timer; the answer then either resolves the card or
 * attaches the handlers and resumes the timer. Revive and TimeOut are the two ways to resolve, and
 * m_HasResolved makes the first of them final. Callbacks handed to dialogs and the ads manager go
 * through Guarded, since they may arrive after the card is disposed.
 */
#include "ui/run/ink_blob_revive_card.hpp"

#include <limits>
#include <string>

#include "app/app_data.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/tweens.hpp"
#include "player/ads/ads_manager.hpp"
#include "player/data/ink_spend_type.hpp"
#include "player/data/user_data.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/sessions/game_session.hpp"
#include "ui/run/detail/game_over_card_util.hpp"
#include "ui/run/game_over_data.hpp"
#include "ui/store/ad_store_item_vo.hpp"
#include "ui/store/store_data.hpp"

namespace kvo::zeph {

namespace {

void SetCopy(const platform::Ref<platform::ui::Text>& text, const std::string& key) {
    if (text) text->setText(detail::GameOverCopy(key));
}

// The builtin returns true on overflow, and the signs then choose the limit. For example, 2^62
// times 2 is 2^63, one more than the largest int64_t, so the result is that largest value.
int64_t SaturatingProduct(int64_t a, int64_t b) {
    int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

void SetNumber(const platform::Ref<platform::ui::Text>& text, int64_t value) {
    if (text) text->setText(std::to_string(value));
}

}  // namespace

void InkBlobReviveCard::Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData) {
    AbstractGameOverCard::Init(std::move(gameOverData));
    SetCopy(m_BodyText, "CP_REVIVE_BODY");
    SetCopy(m_WatchAdText, "CP_REVIVE_WATCH_AD");
    SetCopy(m_UseInkText, "CP_REVIVE_USE_INK");
    SetCopy(m_SkipText, "CP_REVIVE_SKIP");
    std::shared_ptr<UserData> user = detail::GameOverUserData();
    SetNumber(m_CurrentInkAmountText, user ? user->Ink() : 0);

    GameSession* session = m_GameOverData ? m_GameOverData->GameSession.get() : nullptr;
    const InitialSetupDefinition* setup =
        session && session->Definition ? session->Definition->InitialSetup.get() : nullptr;
    // Without a setup definition the countdown has zero length.
    m_TimeLeft = setup ? setup->ReviveTimeLimit : 0.0f;
    if (session) {
        // Both products stop at the largest 64-bit value instead of overflowing after ~60 revives.
        const int64_t multiplier = session->ReviveMultiplier();
        // The price uses the multiplier as it stands, and only then is the doubled one stored in
        // the session for the next card. With an initial cost of 5 and a multiplier of 1,
        // successive offers cost 5, 10 and 20.
        m_InkCostForRevive = SaturatingProduct(setup ? setup->InitialInkReviveCost : 0, multiplier);
        session->SetReviveMultiplier(SaturatingProduct(multiplier, 2));
    }
    SetNumber(m_UseInkAmountText, m_InkCostForRevive);

    bool canWatchAd = false;
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->IsConnectedToNetwork && app->AdsManager) {
        std::shared_ptr<AdStoreItemVO> item = AdItem();
        canWatchAd = item && app->AdsManager->IsRewardedVideoAvailable(*item);
    }
    // This has to come before AttachButtonHandlers, which skips the ad button when it is inactive.
    if (m_WatchAdButton) m_WatchAdButton->object().setActive(canWatchAd);
    AttachButtonHandlers();
    if (m_SkipButton) {
        // Removing first keeps a repeated Init from adding the handler twice. Skip is bound apart
        // from the other two buttons because DetachButtonHandlers leaves it alone, so it still
        // responds while an ad or dialog is pending.
        m_SkipButton->onClick.remove(this, &InkBlobReviveCard::HandleSkipPressed);
        m_SkipButton->onClick.add(this, &InkBlobReviveCard::HandleSkipPressed);
    }
}

// The lambda holds a Ref instead of a bare this and tests both for null and for disposal before it
// calls the handler.
std::function<void()> InkBlobReviveCard::Guarded(void (InkBlobReviveCard::*handler)()) {
    platform::Ref<InkBlobReviveCard> self = this;
    return [self, handler] {
        if (InkBlobReviveCard* card = self.get(); card && !card->IsDisposed()) (card->*handler)();
    };
}

std::shared_ptr<AdStoreItemVO> InkBlobReviveCard::AdItem() const {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    return appData && appData->Store ? appData->Store->GetAdStoreItemByID(AD_ITEM_ID) : nullptr;
}

void InkBlobReviveCard::AttachButtonHandlers() {
    // Detaching first makes the call repeatable: however often it runs, one press calls each
    // handler once.
    DetachButtonHandlers();
    if (m_WatchAdButton && m_WatchAdButton->object().activeSelf())
        m_WatchAdButton->onClick.add(this, &InkBlobReviveCard::HandleWatchAdPressed);
    if (m_UseInkButton) m_UseInkButton->onClick.add(this, &InkBlobReviveCard::HandleUseInkPressed);
}

void InkBlobReviveCard::DetachButtonHandlers() {
    // Only this card's handlers: the button's own click sound stays.
    if (m_WatchAdButton) m_WatchAdButton->onClick.remove(this, &InkBlobReviveCard::HandleWatchAdPressed);
    if (m_UseInkButton) m_UseInkButton->onClick.remove(this, &InkBlobReviveCard::HandleUseInkPressed);
}

platform::tween::Sequence InkBlobReviveCard::BuildPopulateSequence() {
    platform::tween::Sequence sequence = NewSequence();
    // The countdown starts from a callback inside the populate sequence, so building the sequence
    // uses up no time.
    sequence.appendCallback([this] { StartTimer(); });
    return sequence;
}

void InkBlobReviveCard::StartTimer() {
    m_TimerSequence.kill();
    m_TimerSequence = NewSequence();
    // The duration is copied because the tween below overwrites m_TimeLeft as it runs.
    const float time = m_TimeLeft;
    m_TimerSequence.append(platform::tween::to([this] { return m_TimeLeft; },
                                               [this](float value) { m_TimeLeft = value; }, 0.0f, time)
                               .ease(platform::tween::Ease::Linear));
    // The bar shrinks to zero width over the same time and with the same linear ease, so it
    // matches the number. With a limit of 10 and a width of 300, after 4 seconds 6 are left and
    // the bar is 180 wide.
    if (platform::ui::RectTransform* fill = m_TimerBarFill.get())
        m_TimerSequence.join(
            platform::ui::tweenSizeDelta(fill, platform::Vec2(0.0f, fill->sizeDelta().y), time)
                .ease(platform::tween::Ease::Linear));
    m_TimerSequence.appendCallback([this] { TimeOut(); });
    // A dialog opened during the fade-in holds the countdown until it is answered.
    if (m_IsTimerPaused) m_TimerSequence.pause();
}

void InkBlobReviveCard::PauseTimer() {
    // The flag is set even when no timer is running yet, so that StartTimer can see the pause
    // later.
    m_IsTimerPaused = true;
    if (m_TimerSequence.isActive()) m_TimerSequence.pause();
}

void InkBlobReviveCard::ResumeTimer() {
    m_IsTimerPaused = false;
    if (m_TimerSequence.isActive()) m_TimerSequence.play();
}

void InkBlobReviveCard::HandleWatchAdPressed() {
    if (m_HasResolved) return;
    DetachButtonHandlers();
    PauseTimer();
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) {
        HandleNoAdAvailable();
        return;
    }
    // The first callback continues with the ad, the second returns the player to the card without
    // it.
    app->ShowFeatureIfNetworkIsConnected("CP_MODAL_OFFLINE_WATCH_AD_TITLE", "CP_MODAL_OFFLINE_WATCH_AD_BODY",
                                         Guarded(&InkBlobReviveCard::ServeAd),
                                         Guarded(&InkBlobReviveCard::HandleNoAdAvailable));
}

void InkBlobReviveCard::ServeAd() {
    if (m_HasResolved) return;
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AdsManager> ads = app ? app->AdsManager : nullptr;
    std::shared_ptr<AdStoreItemVO> item = AdItem();
    if (!ads || !item) {
        HandleNoAdAvailable();
        return;
    }
    // Placement and context are written before the item goes to the availability check and the
    // show call, which both receive it.
    item->Placement = AD_PLACEMENT;
    item->Context = AD_ITEM_ID;
    // On failure the guarded callback is what brings the buttons and the timer back, so this path
    // simply returns.
    if (!ads->CheckRewardedAdAvailability(*item, Guarded(&InkBlobReviveCard::HandleNoAdAvailable))) return;
    // Drops a listener left from an earlier attempt, so that one ad report is handled once.
    StopListeningToAds();
    // The manager is kept so that StopListeningToAds removes the handler from the same object it
    // was added to.
    m_ListenedAdsManager = ads;
    ads->OnAdShowComplete.add(this, &InkBlobReviveCard::HandleAdShowComplete);
    ads->ShowRewardedVideo(item);
}

void InkBlobReviveCard::HandleNoAdAvailable() {
    if (m_HasResolved) return;
    // Hiding the button first makes AttachButtonHandlers leave it out, so the player goes on with
    // Ink or skip.
    if (m_WatchAdButton) m_WatchAdButton->object().setActive(false);
    AttachButtonHandlers();
    ResumeTimer();
}

void InkBlobReviveCard::HandleAdShowComplete(bool rewarded) {
    // Only the first report counts.
    StopListeningToAds();
    if (m_HasResolved) return;
    if (rewarded) {
        Revive();
        return;
    }
    // An ad that ended without a reward leaves the offer open, with the remaining time where it
    // was paused.
    AttachButtonHandlers();
    ResumeTimer();
}

void InkBlobReviveCard::StopListeningToAds() {
    if (!m_ListenedAdsManager) return;
    m_ListenedAdsManager->OnAdShowComplete.remove(this, &InkBlobReviveCard::HandleAdShowComplete);
    m_ListenedAdsManager = nullptr;
}

void InkBlobReviveCard::HandleUseInkPressed() {
    if (m_HasResolved) return;
    DetachButtonHandlers();
    PauseTimer();
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<UserData> user = detail::GameOverUserData();
    if (!app || !user) {
        AttachButtonHandlers();
        ResumeTimer();
        return;
    }
    // Having exactly the price is enough: 20 Ink pays for a cost of 20, while 19 opens the error.
    if (user->Ink() < m_InkCostForRevive) {
        // The countdown runs on behind the dialog.
        app->ShowInsufficientInkError(m_InkCostForRevive);
        AttachButtonHandlers();
        ResumeTimer();
        return;
    }
    // Nothing is spent here; the Ink goes only when the player confirms. The timer stays paused
    // until one of the two answers comes back.
    app->ShowGenericError(
        ErrorGenericDataVO::Create()
            ->AddHeaderKey("CP_REVIVE_VIA_INK_HEADER")
            ->AddMessageBodyKey("CP_REVIVE_VIA_INK_MESSAGE")
            ->AddInk(m_InkCostForRevive)
            ->AddBlackButtonWithCopy("CP_MODAL_BUTTON_NO", Guarded(&InkBlobReviveCard::HandleReviveDeclined))
            ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_YES",
                                     Guarded(&InkBlobReviveCard::HandleReviveViaInkConfirmed)));
}

void InkBlobReviveCard::HandleReviveDeclined() {
    if (m_HasResolved) return;
    AttachButtonHandlers();
    ResumeTimer();
}

void InkBlobReviveCard::HandleReviveViaInkConfirmed() {
    if (m_HasResolved) return;
    std::shared_ptr<UserData> user = detail::GameOverUserData();
    // The revive depends on SpendInk reporting success; otherwise the card returns to its open
    // state.
    if (user && user->SpendInk(m_InkCostForRevive, InkSpendType::REVIVE, "REVIVE", true)) {
        Revive();
        return;
    }
    AttachButtonHandlers();
    ResumeTimer();
}

void InkBlobReviveCard::HandleSkipPressed() {
    // Skipping takes the same path as running out of time, so listeners of OnTimeOut can't tell
    // the two apart.
    TimeOut();
}

void InkBlobReviveCard::Revive() {
    if (m_HasResolved) return;
    // Set before the event is raised, so a listener that calls back into the card can't resolve it
    // a second time.
    m_HasResolved = true;
    DetachButtonHandlers();
    PauseTimer();
    OnRevive.raise();
}

void InkBlobReviveCard::TimeOut() {
    if (m_HasResolved) return;
    // The timer's last callback and the skip button both end here; the flag lets only the first of
    // them raise the event.
    m_HasResolved = true;
    DetachButtonHandlers();
    PauseTimer();
    OnTimeOut.raise();
}

// Handlers, timer and ad listener all refer to this card, so they are released before the base
// class disposes of it.
void InkBlobReviveCard::DisposeSelf() {
    DetachButtonHandlers();
    if (m_SkipButton) m_SkipButton->onClick.remove(this, &InkBlobReviveCard::HandleSkipPressed);
    m_TimerSequence.kill();
    m_TimerSequence = platform::tween::Sequence();
    StopListeningToAds();
    OnRevive.clear();
    OnTimeOut.clear();
    AbstractGameOverCard::DisposeSelf();
}

}  // namespace kvo::zeph
