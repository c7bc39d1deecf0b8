/*
 * Schedules local saves, cloud syncs and gift checks from pending flags. A request raises a flag;
 * a timer tick or a forced call then runs the matching check, which starts a command if the gates
 * are open and the slot for that kind is empty. A check that cannot start leaves its flag raised,
 * so the request is retried on a later tick. The completion handler empties the slot and runs the
 * waiting callbacks, except after a failed local save, which keeps the slot and shows a fatal
 * error.
 */
#include "player/persistence/save_manager.hpp"

#include <utility>

#include "app/dialogs/error_generic_data_vo.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/core/log.hpp"
#include "platform/core/reset.hpp"
#include "player/cloud/check_server_user_gifts_command.hpp"
#include "player/cloud/sync_user_data_command.hpp"
#include "player/persistence/save_local_settings_command.hpp"
#include "player/persistence/save_local_user_data_command.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

namespace {
// The gates are static and outlive a manager, so without this reset a new engine would start with
// the gates its predecessor left open.
PLATFORM_RESET_HOOK(zeph_save_manager_gates) {
    SaveManager::PAUSE_SYNC = false;
    SaveManager::INITIAL_USERDATA_SET = false;
    SaveManager::INITIAL_SERVER_PULL = false;
    SaveManager::RESOLVE_IN_PROGRESS = false;
}
}  // namespace

SaveManager::SaveManager() {
    m_UpdateHandle = velmo::UpdateHandle::Create(UPDATE_HANDLE_ID);
    // The timers set how long a queued request can wait: about 0.01 seconds for the two local
    // saves and up to about 10 seconds for a sync. The callbacks hold a raw pointer to this
    // manager, so the handle must be disposed before the manager goes away.
    m_UpdateHandle->CallLaterEverySeconds(USER_SAVE_CHECK_INTERVAL, [this] { HandleCheckForUserSave(); });
    m_UpdateHandle->CallLaterEverySeconds(SETTING_SAVE_CHECK_INTERVAL,
                                          [this] { HandleCheckForSettingSave(); });
    m_UpdateHandle->CallLaterEverySeconds(SERVER_SYNC_CHECK_INTERVAL, [this] { HandleCheckForServerSync(); });
    m_UpdateHandle->CallLaterEverySeconds(SERVER_GIFTS_CHECK_INTERVAL,
                                          [this] { HandleCheckForServerGifts(); });
}

SaveManager::~SaveManager() = default;

void SaveManager::QueueUserLocalSaveAndServerSync() {
    m_IsLocalUserSavePending = true;
    m_IsUserServerSyncPending = true;
}

void SaveManager::QueueUserLocalSave() {
    m_IsLocalUserSavePending = true;
}
void SaveManager::QueueUserServerSync() {
    m_IsUserServerSyncPending = true;
}
void SaveManager::QueueSettingsLocalSave() {
    m_IsSettingSavePending = true;
}

// If a player save is already running or a gate is closed, the check at the end starts nothing;
// the flag and the callback stay, and a later tick does the save. An empty callback is not stored.
void SaveManager::ForceImmediateUserLocalSave(std::function<void()> onComplete) {
    m_IsLocalUserSavePending = true;
    m_IsLocalSaveSynchronous = true;
    if (onComplete) m_OnSaveComplete.push_back(std::move(onComplete));
    HandleCheckForUserSave();
}

void SaveManager::ForceImmediateUserLocalSaveAndServerSync(std::function<void()> onComplete) {
    // An empty callback takes the else branch and so clears a sync callback that was still
    // waiting.
    if (onComplete && !m_SyncUserDataCommand && !CanStartServerSync()) {
        // No sync can start now (paused, no first cloud read yet, or resolving): the caller goes
        // on once the record is saved; the sync stays queued for when it can run.
        m_OnSyncComplete = nullptr;
        m_OnSaveComplete.push_back(std::move(onComplete));
    } else {
        m_OnSyncComplete = std::move(onComplete);
    }
    m_IsLocalUserSavePending = true;
    m_IsUserServerSyncPending = true;
    m_IsLocalSaveSynchronous = true;
    // The save check comes first so that the local write is started before the sync.
    HandleCheckForUserSave();
    HandleCheckForServerSync();
}

