/*
 * Declares a card that its owner fills with widgets, starts with Init and listens to through
 * OnDone. The public Refs are the wiring, and the private fields hold the amounts, the progress
 * flags and the running animations. Show methods open a step and register its buttons, and Handle
 * methods react to those buttons or to the ad. The amounts and the day are set in Init and read 0
 * before it.
 */
#pragma once
// The daily reward's card: step one pays the streak day's Vuzez Edir and records the collection;
// step two, only online with a rewarded ad, offers the ad bonus (the reward × the table's
// multiplier, less the reward); step three says farewell with tomorrow's amount. Finishing
// schedules the two reminders and raises OnDone. Each grant happens at most once.
#include <cstdint>
#include <memory>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace velmo {
class UpdateHandle;
}

namespace kvo::zeph {

class AdsManager;
class DailyRewardCardItem;
class DailyRewardsDefinition;

class DailyRewardCard : public velmo::VBehaviour {
public:
    static constexpr float PULSE_IN_SCALE = 0.95f;
    static constexpr float PULSE_OUT_SCALE = 1.05f;
    static constexpr float PULSE_DURATION = 0.5f;
    static constexpr float RAY_ROTATION_SPEED = -50.0f;
    // Has to match an item in the store's ad data; if the lookup finds none, the card goes from
    // step one to step three.
    static constexpr const char* AD_ID = "daily_reward_single";

    // One header serves all three steps, and each step rewrites it when it opens.
    platform::Ref<platform::ui::Text> m_HeaderText;
    platform::Ref<platform::ui::CanvasGroup> m_StepOneCanvasGroup;
    platform::Ref<platform::ui::Text> m_StepOneDayText;
    platform::Ref<platform::ui::Text> m_StepOneBtnText;
    platform::Ref<DailyRewardCardItem> m_StepOneRewardCardItem;
    platform::Ref<SFXButton> m_StepOneCollectBtn;
    platform::Ref<platform::ui::CanvasGroup> m_StepTwoCanvasGroup;
    platform::Ref<platform::ui::Text> m_StepTwoTomorrowText;
    platform::Ref<platform::ui::Text> m_StepTwoBtnText;
    platform::Ref<platform::ui::Text> m_StepTwoDoneBtnText;
    platform::Ref<platform::ui::Text> m_StepTwoWatchAdText;
    platform::Ref<platform::ui::Text> m_StepTwoWatchAdBonusVuzezEdirText;
    platform::Ref<DailyRewardCardItem> m_StepTwoRewardCardItem;
    // Step two pulses this ad offer, whereas steps one and three pulse their reward tile.
    platform::Ref<platform::ui::RectTransform> m_StepTwoWatchAdRT;
    platform::Ref<SFXButton> m_StepTwoWatchAdBtn;
    platform::Ref<SFXButton> m_StepTwoDoneBtn;
    platform::Ref<platform::ui::CanvasGroup> m_StepThreeCanvasGroup;
    platform::Ref<platform::ui::Text> m_StepThreeTomorrowText;
    platform::Ref<platform::ui::Text> m_StepThreeBtnText;
    platform::Ref<DailyRewardCardItem> m_StepThreeRewardCardItem;
    platform::Ref<SFXButton> m_StepThreeDoneBtn;
    platform::Ref<platform::Object> m_Rays;
    // Plays from Init until the first reward is collected.
    platform::Ref<platform::render::ParticleSystem> m_GlowParticles;

    // Raised once, when the player finishes.
    platform::Event<> OnDone;

    // Computes the amounts and shows step one.
    void Init();

    int32_t CurrentDay() const { return m_CurrentDay; }
    int64_t VuzezEdirReward() const { return m_VuzezEdirReward; }
    int64_t VuzezEdirAdReward() const { return m_VuzezEdirAdReward; }
    bool DidWatchAd() const { return m_DidWatchAd; }

protected:
    void DisposeSelf() override;

private:
    void Setup();
    int32_t EntryCount() const;
    int64_t TomorrowsReward() const;
    // Replaces any pulse already running; null only stops it.
    void StartPulse(platform::Object* target);
    void KillPulse();
    void ShowStep(const platform::Ref<platform::ui::CanvasGroup>& panel);
    // Fades the panel out, deactivates it and then calls next, unless the card was disposed of in
    // the meantime.
    void HideStep(const platform::Ref<platform::ui::CanvasGroup>& panel, void (DailyRewardCard::*next)());
    void StopGlow();

    void ShowStepOne();
    void HandleCollectPressed();
    void AfterStepOne();
    void ShowStepTwo();
    void HandleWatchAdPressed();
    void HandleStepTwoDonePressed();
    // The argument tells whether the video earned its reward; false still moves the card on to
    // step three.
    void HandleAdShowComplete(bool rewarded);
    void LeaveStepTwo();
    void ShowStepThree();
    void HandleStepThreeDonePressed();
    void Finish();
    void StopListeningToAd();
    void RemoveButtonListeners();

    // Counts from 1 once Init has run: a streak of 4 makes this day 5.
    int32_t m_CurrentDay = 0;
    int64_t m_VuzezEdirReward = 0;
    // The extra amount on top of m_VuzezEdirReward, not the total.
    int64_t m_VuzezEdirAdReward = 0;
    bool m_DidWatchAd = false;
    // Guards the base grant, as m_WasBonusAwarded does the ad grant; the two are separate because
    // a player can collect both.
    bool m_WasInitialAwarded = false;
    bool m_WasBonusAwarded = false;
    bool m_IsDone = false;
    // True while HandleAdShowComplete is registered with the ads manager.
    bool m_IsListeningToAd = false;
    platform::tween::Sequence m_PulseSequence;
    // Remembers whose transform the sequence animates, so KillPulse can pass it along when
    // stopping.
    platform::Ref<platform::Object> m_PulseTarget;
    // Holds one fade at a time, shared by the three panels.
    platform::tween::Tween m_PanelFade;
    std::shared_ptr<velmo::UpdateHandle> m_UpdateHandle;
    std::shared_ptr<DailyRewardsDefinition> m_DailyRewards;
    // Kept from Init so that the ad listener is removed from the same manager it was added to.
    std::shared_ptr<AdsManager> m_AdsManager;
};

}  // namespace kvo::zeph
