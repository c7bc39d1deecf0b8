#include "ui/menu/prompt_sync_conflict_controller.hpp"

#include "platform/core/log.hpp"
#include "platform/core/reset.hpp"
#include "player/data/user_data.hpp"

namespace kvo::zeph {

namespace {

std::weak_ptr<PromptSyncConflictController> g_Current;

PromptSyncConflictController::CopySummary Summarise(const std::shared_ptr<UserData>& userData) {
    PromptSyncConflictController::CopySummary summary;
    if (!userData) return summary;
    summary.Ink = userData->Ink();
    summary.VuzezEdir = userData->VuzezEdir();
    summary.Prestige = userData->Prestige();
    summary.LastSaveDate = userData->LastSaveDate.value_or("");
    return summary;
}

}  // namespace

PLATFORM_RESET_HOOK(prompt_sync_conflict_controller) {
    g_Current.reset();
}

PromptSyncConflictController::PromptSyncConflictController(const std::shared_ptr<UserData>& localUserData,
                                                           const std::shared_ptr<UserData>& serverUserData)
    : m_LocalCopy(Summarise(localUserData)), m_ServerCopy(Summarise(serverUserData)) {}

PromptSyncConflictController::~PromptSyncConflictController() = default;

std::shared_ptr<PromptSyncConflictController> PromptSyncConflictController::Current() {
    return g_Current.lock();
}

void PromptSyncConflictController::Show() {
    if (IsDisposed() || m_IsShown || m_IsConfirmed) return;
    m_IsShown = true;
    g_Current = weak_from_this();
    platform::log::info("[SYNC CONFLICT] - Device copy: Ink " + std::to_string(m_LocalCopy.Ink) +
                        ", Vuzez Edir " + std::to_string(m_LocalCopy.VuzezEdir) + ", rerun " +
                        std::to_string(m_LocalCopy.Prestige) + ", saved " + m_LocalCopy.LastSaveDate +
                        "; cloud copy: Ink " + std::to_string(m_ServerCopy.Ink) + ", Vuzez Edir " +
                        std::to_string(m_ServerCopy.VuzezEdir) + ", rerun " +
                        std::to_string(m_ServerCopy.Prestige) + ", saved " + m_ServerCopy.LastSaveDate);
}

void PromptSyncConflictController::ChooseLocal() {
    if (!m_IsConfirmed) m_Choice = SyncConflictChoice::LOCAL;
}

void PromptSyncConflictController::ChooseServer() {
    if (!m_IsConfirmed) m_Choice = SyncConflictChoice::SERVER;
}

bool PromptSyncConflictController::Confirm() {
    if (IsDisposed() || !m_IsShown || m_IsConfirmed || m_Choice == SyncConflictChoice::NONE) return false;
    m_IsConfirmed = true;
    Close();
    // A handler may dispose the prompt; keep it alive for the raise.
    auto self = weak_from_this().lock();
    if (m_Choice == SyncConflictChoice::LOCAL)
        velmo::ActionExtensions::Dispatch(OnLocalDataChosen);
    else
        velmo::ActionExtensions::Dispatch(OnServerDataChosen);
    return true;
}

void PromptSyncConflictController::Close() {
    m_IsShown = false;
    if (g_Current.lock().get() == this) g_Current.reset();
}

void PromptSyncConflictController::DisposeSelf() {
    Close();
    OnLocalDataChosen.clear();
    OnServerDataChosen.clear();
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
