/*
 * Runs the login form's live checks. Finishing or submitting a field first re-evaluates the whole
 * form, which sets the login button and empties the error line, and then checks the edited field
 * alone, which may write a new error. The button therefore reflects both fields, while the error
 * line speaks of the field edited last.
 */
#include "ui/menu/account_login_content.hpp"

namespace kvo::zeph {

void AccountLoginContent::Init(ModalAccountController* parentController, bool mainState) {
    AbstractAccountPanel::Init(parentController, mainState);
    if (HeaderText) HeaderText->setText(Copy("CP_ACCOUNT_LOGIN_HEADER"));
    if (EmailText) EmailText->setText(Copy("CP_ACCOUNT_GENERAL_EMAIL"));
    if (PasswordText) PasswordText->setText(Copy("CP_ACCOUNT_GENERAL_PASSWORD"));
    if (ForgotPasswordText) ForgotPasswordText->setText(Copy("CP_ACCOUNT_LOGIN_FORGOT_PASSWORD"));
    if (LoginText) LoginText->setText(Copy("CP_ACCOUNT_GENERAL_LOGIN"));
    // Sets the button's starting state, so an empty form begins with login disabled.
    CheckInputFields();
}

void AccountLoginContent::AddListeners() {
    // Makes AddListeners repeatable: without it a second call would bind each handler again.
    RemoveListeners();
    if (CloseButton) CloseButton->onClick.add(Panel(), &AbstractAccountPanel::HandleCloseBtnOnClick);
    if (LoginButton) LoginButton->onClick.add(this, &AccountLoginContent::HandleLoginBtnOnClick);
    if (ForgotPasswordButton)
        ForgotPasswordButton->onClick.add(this, &AccountLoginContent::HandleForgotPasswordBtnOnClick);
    // Both events lead to the same handler; should one edit raise both, the second run gives the
    // same result. A missing field yields null entries, which the loop skips.
    for (auto* event :
         {EmailField ? &EmailField->onEndEdit : nullptr, EmailField ? &EmailField->onSubmit : nullptr})
        if (event) event->add(this, &AccountLoginContent::HandleEmailEdited);
    for (auto* event : {PasswordField ? &PasswordField->onEndEdit : nullptr,
                        PasswordField ? &PasswordField->onSubmit : nullptr})
        if (event) event->add(this, &AccountLoginContent::HandlePasswordEdited);
}

void AccountLoginContent::RemoveListeners() {
    if (CloseButton) CloseButton->onClick.remove(Panel(), &AbstractAccountPanel::HandleCloseBtnOnClick);
    if (LoginButton) LoginButton->onClick.remove(this, &AccountLoginContent::HandleLoginBtnOnClick);
    if (ForgotPasswordButton)
        ForgotPasswordButton->onClick.remove(this, &AccountLoginContent::HandleForgotPasswordBtnOnClick);
    for (auto* event :
         {EmailField ? &EmailField->onEndEdit : nullptr, EmailField ? &EmailField->onSubmit : nullptr})
        if (event) event->remove(this, &AccountLoginContent::HandleEmailEdited);
    for (auto* event : {PasswordField ? &PasswordField->onEndEdit : nullptr,
                        PasswordField ? &PasswordField->onSubmit : nullptr})
        if (event) event->remove(this, &AccountLoginContent::HandlePasswordEdited);
}

void AccountLoginContent::HandleEmailEdited(const std::string& text) {
    // Has to come before the validation, because it empties ErrorText and would wipe the message
    // just written.
    CheckInputFields();
    ValidateEmail(text);
}

void AccountLoginContent::HandlePasswordEdited(const std::string& text) {
    CheckInputFields();
    ValidatePassword(text);
}

void AccountLoginContent::CheckInputFields() {
    const std::string email = Email();
    const std::string password = Password();
    const bool ready =
        !email.empty() && !password.empty() && IsValidEmail(email) && IsValidPassword(password);
    if (LoginButton) LoginButton->setInteractable(ready);
    if (ErrorText) ErrorText->setText("");
}

void AccountLoginContent::ValidateEmail(const std::string& text) {
    // The event's text decides only whether there is anything to complain about, so an emptied
    // field shows no error. The validity check reads the field itself.
    ShowError("CP_ACCOUNT_INVALID_EMAIL", !text.empty() && !IsValidEmail(Email()), false);
}

void AccountLoginContent::ValidatePassword(const std::string& text) {
    ShowErrorRaw(PasswordTooShortText(), !text.empty() && !IsValidPassword(Password()), false);
}

void AccountLoginContent::ShowError(const std::string& key, bool show, bool noAsterisk) {
    ShowErrorRaw(Copy(key), show, noAsterisk);
}

void AccountLoginContent::ShowErrorRaw(const std::string& text, bool show, bool noAsterisk) {
    // A false show leaves the line as it is and does not clear it; clearing is left to
    // CheckInputFields.
    if (!show || !ErrorText) return;
    ErrorText->setText(noAsterisk ? text : FormatErrorStringRaw(text));
}

void AccountLoginContent::DisposeSelf() {
    // Unbinds while the widgets and this panel are still intact, before the base class tears down
    // its part, so no later event calls into a disposed form.
    RemoveListeners();
    AbstractAccountPanel::DisposeSelf();
}

}  // namespace kvo::zeph
