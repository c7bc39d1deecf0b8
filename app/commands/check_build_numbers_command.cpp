/*
 * Holds start-up back while the build is too old, as a loop rather than a single pass.
 * CheckBuildNumbers either completes the command or shows a dialog, whose update button leads to
 * OpenStore; that waits for the next resume and checks again, or checks again at once when the
 * store does not open. m_IsWaitingForResume mirrors the subscription to the application-wide
 * resume event, so the handler is added once and removed once.
 */
#include "app/commands/check_build_numbers_command.hpp"

#include <memory>
#include <string>

#include "app/app_data.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "framework/app/v_application.hpp"
#include "framework/project/build_number_plugin.hpp"
#include "platform/core/log.hpp"
#include "platform/services/services_system.hpp"

namespace kvo::zeph {

namespace {
// Only a result of -1 counts as older; any other result lets the build through.
bool IsOlder(const std::string& build, const std::string& reference) {
    return velmo::plugins::BuildNumberPlugin::CompareBuildNumbers(build, reference) == -1;
}
}  // namespace

void CheckBuildNumbersCommand::ExecuteActual() {
    CheckBuildNumbers();
}

void CheckBuildNumbersCommand::CheckBuildNumbers() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<LaunchData> launch = app ? app->AppData()->Launch : nullptr;
    // Without launch data there is nothing to compare with, so the player goes on.
    if (!launch) {
        CompleteCommand();
        return;
    }
    // The required version is tested first. Build 1.2.0 with 1.3.0 required and 1.5.0 recommended
    // is older than both, and in the other order it would get the dialog that can be declined.
    if (IsOlder(app->BuildNumber, launch->RequiredAppVersion)) {
        ShowRequiredUpdateDialog();
        return;
    }
    if (IsOlder(app->BuildNumber, launch->RecommendedAppVersion)) {
        ShowRecommendedUpdateDialog();
        return;
    }
    CompleteCommand();
}

void CheckBuildNumbersCommand::ShowRequiredUpdateDialog() {
    // The dialog may outlive this command. The captured this is used only after the weak pointer
    // has been locked, and the lock keeps the command alive during the call.
    std::weak_ptr<velmo::AbstractCommand> weak = weak_from_this();
    auto vo = ErrorGenericDataVO::Create()
                  ->AddHeaderKey("CP_MODAL_UPDATE_REQUIRED_HEADER")
                  ->AddMessageTitleKey("CP_MODAL_UPDATE_REQUIRED_TITLE")
                  ->AddMessageBodyKey("CP_MODAL_UPDATE_REQUIRED_BODY")
                  ->AddWhiteButtonWithCopy("CP_MODAL_UPDATE_BUTTON_UPDATE", [this, weak] {
                      if (auto self = weak.lock(); self && !IsDisposed()) OpenStore();
                  });
    ZEPHApplication::Instance()->ShowGenericError(vo);
}

void CheckBuildNumbersCommand::ShowRecommendedUpdateDialog() {
    std::weak_ptr<velmo::AbstractCommand> weak = weak_from_this();
    auto vo = ErrorGenericDataVO::Create()
                  ->AddHeaderKey("CP_MODAL_UPDATE_RECOMMENDED_HEADER")
                  ->AddMessageTitleKey("CP_MODAL_UPDATE_RECOMMENDED_TITLE")
                  ->AddMessageBodyKey("CP_MODAL_UPDATE_RECOMMENDED_BODY")
                  ->AddWhiteButtonWithCopy("CP_MODAL_UPDATE_BUTTON_UPDATE",
                                           [this, weak] {
                                               if (auto self = weak.lock(); self && !IsDisposed())
                                                   OpenStore();
                                           })
                  ->AddBlackButtonWithCopy("CP_MODAL_UPDATE_BUTTON_NO_THANKS", [this, weak] {
                      // Declining is the one button press that completes the command without
                      // another check.
                      if (auto self = weak.lock(); self && !IsDisposed()) CompleteCommand();
                  });
    ZEPHApplication::Instance()->ShowGenericError(vo);
}

void CheckBuildNumbersCommand::OpenStore() {
    // The update button can lead here again while a resume is awaited, and the flag prevents a
    // second subscription. Subscribing comes before the browser call, so a quick return is not
    // missed.
    if (!m_IsWaitingForResume) {
        m_IsWaitingForResume = true;
        velmo::VApplication::OnAppResumed.add(this, &CheckBuildNumbersCommand::HandleOnAppResumed);
    }
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<ConfigData> config = app ? app->AppData()->Config : nullptr;
    const std::string url = config ? config->AppStoreURL() : std::string();
    if (platform::services::browser().open(url)) return;
    // The player never leaves for the store, so no resume would bring the dialog back.
    platform::log::warning("[CheckBuildNumbers] - The store address could not be opened: " + url);
    UnsubscribeFromResume();
    CheckBuildNumbers();
}

// Unsubscribes before the check, so one resume gives one check and the next visit to the store can
// subscribe afresh.
void CheckBuildNumbersCommand::HandleOnAppResumed(void*, const velmo::EventArgs&) {
    UnsubscribeFromResume();
    CheckBuildNumbers();
}

void CheckBuildNumbersCommand::UnsubscribeFromResume() {
    if (!m_IsWaitingForResume) return;
    m_IsWaitingForResume = false;
    velmo::VApplication::OnAppResumed.remove(this, &CheckBuildNumbersCommand::HandleOnAppResumed);
}

// The resume event is static and holds a pointer to this command, so the handler must be gone
// before the command is.
void CheckBuildNumbersCommand::DisposeSelf() {
    UnsubscribeFromResume();
    velmo::AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph
