/*
 * Runs the registration form's live checks. As in the login form, an edit first re-evaluates the
 * button and clears the error line, then validates the edited field. Here the results are kept in
 * one flag per kind of error, and UpdateError rebuilds the whole text from them, so errors of
 * several fields stay visible together. The flags for e-mail and password also cover their
 * confirmation fields, which are rechecked whenever the main field changes.
 */
#include "ui/menu/account_register_content.hpp"

namespace kvo::zeph {

void AccountRegisterContent::Init(ModalAccountController* parentController, bool mainState) {
    AbstractAccountPanel::Init(parentController, mainState);
    if (HeaderText) HeaderText->setText(Copy("CP_ACCOUNT_REGISTER_HEADER"));
    if (UsernameText) UsernameText->setText(Copy("CP_ACCOUNT_GENERAL_USERNAME"));
    if (EmailText) EmailText->setText(Copy("CP_ACCOUNT_GENERAL_EMAIL"));
    if (ConfirmEmailText) ConfirmEmailText->setText(Copy("CP_ACCOUNT_GENERAL_CONFIRM_EMAIL"));
    if (PasswordText) PasswordText->setText(Copy("CP_ACCOUNT_GENERAL_PASSWORD"));
    if (ConfirmPasswordText) ConfirmPasswordText->setText(Copy("CP_ACCOUNT_GENERAL_CONFIRM_PASSWORD"));
    if (SubmitText) SubmitText->setText(Copy("CP_ACCOUNT_GENERAL_SUBMIT"));
    if (ErrorText) ErrorText->setText("");
    // Needs the fields only, and leaves submit disabled until they are filled in.
    CheckInputFields();
}

// Adds or removes one handler on both of a field's events, so AddListeners and RemoveListeners can
// pass the same pairs and stay in step. A field bound in one has to be listed in the other too.
void AccountRegisterContent::BindField(platform::ui::InputField* field,
                                       void (AccountRegisterContent::*handler)(const std::string&),
                                       bool bind) {
    if (!field) return;
    for (auto* event : {&field->onEndEdit, &field->onSubmit}) {
        if (bind)
            event->add(this, handler);
        else
            event->remove(this, handler);
    }
}

void AccountRegisterContent::AddListeners() {
    // Drops earlier bindings, so calling this twice still leaves one of each.
    RemoveListeners();
    if (CloseButton) CloseButton->onClick.add(Panel(), &AbstractAccountPanel::HandleCloseBtnOnClick);
    if (SubmitButton) SubmitButton->onClick.add(this, &AccountRegisterContent::HandleSubmitBtnOnClick);
    BindField(UsernameField.get(), &AccountRegisterContent::HandleUsernameEdited, true);
    BindField(EmailField.get(), &AccountRegisterContent::HandleEmailEdited, true);
    BindField(ConfirmEmailField.get(), &AccountRegisterContent::HandleConfirmEmailEdited, true);
    BindField(PasswordField.get(), &AccountRegisterContent::HandlePasswordEdited, true);
    BindField(ConfirmPasswordField.get(), &AccountRegisterContent::HandleConfirmPasswordEdited, true);
}

void AccountRegisterContent::RemoveListeners() {
    if (CloseButton) CloseButton->onClick.remove(Panel(), &AbstractAccountPanel::HandleCloseBtnOnClick);
    if (SubmitButton) SubmitButton->onClick.remove(this, &AccountRegisterContent::HandleSubmitBtnOnClick);
    BindField(UsernameField.get(), &AccountRegisterContent::HandleUsernameEdited, false);
    BindField(EmailField.get(), &AccountRegisterContent::HandleEmailEdited, false);
    BindField(ConfirmEmailField.get(), &AccountRegisterContent::HandleConfirmEmailEdited, false);
    BindField(PasswordField.get(), &AccountRegisterContent::HandlePasswordEdited, false);
    BindField(ConfirmPasswordField.get(), &AccountRegisterContent::HandleConfirmPasswordEdited, false);
}

void AccountRegisterContent::HandleUsernameEdited(const std::string& text) {
    // Clears the error text, so it has to run before the validation that writes it again; the
    // other edit handlers keep the same order.
    CheckInputFields();
    ValidateUsername(text);
}

void AccountRegisterContent::HandleEmailEdited(const std::string& text) {
    CheckInputFields();
    ValidateEmail(text);
}

void AccountRegisterContent::HandleConfirmEmailEdited(const std::string& text) {
    CheckInputFields();
    ValidateConfirmEmail(text);
}

void AccountRegisterContent::HandlePasswordEdited(const std::string& text) {
    CheckInputFields();
    ValidatePassword(text);
}

void AccountRegisterContent::HandleConfirmPasswordEdited(const std::string& text) {
    CheckInputFields();
    ValidateConfirmPassword(text);
}

void AccountRegisterContent::CheckInputFields() {
    const std::string username = TextOf(UsernameField);
    const std::string email = TextOf(EmailField);
    const std::string password = TextOf(PasswordField);
    // The confirmations need no empty check of their own: an empty one cannot equal a main field
    // that is not empty.
    const bool ready = !username.empty() && !email.empty() && !password.empty() && IsValidEmail(email) &&
                       IsValidPassword(password) && email == TextOf(ConfirmEmailField) &&
                       password == TextOf(ConfirmPasswordField);
    if (SubmitButton) SubmitButton->setInteractable(ready);
    if (ErrorText) ErrorText->setText("");
    // Dropped along with the text; if it stayed set, the next UpdateError would print
    // m_PlayFabErrorText again after the user has edited the form.
    m_IsPlayFabError = false;
}

void AccountRegisterContent::ValidateUsername(const std::string&) {
    // A username has no format rule and sets no flag. The call is still needed, because
    // CheckInputFields has just emptied the line and the other fields' errors have to be put back.
    UpdateError();
}

void AccountRegisterContent::ValidateEmail(const std::string&) {
    const std::string email = TextOf(EmailField);
    // Set before the call below, which ends in UpdateError and would otherwise draw the old value.
    m_IsEmailValidError = !email.empty() && !IsValidEmail(email);
    ValidateConfirmEmail(TextOf(ConfirmEmailField));
}

void AccountRegisterContent::ValidateConfirmEmail(const std::string&) {
    const std::string email = TextOf(EmailField);
    const std::string confirm = TextOf(ConfirmEmailField);
    m_DoEmailsMatchError = !email.empty() && !confirm.empty() && email != confirm;
    UpdateError();
}

void AccountRegisterContent::ValidatePassword(const std::string&) {
    const std::string password = TextOf(PasswordField);
    m_IsPasswordValidError = !password.empty() && !IsValidPassword(password);
    // Rechecks the pair for the same reason as the e-mail, and redraws the errors through it.
    ValidateConfirmPassword(TextOf(ConfirmPasswordField));
}

void AccountRegisterContent::ValidateConfirmPassword(const std::string&) {
    const std::string password = TextOf(PasswordField);
    const std::string confirm = TextOf(ConfirmPasswordField);
    // Independent of the length rule: "123" against "124" raises both the too-short and the
    // mismatch line.
    m_DoPasswordsMatchError = !password.empty() && !confirm.empty() && password != confirm;
    UpdateError();
}

// Writes one "* " line per set flag, in the fixed order below, each ending in a line break. E-mail
// "abc", confirmation "abd" and password "123" with no confirmation give three lines: invalid
// e-mail, e-mail mismatch, password too short. With no flag set the text is empty, which clears
// the line.
void AccountRegisterContent::UpdateError() {
    std::string text;
    auto line = [&text](bool flag, const std::string& message) {
        if (flag) text += FormatErrorStringRaw(message) + "\n";
    };
    line(m_IsPlayFabError, m_PlayFabErrorText);
    line(m_IsEmailValidError, Copy("CP_ACCOUNT_INVALID_EMAIL"));
    line(m_DoEmailsMatchError, Copy("CP_ACCOUNT_EMAIL_MISMATCH"));
    line(m_IsPasswordValidError, PasswordTooShortText());
    line(m_DoPasswordsMatchError, Copy("CP_ACCOUNT_PASSWORD_MISMATCH"));
    if (ErrorText) ErrorText->setText(text);
}

void AccountRegisterContent::DisposeSelf() {
    // Comes before the base class disposal, so the fields and buttons hold no handler of a panel
    // that is being torn down.
    RemoveListeners();
    AbstractAccountPanel::DisposeSelf();
}

}  // namespace kvo::zeph
