#pragma once
// Decides which copy of the player save becomes the installed record: the device copy, the cloud
// copy, or a fresh record, by UserDataResolutionRules on comparison (shallow) decodes of both
// copies, asking the player through the sync-conflict prompt when the rules cannot decide.
// Whatever happens, a record is installed when it completes.
//
// Only one resolution runs at a time: a command started while another one holds
// SaveManager::RESOLVE_IN_PROGRESS completes at once without touching the record or the gate;
// the running one installs the record. A local file that is empty or does not decode in full
// counts as no local copy.
#include <memory>
#include <optional>
#include <string>

#include "app/abstract_log_command.hpp"
#include "player/cloud/user_data_resolution_rules.hpp"

namespace kvo::zeph {

class PromptSyncConflictController;
class UserData;

class ResolveUserDataCommand : public AbstractLogCommand {
public:
    ResolveUserDataCommand();
    ~ResolveUserDataCommand() override;

    std::string LogColor() const override { return "#cc00cc"; }
    std::string LogPrefix() const override { return "RESOLVE USER DATA"; }

    // The comparison copies (fresh records for a missing copy); set once the command runs.
    const std::shared_ptr<kvo::zeph::UserData>& LocalUserData() const { return m_LocalUserData; }
    const std::shared_ptr<kvo::zeph::UserData>& ServerUserData() const { return m_ServerUserData; }
    bool IsOffline() const { return m_IsOffline; }
    bool HasServerData() const { return m_HasServerData; }
    bool HasLocalData() const { return m_HasLocalData; }
    // The open sync-conflict prompt, or null.
    const std::shared_ptr<PromptSyncConflictController>& SyncConflictPrompt() const {
        return m_PromptSyncConflictController;
    }
    // The case the rules chose; empty before the command ran and when it yielded to another one.
    const std::optional<UserDataResolutionDecision>& Decision() const { return m_Decision; }
    // True when it found another resolution in progress and completed without resolving.
    bool YieldedToRunningResolution() const { return m_YieldedToRunningResolution; }

protected:
    void ExecuteActual() override;
    void CompleteCommand() override;
    void DisposeSelf() override;

private:
    void ShowAccountChoice();
    void HandleOnLocalDataChosen();
    void HandleOnServerDataChosen();
    // Forgets the prompt; closeIt also takes it off the screen (the prompt closes itself on a choice).
    void DropPrompt(bool closeIt);
    void UseLocalData();
    void UseServerData();
    void InstallFreshUserDataIfNoneInstalled();
    static void CheckIfShouldBeUpgradedUser();
    void ReleaseResolveGate();

    std::shared_ptr<kvo::zeph::UserData> m_LocalUserData;
    std::shared_ptr<kvo::zeph::UserData> m_ServerUserData;
    bool m_IsOffline = false;
    bool m_HasServerData = false;
    bool m_HasLocalData = false;
    std::shared_ptr<PromptSyncConflictController> m_PromptSyncConflictController;

    std::optional<UserDataResolutionDecision> m_Decision;
    bool m_HoldsResolveGate = false;
    bool m_YieldedToRunningResolution = false;
};

}  // namespace kvo::zeph
