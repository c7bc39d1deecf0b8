/*
 * Compares the device save with the cloud save and installs one of them, or a fresh record, in the
 * PlayerHost. ExecuteActual takes a process-wide gate, decodes both copies shallowly and hands
 * their stamps to the rules; the chosen branch then decodes its copy again in full, so the
 * comparison copies are never installed themselves. The prompt branch returns with the command
 * still open and resumes in one of the two choice handlers. CompleteCommand and DisposeSelf both
 * give the gate back, so a finished or abandoned run does not block the next one.
 */
#include "player/cloud/resolve_user_data_command.hpp"

#include <exception>
#include <optional>
#include <span>
#include <utility>

#include "platform/core/log.hpp"
#include "player/cloud/engine_services_api.hpp"
#include "player/data/account_util.hpp"
#include "player/data/device_id_util.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/data_manager.hpp"
#include "player/persistence/save_manager.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

namespace {

// A decode that throws counts as one that gave no record.
std::shared_ptr<UserData> DecodeLocal(const DataManager::ByteArray& bytes, bool isShallow) {
    // A null pointer and a zero-length payload give the same null result, without a log line from
    // here.
    if (!bytes || bytes->empty()) return nullptr;
    try {
        return UserData::DecryptFromLocalPayload(std::span<const uint8_t>(*bytes), isShallow);
    } catch (const std::exception& e) {
        platform::log::error(std::string("[RESOLVE USER DATA] - Local user data failed to decode: ") +
                             e.what());
        return nullptr;
    }
}

// Unlike DecodeLocal this never returns null: a throw and a null result both fall through to a
// fresh record, so callers use the result without a check.
std::shared_ptr<UserData> DecodeServer(const std::string& text, bool isShallow) {
    try {
        if (auto userData = UserData::DecryptFromServerPayload(text, isShallow)) return userData;
    } catch (const std::exception& e) {
        platform::log::error(std::string("[RESOLVE USER DATA] - Server user data failed to decode: ") +
                             e.what());
    }
    return std::make_shared<UserData>();
}

// Null when no host runs or the host has no save manager, so callers test it. The host owns the
// object; the pointer is fetched anew for each use instead of being kept.
SaveManager* CurrentSaveManager() {
    PlayerHost* app = PlayerHost::Current();
    return app ? app->m_SaveManager.get() : nullptr;
}

// The signed-in player id; absent when nobody is signed in.
std::optional<std::string> SignedInID() {
    PlayerHost* app = PlayerHost::Current();
    std::string id = app && app->DataManager ? app->DataManager->LoggedInEngineServicesID() : std::string();
    if (id.empty()) return std::nullopt;
    return id;
}

}  // namespace

ResolveUserDataCommand::ResolveUserDataCommand() = default;

ResolveUserDataCommand::~ResolveUserDataCommand() = default;

