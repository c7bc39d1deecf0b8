#pragma once
// The sync-conflict prompt: shows the device save and the cloud save side by side (Vuzez Edir,
// Ink, rerun level, last save time), lets the player pick one, warns which save is discarded and
// asks for confirmation. It has no close button. On proceed it raises the chosen save's event
// once, then OnModalDismissed, and plays out; the opener installs the chosen record.
#include <cstdint>
#include <memory>
#include <string>

#include "app/screens/abstract_zeph_controller.hpp"
#include "framework/core/action_extensions.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "ui/menu/prompt_sync_conflict_content.hpp"

namespace kvo::zeph {

class UserData;

class PromptSyncConflictController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui ACCOUNT CONFLIC";
    static constexpr const char* CONTENT_TEMPLATE_ID = "PromptSyncConflict_VProc.template";
    static constexpr float ANIMATION_INSERT = 0.12f;
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float POP_SCALE = 0.9f;

    enum class SyncConflictState { INITIAL = 0, PROCEED = 1, CAUTION = 2 };

    // What the prompt shows of one save.
    struct CopySummary {
        int64_t Ink = 0;
        int64_t VuzezEdir = 0;
        int32_t Prestige = 0;
        // The save time as stored; empty when the save has none.
        std::string LastSaveDate;
    };

    // Null records show as zeros.
    PromptSyncConflictController(std::shared_ptr<UserData> localUserData,
                                 std::shared_ptr<UserData> serverUserData);
    ~PromptSyncConflictController() override;

    void InitAfterTemplateLoadComplete() override;

    platform::Event<> OnModalDismissed;
    platform::Event<> OnLocalDataChosen;
    platform::Event<> OnServerDataChosen;

    CopySummary LocalCopy() const;
    CopySummary ServerCopy() const;
    SyncConflictState ContentState() const { return m_ContentState; }

    // Raises the event of the current pick without closing; false, and nothing raised, before a
    // save is picked.
    bool ResolveSyncConflict();

    // The prompt whose content has loaded and that is not disposed yet, or null.
    static std::shared_ptr<PromptSyncConflictController> Current();

protected:
    void DisposeSelf() override;
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    void PlayOut() override;

private:
    void SetContentState(SyncConflictState state);
    void HandleDevicePanelButtonOnClick(bool isLocalDataChosen);
    void HandleDeviceButtonOnClick() { HandleDevicePanelButtonOnClick(true); }
    void HandleCloudButtonOnClick() { HandleDevicePanelButtonOnClick(false); }
    void HandleResolveButtonOnClick();
    void HandleCancelButtonOnClick();
    void HandleProceedButtonOnClick();
    void BindButtons();
    void UnbindButtons();
    void KillSequence();

    std::shared_ptr<UserData> m_LocalUserData;
    std::shared_ptr<UserData> m_ServerUserData;
    platform::Ref<PromptSyncConflictContent> m_Content;
    platform::tween::Sequence m_PlayInOutSequence;
    bool m_IsLocalDataChosen = false;
    bool m_HasChosen = false;
    SyncConflictState m_ContentState = SyncConflictState::INITIAL;
};

}  // namespace kvo::zeph
