#pragma once
// The second chance after a loss: a countdown bar runs once the card has faded in, and the player
// may watch a rewarded ad (online, with one ready), pay Ink or skip. A paid or rewarded revive
// raises OnRevive; skipping or running out of time raises OnTimeOut. Either is raised once at
// most; later presses and ad reports do nothing. Each offer of a run costs twice the previous.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "ui/run/abstract_game_over_card.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class AdsManager;
class AdStoreItemVO;

class InkBlobReviveCard : public AbstractGameOverCard {
public:
    static constexpr const char* TEMPLATE_ID = "ReviveInkBlobCard_VProc.template";
    static constexpr const char* AD_ITEM_ID = "second_chance_single";
    static constexpr const char* AD_PLACEMENT = "rewarded_video";

    // Set in the card's template.
    platform::Ref<platform::ui::Text> m_CurrentInkAmountText;
    platform::Ref<platform::ui::Text> m_BodyText;
    platform::Ref<platform::ui::RectTransform> m_TimerBarFill;
    platform::Ref<SFXButton> m_WatchAdButton;
    platform::Ref<platform::ui::Text> m_WatchAdText;
    platform::Ref<SFXButton> m_UseInkButton;
    platform::Ref<platform::ui::Text> m_UseInkText;
    platform::Ref<platform::ui::Text> m_UseInkAmountText;
    platform::Ref<SFXButton> m_SkipButton;
    platform::Ref<platform::ui::Text> m_SkipText;

    platform::Event<> OnRevive;
    platform::Event<> OnTimeOut;

    // Prices the offer and doubles the run's multiplier for the next one.
    void Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData) override;

    int64_t InkCostForRevive() const { return m_InkCostForRevive; }
    float TimeLeft() const { return m_TimeLeft; }
    bool HasResolved() const { return m_HasResolved; }
    bool IsCountingDown() const { return m_TimerSequence.isPlaying(); }

protected:
    void DisposeSelf() override;
    platform::tween::Sequence BuildPopulateSequence() override;

private:
    void AttachButtonHandlers();
    void DetachButtonHandlers();
    void StartTimer();
    void PauseTimer();
    void ResumeTimer();
    void HandleWatchAdPressed();
    void ServeAd();
    void HandleNoAdAvailable();
    void HandleAdShowComplete(bool rewarded);
    void StopListeningToAds();
    void HandleUseInkPressed();
    void HandleReviveViaInkConfirmed();
    void HandleReviveDeclined();
    void HandleSkipPressed();
    void Revive();
    void TimeOut();
    std::shared_ptr<AdStoreItemVO> AdItem() const;
    // The handler, called only while the card lives.
    std::function<void()> Guarded(void (InkBlobReviveCard::*handler)());

    int64_t m_InkCostForRevive = 0;
    float m_TimeLeft = 0.0f;
    platform::tween::Sequence m_TimerSequence;
    bool m_HasResolved = false;
    bool m_IsTimerPaused = false;
    std::shared_ptr<AdsManager> m_ListenedAdsManager;
};

}  // namespace kvo::zeph
