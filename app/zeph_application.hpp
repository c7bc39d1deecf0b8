#pragma once
// The game's root component and service hub: the player record, the app data and settings,
// the managers of the persistence, cloud and online features, the dialogs they open and the
// restart. The player layer reaches it as its PlayerHost, the screens through Instance().
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/audio_group.hpp"
#include "app/cue_lookup.hpp"
#include "app/environment_type.hpp"
#include "app/reward_constants.hpp"
#include "framework/app/v_application.hpp"
#include "platform/base/date_time.hpp"
#include "platform/core/ref.hpp"
#include "player/player_host.hpp"
#include "run/constants/character_type.hpp"
#include "run/constants/episode_stage_type.hpp"
#include "run/constants/episode_type.hpp"
#include "run/definitions/definition_context.hpp"

namespace platform {
class Object;
namespace render {
class Camera;
class Sprite;
}  // namespace render
}  // namespace platform

namespace velmo {
class ContentGroup;
class ContentManager;
class EventArgs;
class LibraryHandleErrorEventArgs;
class LocaleManager;
class UpdateHandle;
namespace engine_audio {
class EngineAudioSourceAdapter;
class EngineAudioSourceAdapterPool;
}  // namespace engine_audio
}  // namespace velmo

namespace kvo::zeph {

class AdsManager;
class ApplicationContentContext;
class ChangelogController;
class ChangelogDataVO;
class GameSession;
class AndroidNotificationManager;
class IAPManager;
class AppData;
class DataManager;
class ErrorGenericController;
class ErrorGenericDataVO;
class LoaderGenericController;
class LocalSettings;
class MusicManager;
class SaveManager;
class ServerMessagesManager;
class ShowFatalErrorCommand;
class SpecialOffersManager;
class TapjoyOfferwallManager;
class TrackingManager;
class UserData;
class SeasonalEvent;
class AdStoreItemVO;
enum class StoreSection : int32_t;

class ZEPHApplication : public velmo::VApplication, public PlayerHost {
public:
    static constexpr const char* UPDATE_HANDLE_ID = "ZEPH Application";
    static constexpr const char* DEFAULT_DIALOG_GROUP = "Gui ERROR";
    static constexpr const char* QUIT_DIALOG_GROUP = "Gui ANDROID QUIT";
    static constexpr const char* RESET_SCENE = "SceneReset";
    static constexpr int TARGET_FRAME_RATE_HIGH = 60;
    static constexpr int TARGET_FRAME_RATE_LOW = 30;

    // The content groups in creation order: id, parent (true: the 3D root) and stacking order.
    struct ContentGroupEntry {
        const char* ID;
        bool IsGame3D;
        int Order;
    };
    static const std::vector<ContentGroupEntry>& ContentGroupTable();
    // Store topics of the notification hub and the groups they hide (SHOWING_*) or show (HIDING_*).
    struct StoreTopicEntry {
        const char* Topic;
        bool Hides;
        std::vector<std::string> Groups;
    };
    static const std::vector<StoreTopicEntry>& StoreTopicTable();

    ZEPHApplication();
    ~ZEPHApplication() override;

    // When false, Init shows no preloader view and the start-up flow does not run (for tests and
    // tools that drive single features). True in every fresh process.
    static bool ShowPreloaderOnStart;

    // The running application; set at the start of Init, cleared on disposal.
    static ZEPHApplication* Instance();
    std::string EnvironmentFilePathPrefix() const { return GetEnvironmentFilePathPrefix(Environment()); }

    // The installed player record. Before one is installed this logs an error, opens the fatal
    // dialog and returns a fresh stand-in record that is not kept: every change made to it is
    // logged at Error level and lost.
    std::shared_ptr<kvo::zeph::UserData> UserData() override;
    bool UserDataIsInitialized() const override { return m_UserData != nullptr; }
    // Installs the record, opens the save gate and migrates the record.
    void SetUserData(std::shared_ptr<kvo::zeph::UserData> userData) override;
    // Installs a fresh record (no migration, gate unchanged), deletes the player file of every
    // environment one after another, then calls back.
    void WipeLocalUserData(std::function<void()> onComplete) override;

    // The app data, built on first use by BuildAppData into a record of its own and kept only
    // once complete. A content error is logged and thrown (std::runtime_error) on every call.
    std::shared_ptr<kvo::zeph::AppData> AppData() override;
    // The builder AppData uses: the built-in content (tests put in a failing one).
    static void (*BuildAppData)(kvo::zeph::AppData& target);
    // Server app data is received and ignored; the built-in app data stays.
    void SetAppData(std::shared_ptr<kvo::zeph::AppData> appData) override;
    std::shared_ptr<kvo::zeph::LocalSettings> LocalSettings() const override { return m_LocalSettings; }
    void SetLocalSettings(std::shared_ptr<kvo::zeph::LocalSettings> localSettings) override;

