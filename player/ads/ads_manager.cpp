#include "player/ads/ads_manager.hpp"

#include <cmath>
#include <utility>

#include "app/app_data.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "framework/audio/audio_manager.hpp"
#include "framework/core/action_extensions.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/base/format.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/reset.hpp"
#include "platform/core/time.hpp"
#include "platform/services/services_system.hpp"
#include "player/data/gdpr_consent_state.hpp"
#include "player/data/user_data.hpp"
#include "player/data/vuzez_edir_earn_type.hpp"
#include "player/online_settings.hpp"
#include "player/persistence/data_manager.hpp"
#include "player/persistence/save_manager.hpp"
#include "player/player_host.hpp"
#include "ui/store/ad_store_item_vo.hpp"
#include "ui/store/ad_vo.hpp"

namespace kvo::zeph {

bool AdsManager::s_HasBeenInitialized = false;

PLATFORM_RESET_HOOK(zeph_ads_manager) {
    AdsManager::s_HasBeenInitialized = false;
}

namespace {

constexpr int32_t ENERGY_PER_AD = 2;

std::string FormatNumber(double value) {
    return platform::base::format("{0}", value);
}

void ForceSaveAndSync(PlayerHost& app) {
    if (app.m_SaveManager) app.m_SaveManager->ForceImmediateUserLocalSaveAndServerSync(nullptr);
}

}  // namespace

AdsManager::AdsManager()
    : AdsManager(OnlineSettings::Current().AdsAppKey, OnlineSettings::Current().AdsUnitId) {}

AdsManager::AdsManager(std::string appKey, std::string rewardedAdUnitID)
    : m_AppKey(std::move(appKey)), m_RewardedAdUnitID(std::move(rewardedAdUnitID)) {}

AdsManager::~AdsManager() {
    RemoveAdListeners();
}

void AdsManager::InternalInit() {
    if (m_AppKey.empty() || m_RewardedAdUnitID.empty()) {
        // Without an application key and an ad unit the manager never becomes available.
        Log("Ads are not configured");
        return;
    }
    const bool wasInitialized = s_HasBeenInitialized;
    if (!wasInitialized) {
        PlayerHost* app = PlayerHost::Current();
        const bool hasConsent = app && app->UserDataIsInitialized() &&
                                app->UserData()->GDPRConsentStatus() == GDPRConsentState::AGREED;
        (void)hasConsent;  // no SDK call here carries it
        m_TimeStamp = float(platform::Time::realTime());
        std::weak_ptr<platform::LifeToken> token = lifeToken();
        platform::services::ads().init(m_AppKey).then([this, token](const platform::Result<void>& result) {
            if (!platform::isLive(token) || IsDisposed()) return;
            if (result.ok())
                HandleSdkInitialized();
            else
                HandleSdkInitFailed(result.error().message);
        });
    }
    m_UpdateHandle = velmo::UpdateHandle::Create(UPDATE_HANDLE_ID);
    if (wasInitialized) HandleSdkInitialized();
}

void AdsManager::HandleSdkInitialized() {
    Log("[Ads] - Elapsed Time " + FormatNumber(float(platform::Time::realTime()) - m_TimeStamp));
    s_HasBeenInitialized = true;
    CompleteInit();
    RemoveAdListeners();
    m_rewardedAd = platform::services::ads().createRewardedAd(m_RewardedAdUnitID);
    m_rewardedAd->loaded.add(this, &AdsManager::HandleAdLoaded);
    m_rewardedAd->loadFailed.add(this, &AdsManager::HandleAdLoadFailed);
    m_rewardedAd->displayed.add(this, &AdsManager::HandleAdDisplayed);
    m_rewardedAd->displayFailed.add(this, &AdsManager::HandleAdDisplayFailed);
    m_rewardedAd->rewarded.add(this, &AdsManager::HandleAdRewarded);
    m_rewardedAd->closed.add(this, &AdsManager::HandleAdClosed);
    LoadRewardedVideo();
}

void AdsManager::HandleSdkInitFailed(const std::string& error) {
    // The manager stays initialising: no ads in this process.
    Log(platform::base::format("Failed to initialize Ads - {0}", error));
}

void AdsManager::LoadRewardedVideo() {
    if (!IsAvailable() || !m_rewardedAd) return;
    m_IsRewardedAdReadyToPlay = false;
    m_rewardedAd->load();
}

void AdsManager::HandleAdLoaded() {
    m_IsRewardedAdReadyToPlay = true;
    velmo::ActionExtensions::Dispatch(OnRewardedVideoAvailable);
}

void AdsManager::HandleAdLoadFailed(const platform::services::AdError& error) {
    Log("Rewarded ad failed to load - " + std::to_string(error.code) + " " + error.message);
    if (!m_UpdateHandle) m_UpdateHandle = velmo::UpdateHandle::Create(UPDATE_HANDLE_ID);
    // Unscaled: a paused game keeps retrying.
    m_UpdateHandle->CallLaterSeconds(
        REQUEST_WAIT_TIME, [this] { LoadRewardedVideo(); }, true);
    m_IsRewardedAdReadyToPlay = false;
    velmo::ActionExtensions::Dispatch(OnRewardedVideoUnavailable);
}

int64_t AdsManager::SecondsSinceStart() const {
    PlayerHost* app = PlayerHost::Current();
    if (!app || !app->DataManager) return 0;
    // The first login may be unset (earliest date) or set to the latest date by the cloud
    // sign-in; a time in the future counts as 0 seconds.
    const double seconds =
        std::floor((platform::clock().utcNow() - app->DataManager->FirstLogin()).totalSeconds());
    return seconds > 0.0 ? int64_t(seconds) : 0;
}

bool AdsManager::IsAdEnabled(const AdVO& adVO) const {
    if (!IsAvailable()) return false;
    PlayerHost* app = PlayerHost::Current();
    auto ads = app->AppData()->Ads;
    if (!ads) return false;

    const std::string& context = adVO.Context;
    std::shared_ptr<AdContextVO> adContext;
    if (auto* found = ads->InterstitialAds.find(context); found && *found)
        adContext = *found;
    else if (auto* rewarded = ads->RewardedAds.find(context); rewarded && *rewarded)
        adContext = *rewarded;
    if (!adContext) {
        Log("Cannot show ad: unknown context " + context);
        return false;
    }
    if (!adContext->Enabled) {
        Log("Cannot show ad: context " + context + " is disabled");
        return false;
    }
    const int64_t seconds = SecondsSinceStart();
    if (seconds < adContext->MinSecondsSinceStart) {
        Log("Cannot show ad: context " + context + " requires " +
            std::to_string(adContext->MinSecondsSinceStart) +
            " seconds since start and the user has only played for " + std::to_string(seconds) +
            " seconds since start");
        return false;
    }
    auto last = m_LastPlayed.find(context);
    const platform::base::DateTime lastShown =
        last != m_LastPlayed.end() ? last->second : platform::base::DateTime::minValue();
    const double sinceLast = (platform::clock().localNow() - lastShown).totalSeconds();
    Log("Time since last ad at context " + context + " is " + FormatNumber(sinceLast) + " seconds");
    if (sinceLast < double(adContext->CooldownSeconds)) {
        Log("Cannot show ad: cooldown time of " + FormatNumber(adContext->CooldownSeconds) +
            " seconds has not elapsed");
        return false;
    }
    return true;
}

bool AdsManager::IsRewardedVideoAvailable(const AdVO& adVO) const {
    return IsAdEnabled(adVO) && m_IsRewardedAdReadyToPlay;
}

bool AdsManager::CheckRewardedAdAvailability(const AdVO& adVO, std::function<void()> onNoAdOKPressed) {
    PlayerHost* app = PlayerHost::Current();
    if (IsRewardedVideoAvailable(adVO) && app && app->IsConnectedToNetwork) return true;
    if (app) {
        auto vo = ErrorGenericDataVO::Create()
                      ->AddHeaderKey("CP_MODAL_ERROR_AD_HEADER")
                      ->AddMessageBodyKey("CP_MODAL_ERROR_AD_AVAILABLE_BODY")
                      ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_OK", [callback = std::move(onNoAdOKPressed)] {
                          if (callback) callback();
                      });
        app->ShowGenericError(vo);
    }
    return false;
}