void ResolveUserDataCommand::ExecuteActual() {
    if (SaveManager::RESOLVE_IN_PROGRESS) {
        // Set before completing, because CompleteCommand reads it: without it this command could
        // install an empty record while the running resolution is still deciding.
        m_YieldedToRunningResolution = true;
        Log("Another resolution is in progress; it installs the user data");
        CompleteCommand();
        return;
    }
    SaveManager::RESOLVE_IN_PROGRESS = true;
    // Marks this command as the one that closed the gate, so that ReleaseResolveGate clears the
    // shared flag only for its owner.
    m_HoldsResolveGate = true;

    PlayerHost* app = PlayerHost::Current();
    auto dataManager = app ? app->DataManager : nullptr;
    if (!dataManager) {
        LogError("No DataManager; installing a fresh record");
        // CompleteCommand itself installs the fresh record, if none is there yet, and opens the
        // gate.
        CompleteCommand();
        return;
    }

    const std::string signedInID = dataManager->LoggedInEngineServicesID();
    const DataManager::ByteArray& localBytes = dataManager->LocalUserDataPayload();
    const std::string& serverText = dataManager->ServerUserDataPayload();
    m_IsOffline = signedInID.empty();
    // Judged by the text alone, before any decode is tried.
    m_HasServerData = !serverText.empty();

    m_ServerUserData = m_HasServerData ? DecodeServer(serverText, true) : std::make_shared<UserData>();
    // The device copy takes part only when it decodes in full too: a copy that the rules would
    // pick and that then fails to install would be replaced by an empty record.
    m_LocalUserData = DecodeLocal(localBytes, true);
    // The full decode runs only after the shallow one succeeded, and its record is dropped: just
    // the fact that it worked is kept.
    m_HasLocalData = m_LocalUserData != nullptr && DecodeLocal(localBytes, false) != nullptr;
    // A null payload means there is no copy at all and is not logged; only a payload that exists
    // but cannot be used is.
    if (localBytes && !m_HasLocalData) {
        LogError("Local user data is empty or does not decode; counting it as no local data");
    }
    if (!m_HasLocalData) m_LocalUserData = std::make_shared<UserData>();

    UserDataResolutionFacts facts;
    facts.LoggedInEngineServicesID = signedInID;
    facts.HasLocalData = m_HasLocalData;
    facts.HasServerData = m_HasServerData;
    facts.ServerUserDataVersion = dataManager->ServerUserDataVersion();
    facts.LoginID = DeviceIDUtil::LoginID();
    m_Decision = UserDataResolutionRules::Decide(facts, UserDataResolutionStamps::From(*m_LocalUserData),
                                                 UserDataResolutionStamps::From(*m_ServerUserData));
    Log(std::string("Resolution: ") + ToString(m_Decision->Resolution) + " (" + ToString(m_Decision->Rule) +
        ")");

    // Each case completes the command except ASK_PLAYER, which leaves it open with the gate still
    // held until the player chooses or the command is disposed.
    switch (m_Decision->Resolution) {
        case UserDataResolution::USE_LOCAL:
            UseLocalData();
            CompleteCommand();
            return;
        case UserDataResolution::USE_LOCAL_AND_SYNC:
            // Installed before the sync is queued, since a sync reads its data from the host's
            // current record.
            UseLocalData();
            if (auto* saveManager = CurrentSaveManager()) saveManager->QueueUserServerSync();
            CompleteCommand();
            return;
        case UserDataResolution::USE_SERVER_AND_SAVE:
            UseServerData();
            if (auto* saveManager = CurrentSaveManager()) saveManager->QueueUserLocalSave();
            CompleteCommand();
            return;
        case UserDataResolution::INSTALL_FRESH:
            InstallFreshUserDataIfNoneInstalled();
            CompleteCommand();
            return;
        case UserDataResolution::INSTALL_FRESH_SIGNED_IN:
            // Keeps a record that is already installed; either way there is one for the next line
            // to stamp with the signed-in id.
            InstallFreshUserDataIfNoneInstalled();
            app->UserData()->SetEngineUserId(signedInID);
            CheckIfShouldBeUpgradedUser();
            CompleteCommand();
            return;
        case UserDataResolution::ASK_PLAYER:
            ShowAccountChoice();
            return;
    }
}

void ResolveUserDataCommand::ShowAccountChoice() {
    PlayerHost* host = PlayerHost::Current();
    if (!host) {
        platform::log::error(
            "[RESOLVE USER DATA] - No application is running; the sync-conflict prompt is skipped.");
        return;
    }
    // Like a method subscription: nothing runs once this command is gone.
    m_PromptSyncConflictController = host->ShowSyncConflictPrompt(
        m_LocalUserData, m_ServerUserData,
        [this, life = lifeToken()] {
            if (!life.expired()) HandleOnLocalDataChosen();
        },
        [this, life = lifeToken()] {
            if (!life.expired()) HandleOnServerDataChosen();
        });
}

void ResolveUserDataCommand::DropPrompt(bool closeIt) {
    // The member is emptied before the host is called, so a call that comes back in during the
    // closing finds no prompt to close again.
    auto prompt = std::move(m_PromptSyncConflictController);
    m_PromptSyncConflictController = nullptr;
    if (!prompt) return;
    // A chosen prompt plays itself out; one left unchosen is closed here.
    if (!closeIt) return;
    if (PlayerHost* host = PlayerHost::Current()) host->CloseSyncConflictPrompt(prompt);
}

void ResolveUserDataCommand::HandleOnLocalDataChosen() {
    // Dropping the prompt and completing may each release the last outside reference to this
    // command, so a local one holds it until the handler returns.
    auto self = KeepAlive();
    DropPrompt(false);
    UseLocalData();
    // The player chose explicitly, so the cloud is updated at once rather than through the queue
    // used for a choice made by the rules.
    if (auto* saveManager = CurrentSaveManager()) saveManager->ForceImmediateServerSync();
    CompleteCommand();
}

void ResolveUserDataCommand::HandleOnServerDataChosen() {
    auto self = KeepAlive();
    DropPrompt(false);
    UseServerData();
    // The empty callback means nothing waits for the save; the command completes without its
    // result.
    if (auto* saveManager = CurrentSaveManager()) saveManager->ForceImmediateUserLocalSave([] {});
    CompleteCommand();
}

