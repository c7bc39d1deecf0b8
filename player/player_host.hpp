#pragma once
// What the player record, its persistence and the online services reach of the running
// application: the installed record, app data and settings, the managers the start-up creates,
// the restart, and the dialogs and prompts they open. The application implements it and
// installs itself with SetCurrent; without one there is no application.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/audio_group.hpp"
#include "app/environment_type.hpp"
#include "app/reward_constants.hpp"
#include "platform/base/date_time.hpp"

namespace velmo {
class LocaleManager;
}  // namespace velmo

namespace kvo::zeph {

class AppData;
class DataManager;
class ErrorGenericController;
class ErrorGenericDataVO;
class LoaderGenericController;
class LocalSettings;
class PromptSyncConflictController;
class SaveManager;
class TrackingManager;
class UserData;

class PlayerHost {
public:
    virtual ~PlayerHost() = default;

    // The installed host, or null.
    static PlayerHost* Current();
    // Installs the host (null removes it). The caller keeps it alive while installed.
    static void SetCurrent(PlayerHost* host);

    static EnvironmentType Environment() { return EnvironmentType::PROD; }
    // "/DEV_", "/QA_" or "/PROD_"; any other value throws.
    static std::string GetEnvironmentFilePathPrefix(EnvironmentType environment);

    // The installed player record; see the application for the rules.
    virtual std::shared_ptr<kvo::zeph::UserData> UserData() = 0;
    virtual bool UserDataIsInitialized() const = 0;
    virtual void SetUserData(std::shared_ptr<kvo::zeph::UserData> userData) = 0;
    virtual void WipeLocalUserData(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<kvo::zeph::AppData> AppData() = 0;
    virtual void SetAppData(std::shared_ptr<kvo::zeph::AppData> appData) = 0;
    virtual std::shared_ptr<kvo::zeph::LocalSettings> LocalSettings() const = 0;
    virtual void SetLocalSettings(std::shared_ptr<kvo::zeph::LocalSettings> localSettings) = 0;
    // The time every rule reads as now.
    virtual platform::base::DateTime ServerTimeUTC() const = 0;

    virtual void RestartApp() = 0;
    // The fatal-error dialog, whose button restarts the game (after a logout when asked).
    virtual void ShowFatalError(bool shouldWipeUserData) = 0;
    virtual void RestartAppDueToAccountChange() = 0;

    virtual std::shared_ptr<ErrorGenericController> ShowGenericError(
        std::shared_ptr<ErrorGenericDataVO> vo) = 0;
    // The insufficient-funds dialog of the currency, with the amount as the cost.
    virtual void ShowInsufficientVuzezEdirError(int64_t cost) = 0;
    virtual void ShowInsufficientInkError(int64_t cost) = 0;
    // Opens the prompt that lets the player keep the device copy or the cloud copy of the record;
    // exactly one callback runs when the player chooses. CloseSyncConflictPrompt drops it unchosen.
    virtual std::shared_ptr<PromptSyncConflictController> ShowSyncConflictPrompt(
        std::shared_ptr<kvo::zeph::UserData> localUserData,
        std::shared_ptr<kvo::zeph::UserData> serverUserData, std::function<void()> onLocalDataChosen,
        std::function<void()> onServerDataChosen) = 0;
    virtual void CloseSyncConflictPrompt(const std::shared_ptr<PromptSyncConflictController>& prompt) = 0;

    virtual void GrantReward(RewardConstants::RewardType rewardType, const std::string& rewardId,
                             int32_t amount, const std::string& reason) = 0;
    // The special offers the record's changes unlock.
    virtual void TryUnlockIAPDividendsSpecialOffer() = 0;
    virtual void UnlockPrestigeBundleOffers() = 0;
    // Fire and forget: the cue once in the group at the volume (the run's effects play theirs here).
    virtual void PlayAudioCueOneShot(const std::string& cueKey, AudioGroup group, float volume) = 0;

    // The managers; the start-up creates and installs them.
    std::shared_ptr<velmo::LocaleManager> m_LocaleManager;
    std::shared_ptr<kvo::zeph::SaveManager> m_SaveManager;
    std::shared_ptr<kvo::zeph::TrackingManager> m_TrackingManager;
    std::shared_ptr<kvo::zeph::DataManager> DataManager;
    bool IsConnectedToNetwork = false;
};

}  // namespace kvo::zeph
