#pragma once
// Rewarded video ads through the ads SDK: one rewarded ad kept loaded (reloaded after every show
// and 2 s after a failed load), every show gated by its ad context (enabled, time since start,
// cooldown since the context's last show), audio muted while an ad is on screen, and the
// rewards of the ad's store item granted and saved at once.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/base/date_time.hpp"
#include "platform/core/event.hpp"
#include "player/ads/abstract_internet_feature_manager.hpp"

namespace platform::services {
class RewardedAd;
struct AdError;
struct AdReward;
}  // namespace platform::services

namespace velmo {
class UpdateHandle;
}

namespace kvo::zeph {

class AdVO;

class AdsManager : public AbstractInternetFeatureManager {
public:
    // The SDK has been initialised in this process.
    static bool s_HasBeenInitialized;
    // Seconds before a failed load is retried.
    static constexpr float REQUEST_WAIT_TIME = 2.0f;
    static constexpr const char* UPDATE_HANDLE_ID = "Ads";

    // The application key and the ad unit id from the online settings; empty ones leave ads
    // unavailable.
    AdsManager();
    AdsManager(std::string appKey, std::string rewardedAdUnitID);
    ~AdsManager() override;

    platform::Event<> OnRewardedVideoAvailable;
    platform::Event<> OnRewardedVideoUnavailable;
    // true when the ad paid out, false when it closed or failed to display.
    platform::Event<bool> OnAdShowComplete;

    std::string LogColor() const override { return "#ffae19"; }
    std::string LogPrefix() const override { return "AD"; }

    // The context gate passes and an ad is loaded.
    bool IsRewardedVideoAvailable(const AdVO& adVO) const;
    // True when an ad can be shown now; otherwise shows the "no ad" dialog, whose OK button calls
    // onNoAdOKPressed, and returns false.
    bool CheckRewardedAdAvailability(const AdVO& adVO, std::function<void()> onNoAdOKPressed);
    // Shows the loaded ad when it is available for adVO; otherwise does nothing.
    void ShowRewardedVideo(std::shared_ptr<AdVO> adVO);
    // The context gate.
    bool IsAdEnabled(const AdVO& adVO) const;
    void LoadRewardedVideo();
    void UpdateLastTimeShown(const AdVO& adVO);
    void LaunchDebugTool();

    bool IsRewardedAdReadyToPlay() const { return m_IsRewardedAdReadyToPlay; }
    bool IsRewardedAdReadyToClose() const { return m_IsRewardedAdReadyToClose; }
    const std::shared_ptr<velmo::UpdateHandle>& UpdateHandle() const { return m_UpdateHandle; }

protected:
    void DisposeSelf() override;
    void InternalInit() override;

private:
    void HandleSdkInitialized();
    void HandleSdkInitFailed(const std::string& error);
    void HandleAdLoaded();
    void HandleAdLoadFailed(const platform::services::AdError& error);
    void HandleAdDisplayed();
    void HandleAdDisplayFailed(const platform::services::AdError& error);
    void HandleAdRewarded(const platform::services::AdReward& reward);
    void HandleAdClosed();
    void SetAudioMuted(bool muted);
    void RemoveAdListeners();
    // Whole seconds since the first login, never below 0.
    int64_t SecondsSinceStart() const;

    std::shared_ptr<velmo::UpdateHandle> m_UpdateHandle;
    std::shared_ptr<AdVO> m_AdVO;
    bool m_IsRewardedAdReadyToClose = false;
    bool m_IsRewardedAdReadyToPlay = false;
    float m_TimeStamp = 0.0f;
    std::map<std::string, platform::base::DateTime> m_LastPlayed;
    std::shared_ptr<platform::services::RewardedAd> m_rewardedAd;
    std::string m_AppKey;
    std::string m_RewardedAdUnitID;
    bool m_MutedAudio = false;
};

}  // namespace kvo::zeph