    // The device's current UTC time (no server time is used).
    platform::base::DateTime ServerTimeUTC() const override;

    // Restarts through the reset scene (or directly when none is defined).
    void RestartApp() override;
    void RestartAppDueToAccountChange() override;
    void RestartAppDueToNoConnectionRetry();
    void RestartAppDueToGDPRChange();
    int RestartRequests() const { return m_RestartRequests; }

    // Shows the dialog forced into "Gui ERROR" or the given group: a dialog already there plays
    // out without running a button callback. A group that does not exist is logged.
    std::shared_ptr<ErrorGenericController> ShowGenericError(std::shared_ptr<ErrorGenericDataVO> vo) override;
    std::shared_ptr<ErrorGenericController> ShowGenericError(std::shared_ptr<ErrorGenericDataVO> vo,
                                                             const std::string& forcedLayer);
    // The newest dialog shown in the group and not yet disposed (a pressed dialog stays until it
    // has played out), or null.
    std::shared_ptr<ErrorGenericController> OpenDialog(const std::string& group = DEFAULT_DIALOG_GROUP) const;
    void ShowFatalError(bool shouldWipeUserData) override;

    // Top-level screens: the main menu, a run ("GAME VIEW") and the replay view.
    void GoToMainMenu();
    void GoToGame(EpisodeType episode, EpisodeStageType stage, CharacterType character);
    void ExitGameToMainMenu();
    void ExitGameToReplay(EpisodeType episode, EpisodeStageType stage, CharacterType character);

    // The changelog dialog, forced into "Gui ERROR" or the given group.
    std::shared_ptr<ChangelogController> ShowChangelog(std::shared_ptr<ChangelogDataVO> vo);
    std::shared_ptr<ChangelogController> ShowChangelog(std::shared_ptr<ChangelogDataVO> vo,
                                                       const std::string& forcedLayer);

    // Shared dialogs, grants and seasonal lookups.
    // The currency, ticket and rerun dialogs share one slot in "Gui VUZEZ EDIR ERROR": while one of
    // them is open, until one of its buttons has run, further requests of the family are dropped.
    static constexpr const char* CURRENCY_DIALOG_GROUP = "Gui VUZEZ EDIR ERROR";
    static constexpr const char* NO_CONNECTION_DIALOG_GROUP = "Gui NO CONNECTION ERROR";
    static constexpr int64_t ENERGY_REFILL_INK_COST = 30;
    static constexpr int32_t ENERGY_FULL = 6;
    static constexpr int32_t ENERGY_REGENERATION_MINUTES = 20;
    static constexpr int32_t ENERGY_AD_COOLDOWN_HOURS = 4;
    // The ticket information offers the ad only at this many tickets or fewer.
    static constexpr int32_t ENERGY_AD_MAX_TICKETS = 4;
    static constexpr const char* ENERGY_AD_STORE_ITEM_ID = "energy_watch_refill";
    // Online: back, and a store button that opens the store at its Vuzez Edir section. Offline: back.
    void ShowInsufficientVuzezEdirError(int64_t cost) override;
    void ShowInsufficientInkError(int64_t cost) override;
    // Online: back, and a refill for Ink. Offline: back.
    void ShowInsufficientEnergyError();
    // Spends the refill price in Ink for full tickets and shows the success dialog; without enough
    // Ink opens the store at its Vuzez Edir section instead.
    void RefillEnergyWithInk();
    // The ticket rules; online it may offer a rewarded ad (when due and loaded) and a refill.
    void ShowEnergyInfo();
    // The rerun rules, with a button that starts the rerun.
    void ShowPrestigeInfo();
    // Online: calls onShowFeatureSuccess at once. Offline: a dialog in "Gui NO CONNECTION ERROR"
    // whose retry restarts the app and, when onContinueOffline is set, a continue button calling it.
    void ShowFeatureIfNetworkIsConnected(const std::string& titleKey, const std::string& bodyKey,
                                         std::function<void()> onShowFeatureSuccess,
                                         std::function<void()> onContinueOffline = nullptr);
    void ShowUserSavePromptIfNeeded(std::function<void()> onAccountUpgradeComplete, bool isImportant);
    // The open dialog of the currency family, or null.
    std::shared_ptr<ErrorGenericController> NoVuzezEdirController();

    // Grants a reward to the installed record; negative Vuzez Edir and Ink amounts are refused.
    void GrantReward(RewardConstants::RewardType rewardType, const std::string& rewardId, int32_t amount,
                     const std::string& reason) override;