// There is one callback slot here, not a list: a second call before the save completes replaces
// the first caller's callback.
void SaveManager::ForceImmediateSettingLocalSave(std::function<void()> onComplete) {
    m_OnSaveSettingsComplete = std::move(onComplete);
    m_IsSettingSavePending = true;
    m_IsLocalSaveSynchronous = true;
    HandleCheckForSettingSave();
}

void SaveManager::ForceImmediateServerSync() {
    m_IsUserServerSyncPending = true;
    HandleCheckForServerSync();
}

void SaveManager::ForceCheckForServerGifts() {
    m_IsUserServerGiftCheckPending = true;
    HandleCheckForServerGifts();
}

void SaveManager::HandleCheckForUserSave() {
    if (IsDisposed() || !INITIAL_USERDATA_SET || RESOLVE_IN_PROGRESS || !m_IsLocalUserSavePending ||
        m_SaveLocalUserDataCommand)
        return;
    // The local pointer keeps the command alive if it completes inside Execute and the handler
    // empties the slot. The slot is filled before Execute because the handler returns early when
    // it finds it empty.
    auto command = std::make_shared<SaveLocalUserDataCommand>(m_IsLocalSaveSynchronous);
    m_SaveLocalUserDataCommand = command;
    command->OnComplete.add([this](void*, const velmo::EventArgs&) { HandleUserSaveComplete(); }, this);
    // Cleared before Execute, so a request raised while the command runs is kept and leads to
    // another save afterwards.
    m_IsLocalUserSavePending = false;
    m_IsLocalSaveSynchronous = false;
    command->Execute();
}

void SaveManager::HandleCheckForSettingSave() {
    // Settings do not depend on the player record, so none of the static gates are tested here.
    if (IsDisposed() || !m_IsSettingSavePending || m_SaveLocalSettingsCommand) return;
    auto command = std::make_shared<SaveLocalSettingsCommand>(m_IsLocalSaveSynchronous);
    m_SaveLocalSettingsCommand = command;
    command->OnComplete.add([this](void*, const velmo::EventArgs&) { HandleSettingSaveComplete(); }, this);
    m_IsSettingSavePending = false;
    m_IsLocalSaveSynchronous = false;
    command->Execute();
}

// Besides guarding syncs and gift checks, this tells a forced save whether its callback can wait
// for a sync or must be tied to the local save.
bool SaveManager::CanStartServerSync() {
    return !PAUSE_SYNC && INITIAL_USERDATA_SET && INITIAL_SERVER_PULL && !RESOLVE_IN_PROGRESS;
}

void SaveManager::HandleCheckForServerSync() {
    if (IsDisposed() || !CanStartServerSync() || !m_IsUserServerSyncPending || m_SyncUserDataCommand) return;
    // Lowered before the command starts, so a sync requested during this one stays queued and runs
    // on a later check.
    m_IsUserServerSyncPending = false;
    auto command = std::make_shared<SyncUserDataCommand>();
    m_SyncUserDataCommand = command;
    command->OnComplete.add([this](void*, const velmo::EventArgs&) { HandleServerSyncComplete(); }, this);
    command->Execute();
}

void SaveManager::HandleCheckForServerGifts() {
    // The timer does not raise this flag; ForceCheckForServerGifts does. The 360-second tick
    // therefore just retries a forced check that could not start earlier.
    if (IsDisposed() || !CanStartServerSync() || !m_IsUserServerGiftCheckPending ||
        m_CheckServerUserGiftsCommand)
        return;
    m_IsUserServerGiftCheckPending = false;
    auto command = std::make_shared<CheckServerUserGiftsCommand>();
    m_CheckServerUserGiftsCommand = command;
    command->OnComplete.add([this](void*, const velmo::EventArgs&) { HandleServerGiftsComplete(); }, this);
    command->Execute();
}

