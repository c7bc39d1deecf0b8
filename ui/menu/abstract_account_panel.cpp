/*
 * Holds the rules the account panels share: the e-mail and password checks, the copy lookup and
 * the close decision. Init has to run before the close button is used, because it stores the two
 * fields that HandleCloseBtnOnClick chooses by.
 */
#include "ui/menu/abstract_account_panel.hpp"

#include <regex>

#include "app/consent/detail/consent_pages.hpp"
#include "framework/core/action_extensions.hpp"
#include "platform/base/format.hpp"

namespace kvo::zeph {

bool AbstractAccountPanel::IsValidEmail(const std::string& email) {
    static const std::regex rule(R"(^([0-9a-z\.\-!#\$%&'\*\+/=\?\^`{}|~_]+)@([-0-9a-z]+\.)+[-a-z0-9]+$)",
                                 std::regex::icase | std::regex::ECMAScript);
    return std::regex_match(email, rule);
}

bool AbstractAccountPanel::IsValidPassword(const std::string& password) {
    // Counts bytes: "abcde" gives 5 and fails, "abcdef" gives 6 and passes.
    return static_cast<int>(password.size()) >= MIN_PASSWORD_LENGTH;
}

std::string AbstractAccountPanel::Copy(const std::string& key) {
    return detail::ConsentCopy(key);
}

std::string AbstractAccountPanel::PasswordTooShortText() {
    return platform::base::format(Copy("CP_ACCOUNT_PASSWORD_TOO_SHORT"), MIN_PASSWORD_LENGTH);
}

void AbstractAccountPanel::Init(ModalAccountController* parentController, bool mainState) {
    m_ParentController = parentController;
    m_MainDisplayState = mainState;
}

void AbstractAccountPanel::HandleCloseBtnOnClick() {
    // The opening panel has no panel to go back to, so its close is handed to the subscribers and
    // CloseTarget is not asked.
    if (m_MainDisplayState) {
        velmo::ActionExtensions::Dispatch(OnHandleOnCloseAction);
        return;
    }
    if (m_ParentController) m_ParentController->SetState(CloseTarget());
}

void AbstractAccountPanel::DisposeSelf() {
    OnHandleOnCloseAction.clear();
    m_ParentController = nullptr;
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