    // The sync-conflict prompt over the two records; the callbacks run on the player's choice.
    std::shared_ptr<PromptSyncConflictController> ShowSyncConflictPrompt(
        std::shared_ptr<kvo::zeph::UserData> localUserData,
        std::shared_ptr<kvo::zeph::UserData> serverUserData, std::function<void()> onLocalDataChosen,
        std::function<void()> onServerDataChosen) override;
    void CloseSyncConflictPrompt(const std::shared_ptr<PromptSyncConflictController>& prompt) override;
    // Forwarded to the special offers manager when there is one.
    void TryUnlockIAPDividendsSpecialOffer() override;
    void UnlockPrestigeBundleOffers() override;

    // The dated events of the scene; setting them drops the cached active list.
    const std::vector<std::shared_ptr<SeasonalEvent>>& SeasonalEvents() const { return m_SeasonalEvents; }
    void SetSeasonalEvents(std::vector<std::shared_ptr<SeasonalEvent>> seasonalEvents);
    // The events open now, in SeasonalEvents order; cached until the earliest moment one of them
    // opens or closes.
    std::vector<std::shared_ptr<SeasonalEvent>> GetActiveSeasonalEvents();
    std::vector<std::shared_ptr<SeasonalEvent>> ActiveSeasonalEvents() { return GetActiveSeasonalEvents(); }
    // When the cached active list expires.
    platform::base::DateTime NextSeasonalEventUpdate() const { return nextSeasonalEventUpdate; }
    // The template key under the key from the open event of highest priority (0 or more) holding
    // it, the earlier event on ties; empty when none does.
    std::string GetSeasonalTemplate(const std::string& key);
    // Every open event's template under the key, in list order, whatever its priority.
    std::vector<std::string> GetSeasonalTemplates(const std::string& key);
    // The same rule as GetSeasonalTemplate over the sprites; null when none.
    std::shared_ptr<platform::render::Sprite> GetSeasonalSprite(const std::string& key);
    // Whether any open event lists the offering id.
    bool IsSeasonalOfferingActive(const std::string& key);

private:
    bool IsNoVuzezEdirDialogOpen();
    void ShowNoVuzezEdirDialog(std::shared_ptr<ErrorGenericDataVO> vo);
    void AddInsufficientFundsButtons(ErrorGenericDataVO& vo);
    void HandleInsufficientVuzezEdirDismissed();
    void ShowEnergyRefillSuccess();
    void HandleWatchAddForEnergy();
    void OpenStoreModal(StoreSection section);
    std::shared_ptr<AdStoreItemVO> EnergyAdStoreItem();

    std::shared_ptr<ErrorGenericController> m_NoVuzezEdirController;
    std::vector<std::shared_ptr<SeasonalEvent>> m_SeasonalEvents;
    std::optional<std::vector<std::shared_ptr<SeasonalEvent>>> _actveSeasonalEvents;
    platform::base::DateTime nextSeasonalEventUpdate = platform::base::DateTime::maxValue();

public:
    // Creates the tracking manager with this build's client details and keeps it in m_TrackingManager.
    void InitTrackingManager();

    // Fire and forget: plays the cue under cueKey once in the group at the volume; the adapter
    // returns to the pool when playback stops. An unknown cue is logged and nothing plays.
    void PlayAudioCueOneShot(const std::string& cueKey, AudioGroup group, float volume) override;
    // Raised for every one-shot cue that starts playing.
    platform::Event<const std::string&, AudioGroup> OnAudioCuePlayed;
    // A permanent adapter with the cue in the group, owned by the caller until released; null
    // (logged) when the cue is unknown.
    velmo::engine_audio::EngineAudioSourceAdapter* AcquireAudioAdapter(const std::string& cueKey,
                                                                       AudioGroup group);
    // Returns a permanent adapter to the pool; null is ignored.
    void ReleaseAudioAdapter(velmo::engine_audio::EngineAudioSourceAdapter* adapter);

    // The application's loader, shown in "Gui LOADER" at start and kept for the whole run.
    const std::shared_ptr<LoaderGenericController>& GenericLoader() const { return m_GenericLoader; }

    // Deactivate or activate a group's scene object; an unknown id throws std::invalid_argument.
    void HideContentGroup(const std::string& key);
    void ShowContentGroup(const std::string& key);
    // Null when no group has the id.
    velmo::ContentGroup* GetContentGroup(const std::string& key) const;