void SaveManager::HandleUserSaveComplete() {
    if (IsDisposed() || !m_SaveLocalUserDataCommand) return;
    // After a failure the waiting callbacks are not run, since they promise their callers a saved
    // record.
    if (!m_SaveLocalUserDataCommand->WasSuccessful) {
        const auto& failure = m_SaveLocalUserDataCommand->Exception;
        platform::log::error("[SAVE MANAGER] The local user data could not be saved: " +
                             (failure ? failure->message : std::string("no file written")));
        // The slot stays taken: no further player save starts before the restart.
        ShowLocalFatalError();
        return;
    }
    // Emptied before the callbacks run, so a callback that forces another save can start it at
    // once.
    m_SaveLocalUserDataCommand.reset();
    // Taken out first: a callback may force the next save and add callbacks of its own.
    std::vector<std::function<void()>> callbacks = std::move(m_OnSaveComplete);
    m_OnSaveComplete.clear();
    for (auto& callback : callbacks) callback();
}

void SaveManager::HandleSettingSaveComplete() {
    if (IsDisposed() || !m_SaveLocalSettingsCommand) return;
    if (!m_SaveLocalSettingsCommand->WasSuccessful) {
        const auto& failure = m_SaveLocalSettingsCommand->Exception;
        platform::log::error("[SAVE MANAGER] The local settings could not be saved: " +
                             (failure ? failure->message : std::string("no file written")));
        // As with the player save, the slot is not emptied on this path, so later settings checks
        // start nothing.
        ShowLocalFatalError();
        return;
    }
    m_SaveLocalSettingsCommand.reset();
    std::function<void()> callback = std::move(m_OnSaveSettingsComplete);
    m_OnSaveSettingsComplete = nullptr;
    if (callback) callback();
}

// The outcome of the sync is not tested, so the callback means that the sync has ended, not that
// it succeeded.
void SaveManager::HandleServerSyncComplete() {
    if (IsDisposed()) return;
    m_SyncUserDataCommand.reset();
    // A sync callback belongs to the sync it was forced with; later syncs do not repeat it.
    std::function<void()> callback = std::move(m_OnSyncComplete);
    m_OnSyncComplete = nullptr;
    if (callback) callback();
}

void SaveManager::HandleServerGiftsComplete() {
    if (IsDisposed()) return;
    m_CheckServerUserGiftsCommand.reset();
}

void SaveManager::ShowLocalFatalError() {
    PlayerHost* app = PlayerHost::Current();
    if (!app) return;
    auto vo = ErrorGenericDataVO::Create()
                  ->AddHeaderKey("CP_ERROR_SAVE_LOCAL_FATAL_HEADER")
                  ->AddMessageBodyKey("CP_ERROR_SAVE_LOCAL_FATAL_MESSAGE")
                  ->AddWhiteButtonWithCopy("CP_ERROR_SAVE_LOCAL_FATAL_BTN", [] {
                      // The host is looked up again when the button is pressed, because the one
                      // that showed the dialog may be gone by then.
                      if (PlayerHost* current = PlayerHost::Current()) current->RestartApp();
                  });
    app->ShowGenericError(vo);
}

void SaveManager::DisposeSelf() {
    // The timers go first so that no further tick calls into a manager that is being taken down.
    if (m_UpdateHandle) {
        m_UpdateHandle->Dispose();
        m_UpdateHandle.reset();
    }
    // Commands in flight finish on their own (a threaded write still lands); their completions
    // find this manager disposed and do nothing.
    m_SaveLocalUserDataCommand.reset();
    m_SaveLocalSettingsCommand.reset();
    m_SyncUserDataCommand.reset();
    m_CheckServerUserGiftsCommand.reset();
    // Waiting callbacks are dropped without being run; their callers get no notice.
    m_OnSaveComplete.clear();
    m_OnSaveSettingsComplete = nullptr;
    m_OnSyncComplete = nullptr;
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
