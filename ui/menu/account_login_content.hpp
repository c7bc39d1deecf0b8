/*
 * Declares a form that keeps no copy of what is typed: the checks read both fields afresh through
 * Email and Password, and their results live in the login button's state and in one error line.
 */
#pragma once
// The account modal's LOGIN panel: an e-mail and password form with live validation. Its login
// and forgot-password buttons do nothing, and nothing typed into it is logged.
#include <string>

#include "platform/core/ref.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "ui/menu/abstract_account_panel.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class AccountLoginContent : public AbstractAccountPanel {
public:
    platform::Ref<platform::ui::Text> HeaderText;
    // One line shared by both fields, so a new message replaces the previous one.
    platform::Ref<platform::ui::Text> ErrorText;
    platform::Ref<SFXButton> CloseButton;
    platform::Ref<platform::ui::Text> EmailText;
    platform::Ref<platform::ui::InputField> EmailField;
    platform::Ref<platform::ui::Text> PasswordText;
    platform::Ref<platform::ui::InputField> PasswordField;
    platform::Ref<SFXButton> ForgotPasswordButton;
    platform::Ref<platform::ui::Text> ForgotPasswordText;
    platform::Ref<SFXButton> LoginButton;
    platform::Ref<platform::ui::Text> LoginText;

    void Init(ModalAccountController* parentController, bool mainState) override;
    void AddListeners() override;
    void RemoveListeners() override;

    // Bound to the button by AddListeners, so a click on the enabled button arrives here and has
    // no effect.
    void HandleLoginBtnOnClick() {}
    void HandleForgotPasswordBtnOnClick() {}
    void HandleOnLoginComplete() {}
    void HandleOnSendRecoveryEmailComplete() {}

    // Also empties the error line, so call it before ValidateEmail or ValidatePassword, not after.
    void CheckInputFields();
    void ValidateEmail(const std::string& text);
    void ValidatePassword(const std::string& text);
    // Takes a copy key and looks it up; ShowErrorRaw takes finished text, which the too-short
    // message needs because it has a number formatted in.
    void ShowError(const std::string& key, bool show, bool noAsterisk);
    void ShowErrorRaw(const std::string& text, bool show, bool noAsterisk);

protected:
    // Used when the modal opened with another panel; otherwise a close ends the modal without
    // asking for it.
    ModalAccountController::DisplayState CloseTarget() const override {
        return ModalAccountController::DisplayState::CONNECT;
    }
    void DisposeSelf() override;

private:
    void HandleEmailEdited(const std::string& text);
    void HandlePasswordEdited(const std::string& text);
    // A missing field reads as empty, which fails the form check and keeps login disabled.
    std::string Email() const { return EmailField ? EmailField->text() : std::string(); }
    std::string Password() const { return PasswordField ? PasswordField->text() : std::string(); }
};

}  // namespace kvo::zeph