    platform::render::Camera* GuiCamera2D() const { return m_GuiCamera2D.get(); }
    platform::render::Camera* GameCamera3D() const { return m_GameCamera3D.get(); }
    platform::render::Camera* BlackOverlayCamera() const { return m_BlackOverlayCamera.get(); }
    platform::Object* GuiContentRoot() const { return m_GuiContentRoot.get(); }
    platform::Object* Game3DContentRoot() const { return m_Game3DContentRoot.get(); }
    const std::shared_ptr<velmo::UpdateHandle>& UpdateHandle() const { return m_UpdateHandle; }

    // The managers beside the host's; the start-up creates and installs them.
    std::shared_ptr<velmo::ContentManager> m_ContentManager;
    std::shared_ptr<kvo::zeph::ServerMessagesManager> ServerMessagesManager;
    std::shared_ptr<kvo::zeph::AdsManager> AdsManager;
    std::shared_ptr<kvo::zeph::IAPManager> IAPManager;
    std::shared_ptr<kvo::zeph::TapjoyOfferwallManager> TapjoyOfferwallManager;
    std::shared_ptr<kvo::zeph::AndroidNotificationManager> NotificationManager;
    std::shared_ptr<kvo::zeph::SpecialOffersManager> SpecialOffersManager;
    std::shared_ptr<kvo::zeph::MusicManager> MusicManager;
    std::shared_ptr<velmo::engine_audio::EngineAudioSourceAdapterPool> m_AudioAdapterPool;
    CueLookup m_CueLookup;
    std::shared_ptr<LoaderGenericController> m_GenericLoader;

    // The content rules' view of this application (it holds the collectable loot table).
    DefinitionContext* ContentContext() const;
    std::string BuildNumber;
    bool HasPlayedLevelThisSession = false;

protected:
    void Init() override;
    void DisposeSelf() override;

private:
    void InitUpdateHandle();
    void InitTweenEngine();
    void InitEventSystem();
    void InitAudioManager();
    void InitMusicManager();
    void InitGenericLoader();
    void InitPreloaderView();
    // Builds the app data before the start-up runs; false, with the fatal dialog up, on a content error.
    bool InitAppData();
    void InitTaggedSceneObjects();
    void InitNotchDeviceSafeArea();
    void InitContentManager();
    void InitLocaleManager();
    void InitLibraryErrorMonitoring();
    void InitSubscriber();
    void DisposeSubscriber();
    void HandleOnAppQuitting(void* sender, const velmo::EventArgs& args);

public:
    // A quit-approval answer that nothing registers: unregisters itself, tracks the game end,
    // quits 0.25 s later and answers false (not yet).
    bool HandleTrackGameEndedEvent();

private:
    void HandleOnUpdate();
    void HandleLibraryError(void* sender, const velmo::LibraryHandleErrorEventArgs& args);
    void OnQuitYes();
    void OnQuitNo();
    void HandleShowingStore();
    void HandleHidingStore();
    void HandleShowingStoreDetail();
    void HandleHidingStoreDetail();
    void HandleShowingStoreCart();
    void HandleHidingStoreCart();
    void HandleShowingStoreDropdown();
    void HandleHidingStoreDropdown();
    void ApplyStoreTopic(const char* topic);
    void ShowDialog(const std::shared_ptr<ErrorGenericController>& controller, const std::string& group);
    void BeginGame(std::shared_ptr<GameSession> gameSession);
    void CleanUpGame();

    std::unique_ptr<ApplicationContentContext> m_ContentContext;
    std::shared_ptr<kvo::zeph::UserData> m_UserData;
    std::shared_ptr<kvo::zeph::AppData> m_AppData;
    // The content error of the first build; the build is not tried again.
    std::string m_AppDataError;
    std::shared_ptr<kvo::zeph::LocalSettings> m_LocalSettings;
    std::vector<std::pair<std::string, std::shared_ptr<ErrorGenericController>>> m_OpenDialogs;
    std::function<void()> m_OnWipeUserDataComplete;
    std::shared_ptr<velmo::UpdateHandle> m_UpdateHandle;
    platform::Ref<platform::Object> m_GuiContentRoot;
    platform::Ref<platform::Object> m_Game3DContentRoot;
    platform::Ref<platform::Object> m_EventSystem;
    platform::Ref<platform::render::Camera> m_GuiCamera2D;
    platform::Ref<platform::render::Camera> m_GameCamera3D;
    platform::Ref<platform::render::Camera> m_BlackOverlayCamera;
    std::map<std::string, platform::Ref<velmo::ContentGroup>> m_ContentGroups;
    std::shared_ptr<ErrorGenericController> m_EndGameController;
    std::shared_ptr<ShowFatalErrorCommand> m_ShowFatalErrorCommand;
    int m_RestartRequests = 0;
};

}  // namespace kvo::zeph
