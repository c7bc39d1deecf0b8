#pragma once
// The sync-conflict prompt: shows the device copy and the cloud copy of the player save side by
// side (Ink, Vuzez Edir, rerun level, last save date) and reports which one the player kept.
// A choice only selects; Confirm ends the prompt and raises the chosen copy's event once.
// Until the prompt has a screen, the one shown is reached through Current().
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/action_extensions.hpp"
#include "framework/core/v_abstract_disposable.hpp"

namespace kvo::zeph {

class UserData;

class PromptSyncConflictController : public velmo::VAbstractDisposable,
                                     public std::enable_shared_from_this<PromptSyncConflictController> {
public:
    // What the prompt shows of one copy.
    struct CopySummary {
        int64_t Ink = 0;
        int64_t VuzezEdir = 0;
        int32_t Prestige = 0;
        // The save date as stored; empty when the copy has none.
        std::string LastSaveDate;
    };

    enum class SyncConflictChoice { NONE, LOCAL, SERVER };

    // Null copies show as zeros.
    PromptSyncConflictController(const std::shared_ptr<UserData>& localUserData,
                                 const std::shared_ptr<UserData>& serverUserData);
    ~PromptSyncConflictController() override;

    const CopySummary& LocalCopy() const { return m_LocalCopy; }
    const CopySummary& ServerCopy() const { return m_ServerCopy; }

    // Puts the prompt on screen; it becomes Current() until it is confirmed or disposed.
    void Show();
    bool IsShown() const { return m_IsShown; }

    // Select a copy; the last selection before Confirm counts. Ignored once confirmed.
    void ChooseLocal();
    void ChooseServer();
    SyncConflictChoice Choice() const { return m_Choice; }

    // Closes the prompt and raises the chosen copy's event. False, and nothing happens, when no
    // copy is selected, the prompt is not shown, or it was already confirmed.
    bool Confirm();
    bool IsConfirmed() const { return m_IsConfirmed; }

    // Raised once, after the prompt has closed.
    platform::Event<> OnLocalDataChosen;
    platform::Event<> OnServerDataChosen;

    // The prompt on screen now, or null.
    static std::shared_ptr<PromptSyncConflictController> Current();

protected:
    void DisposeSelf() override;

private:
    void Close();

    CopySummary m_LocalCopy;
    CopySummary m_ServerCopy;
    SyncConflictChoice m_Choice = SyncConflictChoice::NONE;
    bool m_IsShown = false;
    bool m_IsConfirmed = false;
};

}  // namespace kvo::zeph
