/*
 * Runs a two-step choice between two saves as a small state machine. Loading fills both panels and
 * enters INITIAL; picking a panel leads to PROCEED, the resolve button to CAUTION, and from there
 * cancel goes back to PROCEED while proceed raises the result and clears the prompt.
 * SetContentState derives the visible parts from the state, so handlers record the pick and then
 * call it. Buttons are bound only after the play-in has finished and unbound as the play-out
 * starts, which keeps clicks out of both animations.
 */
#include "ui/menu/prompt_sync_conflict_controller.hpp"

#include "app/consent/detail/consent_pages.hpp"
#include "app/dialogs/detail/dialog_transitions.hpp"
#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"
#include "player/data/user_data.hpp"

namespace kvo::zeph {

namespace {

// Weak, so this global does not keep the prompt alive. It is set when the content loads and
// emptied on disposal.
std::weak_ptr<PromptSyncConflictController> g_Current;

constexpr detail::DialogTransitionTiming SYNC_CONFLICT_TIMING{
    PromptSyncConflictController::ANIMATION_INSERT, PromptSyncConflictController::ANIMATION_DURATION,
    PromptSyncConflictController::POP_SCALE, 1.0f};

// Copies the values out of the record, so panels and log need no access to it. A record without a
// save date gives an empty string.
PromptSyncConflictController::CopySummary Summarise(const std::shared_ptr<UserData>& userData) {
    PromptSyncConflictController::CopySummary summary;
    if (!userData) return summary;
    summary.Ink = userData->Ink();
    summary.VuzezEdir = userData->VuzezEdir();
    summary.Prestige = userData->Prestige();
    summary.LastSaveDate = userData->LastSaveDate.value_or("");
    return summary;
}

void InitPanel(SyncConflictPanel* panel, const PromptSyncConflictController::CopySummary& copy) {
    if (panel) panel->Init(copy.VuzezEdir, copy.Ink, copy.Prestige, copy.LastSaveDate);
}

std::string Copy(const std::string& key) {
    return detail::ConsentCopy(key);
}

void SetCopy(platform::ui::Text* text, const std::string& key) {
    detail::SetConsentCopy(text, key);
}

}  // namespace

PLATFORM_RESET_HOOK(prompt_sync_conflict_controller) {
    g_Current.reset();
}

// Shares ownership of both records until DisposeSelf lets them go.
PromptSyncConflictController::PromptSyncConflictController(std::shared_ptr<UserData> localUserData,
                                                           std::shared_ptr<UserData> serverUserData)
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {"LibraryCoreUIAssets"}),
      m_LocalUserData(std::move(localUserData)),
      m_ServerUserData(std::move(serverUserData)) {}

PromptSyncConflictController::~PromptSyncConflictController() = default;

// The caller gets a strong reference, which keeps the prompt alive as long as it is held; an
// expired prompt gives null.
std::shared_ptr<PromptSyncConflictController> PromptSyncConflictController::Current() {
    return g_Current.lock();
}

PromptSyncConflictController::CopySummary PromptSyncConflictController::LocalCopy() const {
    return Summarise(m_LocalUserData);
}

PromptSyncConflictController::CopySummary PromptSyncConflictController::ServerCopy() const {
    return Summarise(m_ServerUserData);
}

void PromptSyncConflictController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    // shared_from_this needs a shared_ptr owner, so the prompt must be created through one.
    // Registering comes before the content check, so Current() finds the prompt even when its
    // content is missing.
    g_Current = std::static_pointer_cast<PromptSyncConflictController>(shared_from_this());
    const CopySummary local = LocalCopy();
    const CopySummary server = ServerCopy();
    // Logged before the content check, so the values of both saves are on record even if nothing
    // can be shown.
    platform::log::info("[SYNC CONFLICT] - Device save: Ink " + std::to_string(local.Ink) + ", Vuzez Edir " +
                        std::to_string(local.VuzezEdir) + ", rerun " + std::to_string(local.Prestige) +
                        ", saved " + local.LastSaveDate + "; cloud save: Ink " + std::to_string(server.Ink) +
                        ", Vuzez Edir " + std::to_string(server.VuzezEdir) + ", rerun " +
                        std::to_string(server.Prestige) + ", saved " + server.LastSaveDate);
    m_Content = GetContent<PromptSyncConflictContent>();
    if (!m_Content) return;
    PromptSyncConflictContent& c = *m_Content;
    SetCopy(c.ConflictHeaderText.get(), "CP_SYNC_CONFLICT_INITIAL_HEADER");
    SetCopy(c.ConflictDescriptionText.get(), "CP_SYNC_CONFLICT_INITIAL_DESCRIPTION");
    SetCopy(c.ConflictSubHeaderText.get(), "CP_SYNC_CONFLICT_INITIAL_SUBHEADER");
    SetCopy(c.ResolveText.get(), "CP_SYNC_CONFLICT_INITIAL_RESOLVE_BUTTON");
    SetCopy(c.CautionHeaderText.get(), "CP_SYNC_CONFLICT_CAUTION_HEADER");
    SetCopy(c.ProceedText.get(), "CP_SYNC_CONFLICT_CAUTION_PROCEED_BUTTON");
    SetCopy(c.CancelText.get(), "CP_SYNC_CONFLICT_CAUTION_CANCEL_BUTTON");
    InitPanel(c.DevicePanel.get(), local);
    InitPanel(c.CloudPanel.get(), server);
    SetContentState(SyncConflictState::INITIAL);
    // Both groups start fully transparent, so the prompt does not appear before PlayIn animates
    // it.
    if (c.BGGroup) c.BGGroup->setAlpha(0.0f);
    if (c.ContentGroup) c.ContentGroup->setAlpha(0.0f);
}