void AdsManager::ShowRewardedVideo(std::shared_ptr<AdVO> adVO) {
    if (!adVO || !IsRewardedVideoAvailable(*adVO)) {
        Log("Rewarded Ad is not available for context " + (adVO ? adVO->Context : std::string()));
        return;
    }
    m_AdVO = std::move(adVO);
    Log("Showing Rewarded Video with placement " + m_AdVO->Placement + " and context " + m_AdVO->Context);
    UpdateLastTimeShown(*m_AdVO);
    m_IsRewardedAdReadyToClose = false;
    // The loaded ad is used up by this show: no second show until the next load.
    m_IsRewardedAdReadyToPlay = false;
    m_rewardedAd->show();
}

void AdsManager::UpdateLastTimeShown(const AdVO& adVO) {
    m_LastPlayed[adVO.Context] = platform::clock().localNow();
}

void AdsManager::LaunchDebugTool() {
    (void)IsAvailable();
}

void AdsManager::SetAudioMuted(bool muted) {
    if (!muted && !m_MutedAudio) return;
    velmo::audio::AudioManager* audio = velmo::audio::AudioManager::Instance();
    if (!audio) return;
    audio->AudioTransform().SetLocalIsMuted(muted);
    m_MutedAudio = muted;
}

void AdsManager::HandleAdDisplayed() {
    SetAudioMuted(true);
}

