#include "player/data/account_util.hpp"

#include <utility>

#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/reset.hpp"
#include "player/data/gdpr_constants.hpp"
#include "player/data/user_data.hpp"
#include "ui/menu/modal_account_controller.hpp"

namespace kvo::zeph {

namespace {

bool s_IsAccountUpgradeImportant = false;
std::function<void()> s_OnAccountUpgradeComplete;
std::shared_ptr<ModalAccountController> s_AccountController;

// Byte offset of the code point at index `count` of a UTF-8 text (the text's size past its end).
size_t CodePointOffset(const std::string& text, size_t count) {
    size_t offset = 0;
    while (offset < text.size() && count > 0) {
        ++offset;
        while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) ++offset;
        --count;
    }
    return offset;
}

size_t CodePointCount(const std::string& text, size_t byteEnd) {
    size_t count = 0;
    for (size_t i = 0; i < byteEnd && i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
    return count;
}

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
    s_AccountController->OnModalDismissed.add([] { HandleAccountModalDismissed(); });
}

void AccountUtil::HandleAccountModalDismissed() {
    if (std::shared_ptr<ModalAccountController> modal = std::move(s_AccountController)) modal->Dispose();
    s_AccountController.reset();

    ZEPHApplication* app = ZEPHApplication::Instance();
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

void AccountUtil::CompletePrompt() {
    std::function<void()> callback = std::move(s_OnAccountUpgradeComplete);
    s_OnAccountUpgradeComplete = nullptr;
    s_IsAccountUpgradeImportant = false;
    if (callback) callback();
}

std::string AccountUtil::HideEmail(const std::string& srcEmail) {
    const size_t at = srcEmail.find('@');
    // No local part to mask: an empty text, no at sign, or an at sign first.
    if (at == std::string::npos || at == 0) return srcEmail;
    // i: the at sign's position minus one, counted in characters.
    const size_t i = CodePointCount(srcEmail, at) - 1;
    const size_t firstEnd = CodePointOffset(srcEmail, 1);
    std::string result = srcEmail.substr(0, firstEnd);
    result.append(i, '*');
    result.append(srcEmail, CodePointOffset(srcEmail, i), std::string::npos);
    return result;
}

}  // namespace kvo::zeph
