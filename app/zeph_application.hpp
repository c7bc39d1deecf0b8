#pragma once
// The game's root component and service hub: the player record, the app data and settings,
// the managers of the persistence, cloud and online features, the dialogs they open and the
// restart. The rest of the game reaches it through Instance().
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/audio_group.hpp"
#include "app/environment_type.hpp"
#include "app/reward_constants.hpp"
#include "framework/core/v_application.hpp"
#include "platform/base/date_time.hpp"
#include "platform/core/ref.hpp"
#include "run/definitions/definition_context.hpp"

namespace platform {
class Object;
namespace render {
class Camera;
}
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
class AndroidNotificationManager;
class AppData;
class DataManager;
class ErrorGenericController;
class ErrorGenericDataVO;
class LoaderGenericController;
class LocalSettings;
class MusicManager;
class SaveManager;
class ServerMessagesManager;
class SpecialOffersManager;
class TapjoyOfferwallManager;
class TrackingManager;
class UserData;

class ZEPHApplication : public velmo::VApplication {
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

    // The running application; set at the start of Init, cleared on disposal.
    static ZEPHApplication* Instance();
    static EnvironmentType Environment() { return EnvironmentType::PROD; }
    // "/DEV_", "/QA_" or "/PROD_"; any other value throws.
    static std::string GetEnvironmentFilePathPrefix(EnvironmentType environment);
    std::string EnvironmentFilePathPrefix() const { return GetEnvironmentFilePathPrefix(Environment()); }

    // The installed player record. Before one is installed this logs an error, opens the fatal
    // dialog and returns null: no throwaway record whose changes would be lost.
    std::shared_ptr<kvo::zeph::UserData> UserData();
    bool UserDataIsInitialized() const { return m_UserData != nullptr; }
    // Installs the record, opens the save gate and migrates the record.
    void SetUserData(std::shared_ptr<kvo::zeph::UserData> userData);
    // Installs a fresh record (no migration, gate unchanged), deletes the player file of every
    // environment one after another, then calls back.
    void WipeLocalUserData(std::function<void()> onComplete);

    std::shared_ptr<kvo::zeph::AppData> AppData();
    // Server app data is received and ignored; the built-in app data stays.
    void SetAppData(std::shared_ptr<kvo::zeph::AppData> appData);
    std::shared_ptr<kvo::zeph::LocalSettings> LocalSettings() const { return m_LocalSettings; }
    void SetLocalSettings(std::shared_ptr<kvo::zeph::LocalSettings> localSettings);

    // The device's current UTC time (no server time is used).
    platform::base::DateTime ServerTimeUTC() const;

    // Restarts through the reset scene (or directly when none is defined).
    void RestartApp();
    void RestartAppDueToAccountChange();
    void RestartAppDueToNoConnectionRetry();
    void RestartAppDueToGDPRChange();
    int RestartRequests() const { return m_RestartRequests; }

    std::shared_ptr<ErrorGenericController> ShowGenericError(std::shared_ptr<ErrorGenericDataVO> vo);
    std::shared_ptr<ErrorGenericController> ShowGenericError(std::shared_ptr<ErrorGenericDataVO> vo,
                                                             const std::string& forcedLayer);
    // The dialogs shown and not yet closed, oldest first, by group.
    std::shared_ptr<ErrorGenericController> OpenDialog(const std::string& group = DEFAULT_DIALOG_GROUP) const;
    void ShowFatalError(bool shouldWipeUserData);

    // Grants a reward to the installed record; negative Vuzez Edir and Ink amounts are refused.
    void GrantReward(RewardConstants::RewardType rewardType, const std::string& rewardId, int32_t amount,
                     const std::string& reason);

    // Creates the tracking manager with this build's client details and keeps it in m_TrackingManager.
    void InitTrackingManager();

    // Fire and forget: plays the cue under cueKey once in the group at the volume; the adapter
    // returns to the pool when playback stops. An unknown cue is logged and nothing plays.
    void PlayAudioCueOneShot(const std::string& cueKey, AudioGroup group, float volume);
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

    // The managers; the start-up creates and installs them.
    std::shared_ptr<velmo::ContentManager> m_ContentManager;
    std::shared_ptr<velmo::LocaleManager> m_LocaleManager;
    std::shared_ptr<kvo::zeph::SaveManager> m_SaveManager;
    std::shared_ptr<kvo::zeph::TrackingManager> m_TrackingManager;
    std::shared_ptr<kvo::zeph::DataManager> DataManager;
    std::shared_ptr<kvo::zeph::ServerMessagesManager> ServerMessagesManager;
    std::shared_ptr<kvo::zeph::AdsManager> AdsManager;
    std::shared_ptr<kvo::zeph::TapjoyOfferwallManager> TapjoyOfferwallManager;
    std::shared_ptr<kvo::zeph::AndroidNotificationManager> NotificationManager;
    std::shared_ptr<kvo::zeph::SpecialOffersManager> SpecialOffersManager;
    std::shared_ptr<kvo::zeph::MusicManager> MusicManager;
    std::shared_ptr<velmo::engine_audio::EngineAudioSourceAdapterPool> m_AudioAdapterPool;
    std::shared_ptr<LoaderGenericController> m_GenericLoader;

    std::optional<std::vector<CollectableLootEntry>> CollectableLootTable;
    std::string BuildNumber;
    bool IsConnectedToNetwork = false;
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
    void InitTaggedSceneObjects();
    void InitNotchDeviceSafeArea();
    void InitContentManager();
    void InitLocaleManager();
    void InitLibraryErrorMonitoring();
    void InitSubscriber();
    void DisposeSubscriber();
    void HandleOnAppQuitting(void* sender, const velmo::EventArgs& args);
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

    std::shared_ptr<kvo::zeph::UserData> m_UserData;
    std::shared_ptr<kvo::zeph::AppData> m_AppData;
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
    bool m_FatalErrorShown = false;
    int m_RestartRequests = 0;
};

}  // namespace kvo::zeph