void ResolveUserDataCommand::UseLocalData() {
    // The gate opens before the record is installed. The release in CompleteCommand then finds it
    // already given back and does nothing.
    ReleaseResolveGate();
    PlayerHost* app = PlayerHost::Current();
    if (!app) return;
    std::shared_ptr<UserData> userData;
    // Reads the payload again instead of reusing an earlier decode: the prompt may have been open
    // for a while, and the copy held by this command is only a shallow one.
    if (m_HasLocalData && app->DataManager)
        userData = DecodeLocal(app->DataManager->LocalUserDataPayload(), false);
    if (!userData) {
        // Chosen on the prompt with no usable device copy: the device has nothing to keep.
        if (m_HasLocalData) LogError("Local user data no longer decodes; installing a fresh record");
        userData = std::make_shared<UserData>();
    }
    // Replaces the id stored in the save. A copy stamped "A" that is installed while "B" is signed
    // in now carries "B"; with nobody signed in the id is cleared.
    userData->SetEngineUserId(SignedInID());
    app->SetUserData(userData);
    CheckIfShouldBeUpgradedUser();
}

void ResolveUserDataCommand::UseServerData() {
    ReleaseResolveGate();
    PlayerHost* app = PlayerHost::Current();
    if (!app) return;
    auto userData =
        DecodeServer(app->DataManager ? app->DataManager->ServerUserDataPayload() : std::string(), false);
    userData->SetEngineUserId(SignedInID());
    app->SetUserData(userData);
    // The version comes from its own cloud entry, not from the decoded payload, and is 0 without a
    // DataManager. The next sync counts up from it: 7 here is written as 8.
    userData->InitServerDataVersion(app->DataManager ? app->DataManager->ServerUserDataVersion() : 0u);
    CheckIfShouldBeUpgradedUser();
}

void ResolveUserDataCommand::InstallFreshUserDataIfNoneInstalled() {
    PlayerHost* app = PlayerHost::Current();
    if (app && !app->UserDataIsInitialized()) app->SetUserData(std::make_shared<UserData>());
}

// Asks the service whether the signed-in player is still anonymous and, if not, marks the
// installed record as upgraded. It must follow the installation, as it works on the host's record.
// Being static, it leaves the callback nothing that depends on this command's lifetime.
void ResolveUserDataCommand::CheckIfShouldBeUpgradedUser() {
    PlayerHost* app = PlayerHost::Current();
    if (!app || !app->UserDataIsInitialized()) return;
    auto installed = app->UserData();
    // A record already marked needs no request.
    if (installed->IsUpgradedAccount()) return;
    std::weak_ptr<UserData> weak = installed;
    // The answer arrives later; it applies only to the record still installed then.
    EngineServicesAPI::IsPlayerAnonymousAsync([weak](bool isAnonymous) {
        if (isAnonymous) return;
        auto userData = weak.lock();
        PlayerHost* app = PlayerHost::Current();
        // A successful lock is not enough: someone may still hold a record that has since been
        // replaced, so the pointer is compared with the installed one.
        if (!userData || !app || !app->UserDataIsInitialized() || app->UserData() != userData) return;
        const std::string email = app->DataManager ? app->DataManager->LoggedInEmail() : std::string();
        userData->SetEngineUserId(SignedInID());
        userData->SetIsUpgradedAccount(true);
        userData->SetHiddenEmail(AccountUtil::HideEmail(email));
    });
}

void ResolveUserDataCommand::ReleaseResolveGate() {
    // Makes repeated calls harmless and keeps a command that yielded from opening the gate of the
    // running one.
    if (!m_HoldsResolveGate) return;
    m_HoldsResolveGate = false;
    SaveManager::RESOLVE_IN_PROGRESS = false;
}

void ResolveUserDataCommand::CompleteCommand() {
    if (IsDisposed()) return;
    if (!m_YieldedToRunningResolution) {
        // A safety net for branches that installed nothing; it runs before the gate opens here and
        // leaves an existing record alone. A command that yielded skips both steps.
        InstallFreshUserDataIfNoneInstalled();
        ReleaseResolveGate();
    }
    AbstractLogCommand::CompleteCommand();
}

void ResolveUserDataCommand::DisposeSelf() {
    // Disposed while the prompt waits: close it and let the next resolution run.
    DropPrompt(true);
    ReleaseResolveGate();
    AbstractLogCommand::DisposeSelf();
}

}  // namespace kvo::zeph
