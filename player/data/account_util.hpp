#pragma once
// Asks the player to link an account (with an age and consent gate, and a reminder for
// important moments) and masks an e-mail address for display.
#include <functional>
#include <memory>
#include <string>

namespace kvo::zeph {

class ModalAccountController;

class AccountUtil {
public:
    // Runs the account prompt unless the record already belongs to a linked account. The action
    // is called once the prompt is over, whatever the player chose. One prompt runs at a time: a
    // new call replaces the stored flag and action.
    static void ShowUserSavePromptIfNeeded(std::function<void()> onAccountUpgradeComplete, bool isImportant);

    // The local part as its first character, asterisks and its last character; the at sign and
    // the domain stay. A text without a local part before an at sign comes back unchanged.
    static std::string HideEmail(const std::string& srcEmail);

    // The account modal while the prompt has it open, else null.
    static std::shared_ptr<ModalAccountController> AccountController();

private:
    static void HandleAccountModalDismissed();
    static void CompletePrompt();
};

}  // namespace kvo::zeph