// Stores the state first, so ContentState() is right even without content. Each part is then set
// from the state alone, whatever came before: CAUTION turns the choosing part and the warning off,
// the caution part on, and the resolve button to non-interactable at alpha 0.5.
void PromptSyncConflictController::SetContentState(SyncConflictState state) {
    m_ContentState = state;
    if (!m_Content) return;
    PromptSyncConflictContent& c = *m_Content;
    const bool choosing = state != SyncConflictState::CAUTION;
    if (c.SyncChooseContainerGO) c.SyncChooseContainerGO->setActive(choosing);
    if (c.CautionContainerGO) c.CautionContainerGO->setActive(state == SyncConflictState::CAUTION);
    if (c.WarningContainerGO) c.WarningContainerGO->setActive(state == SyncConflictState::PROCEED);
    if (c.ResolveButton) c.ResolveButton->setInteractable(state == SyncConflictState::PROCEED);
    if (c.ResolveCanvasGroup)
        c.ResolveCanvasGroup->setAlpha(state == SyncConflictState::PROCEED ? 1.0f : 0.5f);

    // The pick is read from the device panel here, so the panel has to be toggled before this
    // runs. The discarded save is the opposite one: with the device panel selected, the text names
    // the cloud. In INITIAL nothing is picked yet, and neither text below is written.
    const bool deviceSelected = c.DevicePanel && c.DevicePanel->IsSelected();
    const std::string discarded = Copy(deviceSelected ? "CP_SYNC_CONFLICT_CLOUD" : "CP_SYNC_CONFLICT_LOCAL");
    if (state == SyncConflictState::PROCEED && c.WarningText)
        c.WarningText->setText(platform::base::format(Copy("CP_SYNC_CONFLICT_INITIAL_WARNING"), discarded));
    if (state == SyncConflictState::CAUTION && c.CautionDescriptionText)
        c.CautionDescriptionText->setText(
            platform::base::format(Copy("CP_SYNC_CONFLICT_CAUTION_DESCRIPTION"), discarded));
}

// Serves both panels: true comes from the device button, false from the cloud button. With true,
// the device panel is selected and its button disabled, while the cloud button stays enabled, so
// the player can still switch but cannot pick the same save again. The panels must be toggled
// before SetContentState, which reads the selection for the warning.
void PromptSyncConflictController::HandleDevicePanelButtonOnClick(bool isLocalDataChosen) {
    m_IsLocalDataChosen = isLocalDataChosen;
    m_HasChosen = true;
    if (m_Content) {
        PromptSyncConflictContent& c = *m_Content;
        if (c.DevicePanel) c.DevicePanel->HandleOnToggleSelection(isLocalDataChosen);
        if (c.DeviceButton) c.DeviceButton->setInteractable(!isLocalDataChosen);
        if (c.CloudPanel) c.CloudPanel->HandleOnToggleSelection(!isLocalDataChosen);
        if (c.CloudButton) c.CloudButton->setInteractable(isLocalDataChosen);
    }
    SetContentState(SyncConflictState::PROCEED);
}

// Reached after a pick only, since the button is interactable in PROCEED alone.
void PromptSyncConflictController::HandleResolveButtonOnClick() {
    SetContentState(SyncConflictState::CAUTION);
}

