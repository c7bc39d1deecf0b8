// The generic error dialog, the fatal error and the restart prompts.
#include <memory>
#include <string>
#include <utility>

#include "app/commands/show_fatal_error_command.hpp"
#include "app/dialogs/error_generic_controller.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "framework/content/content_group.hpp"
#include "framework/content/content_manager.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scenes.hpp"
#include "platform/render/camera.hpp"

namespace kvo::zeph {

void ZEPHApplication::RestartApp() {
    ++m_RestartRequests;
    platform::log::info("[ZEPH] Restarting the app");
    if (m_BlackOverlayCamera) m_BlackOverlayCamera->object().setActive(true);
    platform::Scenes& scenes = platform::scenes();
    if (scenes.has(RESET_SCENE))
        scenes.load(RESET_SCENE);
    else
        scenes.restartApplication();
}

void ZEPHApplication::RestartAppDueToAccountChange() {
    auto vo = ErrorGenericDataVO::Create()
                  ->AddHeaderKey("CP_MODAL_RESTART_HEADER")
                  ->AddMessageTitleKey("CP_MODAL_RESTART_ACCOUNT_CHANGED_TITLE")
                  ->AddMessageBodyKey("CP_MODAL_RESTART_BODY")
                  ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_OK", [this] { RestartApp(); });
    ShowGenericError(vo);
}

void ZEPHApplication::RestartAppDueToNoConnectionRetry() {
    ShowGenericError(ErrorGenericDataVO::Create()
                         ->AddHeaderKey("CP_MODAL_RESTART_HEADER")
                         ->AddMessageTitleKey("CP_MODAL_RESTART_NEW_CONNECTION_TITLE")
                         ->AddMessageBodyKey("CP_MODAL_RESTART_BODY")
                         ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_OK", [this] { RestartApp(); }));
}

void ZEPHApplication::RestartAppDueToGDPRChange() {
    ShowGenericError(ErrorGenericDataVO::Create()
                         ->AddHeaderKey("CP_MODAL_RESTART_HEADER")
                         ->AddMessageTitleKey("CP_MODAL_RESTART_PRIVACY_CHANGED_TITLE")
                         ->AddMessageBodyKey("CP_MODAL_RESTART_BODY")
                         ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_OK", [this] { RestartApp(); }));
}

std::shared_ptr<ErrorGenericController> ZEPHApplication::ShowGenericError(
    std::shared_ptr<ErrorGenericDataVO> vo) {
    return ShowGenericError(std::move(vo), DEFAULT_DIALOG_GROUP);
}

std::shared_ptr<ErrorGenericController> ZEPHApplication::ShowGenericError(
    std::shared_ptr<ErrorGenericDataVO> vo, const std::string& forcedLayer) {
    auto controller = std::make_shared<ErrorGenericController>(std::move(vo), forcedLayer);
    ShowDialog(controller, forcedLayer);
    return controller;
}

void ZEPHApplication::ShowDialog(const std::shared_ptr<ErrorGenericController>& controller,
                                 const std::string& group) {
    std::erase_if(m_OpenDialogs, [](const auto& entry) { return entry.second->IsDisposed(); });
    velmo::ContentGroup* contentGroup = GetContentGroup(group);
    if (!m_ContentManager || !contentGroup) {
        platform::log::error("[ZEPH] No content group " + group + " for the dialog " +
                             controller->DataVO()->Header);
        controller->Dispose();
        return;
    }
    platform::log::info("[ZEPH] Dialog in " + group + ": " + controller->DataVO()->Header);
    // Forced: a dialog open in the group plays out without running a callback. One still waiting
    // for its turn is dropped by the group and would never open; like a replaced dialog it ends
    // after this call, on the next frame.
    auto waiting = std::dynamic_pointer_cast<ErrorGenericController>(contentGroup->PendingController());
    m_ContentManager->Show(controller, true);
    if (waiting && waiting != contentGroup->PendingController() &&
        waiting != contentGroup->ActiveController()) {
        if (m_UpdateHandle && !m_UpdateHandle->IsDisposed())
            m_UpdateHandle->CallLaterFrames(1, [waiting] { waiting->Dispose(); });
        else
            waiting->Dispose();
    }
    m_OpenDialogs.emplace_back(group, controller);
}

std::shared_ptr<ErrorGenericController> ZEPHApplication::OpenDialog(const std::string& group) const {
    for (auto it = m_OpenDialogs.rbegin(); it != m_OpenDialogs.rend(); ++it)
        if (it->first == group && !it->second->IsDisposed()) return it->second;
    return nullptr;
}

void ZEPHApplication::ShowFatalError(bool shouldWipeUserData) {
    if (m_ShowFatalErrorCommand) {
        platform::log::error(
            "Error happened while showing the Fatal Error. Just restart the App right away.");
        RestartApp();
        return;
    }
    m_ShowFatalErrorCommand = std::make_shared<ShowFatalErrorCommand>(shouldWipeUserData);
    m_ShowFatalErrorCommand->Execute();
}

}  // namespace kvo::zeph
