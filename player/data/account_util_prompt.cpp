// The account prompt: the part of AccountUtil that opens the account modal and the dialogs.
#include "player/data/account_util.hpp"

#include <functional>
#include <memory>
#include <utility>

#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "framework/content/content_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/reset.hpp"
#include "player/data/gdpr_constants.hpp"
#include "player/data/user_data.hpp"
#include "ui/menu/modal_account_controller.hpp"

namespace kvo::zeph {

namespace {

// Decides what a dismissal leads to: the reminder dialog when true, straight completion when
// false.
bool s_IsAccountUpgradeImportant = false;
// The waiting caller's action. It stays here while the modal or a dialog is up, so the button
// handlers need to capture nothing.
std::function<void()> s_OnAccountUpgradeComplete;
std::shared_ptr<ModalAccountController> s_AccountController;

}  // namespace

PLATFORM_RESET_HOOK(kvo_zeph_account_util) {
    s_IsAccountUpgradeImportant = false;
    s_OnAccountUpgradeComplete = nullptr;
    s_AccountController.reset();
}

std::shared_ptr<ModalAccountController> AccountUtil::AccountController() {
    return s_AccountController;
}

void AccountUtil::ShowUserSavePromptIfNeeded(std::function<void()> onAccountUpgradeComplete,
                                             bool isImportant) {
    // Both values are stored before the first early return, because CompletePrompt takes the
    // action from the static and not from the parameter.
    s_IsAccountUpgradeImportant = isImportant;
    s_OnAccountUpgradeComplete = std::move(onAccountUpgradeComplete);

    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) {
        platform::log::error("[AccountUtil] No application is running; the account prompt is skipped.");
        CompletePrompt();
        return;
    }
    std::shared_ptr<UserData> userData = app->UserData();
    if (userData->IsUpgradedAccount()) {
        CompletePrompt();
        return;
    }
    // A player whose consent status rules out an account never reaches the modal. The action then
    // waits for the button of this dialog.
    if (!GDPRConstants::CanUserCreateAnAccount(userData->GDPRConsentStatus())) {
        app->ShowGenericError(
            ErrorGenericDataVO::Create()
                ->AddHeaderKey("CP_NOT_OLD_ENOUGH_HEADER")
                ->AddMessageBodyKey("CP_NOT_OLD_ENOUGH_MESSAGE")
                ->AddWhiteButtonWithCopy("CP_NOT_OLD_ENOUGH_BUTTON", [] { CompletePrompt(); }));
        return;
    }
    // A modal already open for an earlier call serves the new one.
    if (s_AccountController && s_AccountController->IsOpen()) return;
    s_AccountController =
        std::make_shared<ModalAccountController>(ModalAccountController::DisplayState::CONNECT);
    // The handler is attached before Show, so a dismissal cannot come before anyone listens.
    s_AccountController->OnModalDismissed.add([] { HandleAccountModalDismissed(); });
    app->m_ContentManager->Show(s_AccountController);
}

void AccountUtil::HandleAccountModalDismissed() {
    // The modal plays itself out and is disposed by its group.
    s_AccountController.reset();

    ZEPHApplication* app = ZEPHApplication::Instance();
    // The reminder comes at most once per important request. For example, an important call
    // dismissed without linking shows it; OK calls ShowUserSavePromptIfNeeded with false, and a
    // second dismissal then completes here.
    if (!app || app->UserData()->IsUpgradedAccount() || !s_IsAccountUpgradeImportant) {
        CompletePrompt();
        return;
    }
    app->ShowGenericError(
        ErrorGenericDataVO::Create()
            ->AddHeaderKey("CP_IMPORTANT_ACCOUNT_CREATION_HEADER")
            ->AddMessageBodyKey("CP_IMPORTANT_ACCOUNT_CREATION_MESSAGE")
            ->AddDisplayedSprite("LibraryGenericDialogSpritesAssets",
                                 "LibraryGenericDialogSpritesAssets_VUSpriteLookup.template", "NubboLogin")
            ->AddWhiteButtonWithCopy("CP_IMPORTANT_ACCOUNT_CREATION_BUTTON_OK",
                                     [] { ShowUserSavePromptIfNeeded(s_OnAccountUpgradeComplete, false); })
            ->AddBlackButtonWithCopy("CP_IMPORTANT_ACCOUNT_CREATION_BUTTON_NO_THANKS",
                                     [] { CompletePrompt(); }));
}

// Common end of the paths that finish a prompt. The action moves to a local and both statics are
// cleared before it runs, so an action that starts another prompt does not have its new state
// wiped on return. An empty action is accepted.
void AccountUtil::CompletePrompt() {
    std::function<void()> callback = std::move(s_OnAccountUpgradeComplete);
    s_OnAccountUpgradeComplete = nullptr;
    s_IsAccountUpgradeImportant = false;
    if (callback) callback();
}

}  // namespace kvo::zeph
