#pragma once
// Decides when the player save and the settings are written to the device and when the player
// save is synced to the cloud. Callers raise request flags or force an immediate check; the
// checks run on the "Save Manager" update handle and start at most one command of each kind.
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/v_abstract_disposable.hpp"

namespace velmo {
class UpdateHandle;
}

namespace kvo::zeph {

class SaveLocalUserDataCommand;
class SaveLocalSettingsCommand;
class SyncUserDataCommand;
class CheckServerUserGiftsCommand;

class SaveManager : public velmo::VAbstractDisposable {
public:
    // Process-wide gates; all false at start (reset with each engine).
    static inline bool PAUSE_SYNC = false;
    static inline bool INITIAL_USERDATA_SET = false;
    static inline bool INITIAL_SERVER_PULL = false;
    static inline bool RESOLVE_IN_PROGRESS = false;

    static constexpr float USER_SAVE_CHECK_INTERVAL = 0.01f;
    static constexpr float SETTING_SAVE_CHECK_INTERVAL = 0.01f;
    static constexpr float SERVER_SYNC_CHECK_INTERVAL = 10.0f;
    static constexpr float SERVER_GIFTS_CHECK_INTERVAL = 360.0f;
    static constexpr const char* UPDATE_HANDLE_ID = "Save Manager";

    SaveManager();
    ~SaveManager() override;

    void QueueUserLocalSaveAndServerSync();
    void QueueUserLocalSave();
    void QueueUserServerSync();
    void QueueSettingsLocalSave();

    // Callbacks accumulate; all run after the next successful player save.
    void ForceImmediateUserLocalSave(std::function<void()> onComplete);
    // Replaces the sync callback; saves synchronously, then checks for a sync at once.
    void ForceImmediateUserLocalSaveAndServerSync(std::function<void()> onComplete);
    void ForceImmediateSettingLocalSave(std::function<void()> onComplete);
    void ForceImmediateServerSync();
    void ForceCheckForServerGifts();

    // Read-only view of the schedule.
    bool IsLocalUserSavePending() const { return m_IsLocalUserSavePending; }
    bool IsSettingSavePending() const { return m_IsSettingSavePending; }
    bool IsUserServerSyncPending() const { return m_IsUserServerSyncPending; }
    bool IsUserServerGiftCheckPending() const { return m_IsUserServerGiftCheckPending; }
    bool IsLocalSaveSynchronous() const { return m_IsLocalSaveSynchronous; }
    bool IsUserSaveInFlight() const { return m_SaveLocalUserDataCommand != nullptr; }
    bool IsSettingSaveInFlight() const { return m_SaveLocalSettingsCommand != nullptr; }
    bool IsServerSyncInFlight() const { return m_SyncUserDataCommand != nullptr; }
    bool IsServerGiftCheckInFlight() const { return m_CheckServerUserGiftsCommand != nullptr; }

protected:
    void DisposeSelf() override;

private:
    // The gates that let a cloud sync start.
    static bool CanStartServerSync();
    void HandleCheckForUserSave();
    void HandleCheckForSettingSave();
    void HandleCheckForServerSync();
    void HandleCheckForServerGifts();
    void HandleUserSaveComplete();
    void HandleSettingSaveComplete();
    void HandleServerSyncComplete();
    void HandleServerGiftsComplete();
    void ShowLocalFatalError();

    std::shared_ptr<velmo::UpdateHandle> m_UpdateHandle;
    bool m_IsLocalUserSavePending = false;
    bool m_IsSettingSavePending = false;
    bool m_IsUserServerSyncPending = false;
    bool m_IsUserServerGiftCheckPending = false;
    bool m_IsLocalSaveSynchronous = false;
    std::shared_ptr<SaveLocalUserDataCommand> m_SaveLocalUserDataCommand;
    std::shared_ptr<SaveLocalSettingsCommand> m_SaveLocalSettingsCommand;
    std::shared_ptr<SyncUserDataCommand> m_SyncUserDataCommand;
    std::shared_ptr<CheckServerUserGiftsCommand> m_CheckServerUserGiftsCommand;
    std::vector<std::function<void()>> m_OnSaveComplete;
    std::function<void()> m_OnSaveSettingsComplete;
    std::function<void()> m_OnSyncComplete;
};

}  // namespace kvo::zeph