// Returns to PROCEED instead of INITIAL because the earlier pick still stands; the warning text is
// built again from it.
void PromptSyncConflictController::HandleCancelButtonOnClick() {
    SetContentState(SyncConflictState::PROCEED);
}

void PromptSyncConflictController::HandleProceedButtonOnClick() {
    // The handlers may let go of the prompt; it stays alive until it has cleared itself.
    auto self = shared_from_this();
    // Unbound before anything is raised, so a second click cannot report the choice twice.
    UnbindButtons();
    if (!ResolveSyncConflict()) return;
    velmo::ActionExtensions::Dispatch(OnModalDismissed);
    // A handler of the events above may have disposed the prompt already, in which case it must
    // not be cleared again.
    if (!IsDisposed()) ClearSelf();
}

// m_HasChosen is needed because m_IsLocalDataChosen starts as false, which would otherwise count
// as a pick of the cloud save.
bool PromptSyncConflictController::ResolveSyncConflict() {
    if (IsDisposed() || !m_HasChosen) return false;
    if (m_IsLocalDataChosen)
        velmo::ActionExtensions::Dispatch(OnLocalDataChosen);
    else
        velmo::ActionExtensions::Dispatch(OnServerDataChosen);
    return true;
}

void PromptSyncConflictController::PlayIn() {
    // Stops an animation still running, so its completion callback cannot fire in the middle of
    // the new one.
    KillSequence();
    m_PlayInOutSequence = detail::BuildDialogPlayIn(this, m_Content ? m_Content->BGGroup.get() : nullptr,
                                                    m_Content ? m_Content->ContentGroup.get() : nullptr,
                                                    SYNC_CONFLICT_TIMING, [this] {
                                                        m_PlayInOutSequence = platform::tween::Sequence();
                                                        PlayInComplete();
                                                    });
}

void PromptSyncConflictController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    BindButtons();
}

void PromptSyncConflictController::PlayOut() {
    // Clicks are cut off first, so no choice can be made while the prompt is leaving.
    UnbindButtons();
    KillSequence();
    // With no content there is nothing to animate, but the completion still has to be reported or
    // the play-out would not end.
    if (!m_Content) {
        PlayOutComplete();
        return;
    }
    m_PlayInOutSequence = detail::BuildDialogPlayOut(
        this, m_Content->BGGroup.get(), m_Content->ContentGroup.get(), SYNC_CONFLICT_TIMING, [this] {
            m_PlayInOutSequence = platform::tween::Sequence();
            PlayOutComplete();
        });
}

void PromptSyncConflictController::BindButtons() {
    if (!m_Content) return;
    // Removes earlier listeners first, so binding twice does not make one click run a handler
    // twice.
    UnbindButtons();
    PromptSyncConflictContent& c = *m_Content;
    if (c.DeviceButton)
        c.DeviceButton->onClick.add(this, &PromptSyncConflictController::HandleDeviceButtonOnClick);
    if (c.CloudButton)
        c.CloudButton->onClick.add(this, &PromptSyncConflictController::HandleCloudButtonOnClick);
    if (c.ResolveButton)
        c.ResolveButton->onClick.add(this, &PromptSyncConflictController::HandleResolveButtonOnClick);
    if (c.ProceedButton)
        c.ProceedButton->onClick.add(this, &PromptSyncConflictController::HandleProceedButtonOnClick);
    if (c.CancelButton)
        c.CancelButton->onClick.add(this, &PromptSyncConflictController::HandleCancelButtonOnClick);
}

// Removes every listener of the five buttons, including those added by other code.
void PromptSyncConflictController::UnbindButtons() {
    if (!m_Content) return;
    PromptSyncConflictContent& c = *m_Content;
    for (platform::ui::Button* button : {c.DeviceButton.get(), c.CloudButton.get(), c.ResolveButton.get(),
                                         c.ProceedButton.get(), c.CancelButton.get()})
        if (button) button->onClick.removeAll();
}

void PromptSyncConflictController::KillSequence() {
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = platform::tween::Sequence();
}

void PromptSyncConflictController::DisposeSelf() {
    // Clears the global only if it still points here; a prompt loaded later may have taken its
    // place.
    if (g_Current.lock().get() == this) g_Current.reset();
    OnModalDismissed.clear();
    OnLocalDataChosen.clear();
    OnServerDataChosen.clear();
    m_LocalUserData = nullptr;
    m_ServerUserData = nullptr;
    // The tween callbacks capture a raw this, so the sequence must not outlive the controller.
    KillSequence();
    // Must come before m_Content is emptied, since UnbindButtons returns early without content.
    UnbindButtons();
    m_Content = nullptr;
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