void AdsManager::HandleAdDisplayFailed(const platform::services::AdError& error) {
    Log("Rewarded ad failed to display - " + std::to_string(error.code) + " " + error.message);
    SetAudioMuted(false);
    if (PlayerHost* app = PlayerHost::Current()) {
        auto vo = ErrorGenericDataVO::Create()
                      ->AddHeaderKey("CP_MODAL_ERROR_AD_HEADER")
                      ->AddMessageBodyKey("CP_MODAL_ERROR_AD_PLAYBACK_BODY")
                      ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_OK", [] {});
        app->ShowGenericError(vo);
    }
    // The ad that failed is used up.
    LoadRewardedVideo();
    velmo::ActionExtensions::Dispatch(OnAdShowComplete, false);
}

void AdsManager::HandleAdRewarded(const platform::services::AdReward& reward) {
    Log("Rewarded ad paid out " + std::to_string(reward.amount) + " " + reward.name);
    SetAudioMuted(false);
    auto item = std::dynamic_pointer_cast<AdStoreItemVO>(m_AdVO);
    if (!item) return;
    if (PlayerHost* app = PlayerHost::Current()) {
        if (item->VuzezEdirReward > 0) {
            app->UserData()->GiveVuzezEdir(item->VuzezEdirReward, VuzezEdirEarnType::ADS);
            ForceSaveAndSync(*app);
        }
        if (item->RewardsEnergy) {
            auto userData = app->UserData();
            userData->SetEnergyAmount(userData->EnergyAmount() + ENERGY_PER_AD);
            ForceSaveAndSync(*app);
        }
    }
    LoadRewardedVideo();
    velmo::ActionExtensions::Dispatch(OnAdShowComplete, true);
}

void AdsManager::HandleAdClosed() {
    SetAudioMuted(false);
    m_IsRewardedAdReadyToClose = true;
    LoadRewardedVideo();
    velmo::ActionExtensions::Dispatch(OnAdShowComplete, false);
}

void AdsManager::RemoveAdListeners() {
    if (!m_rewardedAd) return;
    m_rewardedAd->loaded.remove(this, &AdsManager::HandleAdLoaded);
    m_rewardedAd->loadFailed.remove(this, &AdsManager::HandleAdLoadFailed);
    m_rewardedAd->displayed.remove(this, &AdsManager::HandleAdDisplayed);
    m_rewardedAd->displayFailed.remove(this, &AdsManager::HandleAdDisplayFailed);
    m_rewardedAd->rewarded.remove(this, &AdsManager::HandleAdRewarded);
    m_rewardedAd->closed.remove(this, &AdsManager::HandleAdClosed);
}

void AdsManager::DisposeSelf() {
    OnRewardedVideoAvailable.clear();
    OnRewardedVideoUnavailable.clear();
    OnAdShowComplete.clear();
    if (m_UpdateHandle) m_UpdateHandle->Dispose();
    m_UpdateHandle.reset();
    // The SDK's initialisation answer is ignored from now on (see InternalInit).
    RemoveAdListeners();
    m_rewardedAd.reset();
    SetAudioMuted(false);
    AbstractInternetFeatureManager::DisposeSelf();
}

}  // namespace kvo::zeph
