/*
 * Lays out a form of five input fields, each paired with a Validate method and a private edit
 * handler that take the field's text as an argument. The outcome of the rules is held in bool
 * flags that outlive a single edit, so the error text can be rebuilt from all of them whichever
 * field changed last. Listeners come and go through the AddListeners and RemoveListeners
 * overrides.
 */
#pragma once
// The account modal's REGISTER panel: username, e-mail and password, each confirmed, with live
// validation and one error line per failed rule. Its submit button does nothing, and nothing typed
// into it is logged.
#include <string>

#include "platform/core/ref.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "ui/menu/abstract_account_panel.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class AccountRegisterContent : public AbstractAccountPanel {
public:
    platform::Ref<platform::ui::Text> HeaderText;
    platform::Ref<platform::ui::Text> ErrorText;
    platform::Ref<SFXButton> CloseButton;
    platform::Ref<platform::ui::Text> UsernameText;
    platform::Ref<platform::ui::InputField> UsernameField;
    platform::Ref<platform::ui::Text> EmailText;
    platform::Ref<platform::ui::InputField> EmailField;
    platform::Ref<platform::ui::Text> ConfirmEmailText;
    platform::Ref<platform::ui::InputField> ConfirmEmailField;
    platform::Ref<platform::ui::Text> PasswordText;
    platform::Ref<platform::ui::InputField> PasswordField;
    platform::Ref<platform::ui::Text> ConfirmPasswordText;
    platform::Ref<platform::ui::InputField> ConfirmPasswordField;
    platform::Ref<SFXButton> SubmitButton;
    platform::Ref<platform::ui::Text> SubmitText;

    void Init(ModalAccountController* parentController, bool mainState) override;
    void AddListeners() override;
    void RemoveListeners() override;

    void HandleSubmitBtnOnClick() {}
    void HandleOnRegisterComplete() {}

    void CheckInputFields();
    void ValidateUsername(const std::string& text);
    void ValidateEmail(const std::string& text);
    void ValidateConfirmEmail(const std::string& text);
    void ValidatePassword(const std::string& text);
    void ValidateConfirmPassword(const std::string& text);

protected:
    // A constant answer: it does not depend on what was typed or on which rules failed.
    ModalAccountController::DisplayState CloseTarget() const override {
        return ModalAccountController::DisplayState::CONNECT;
    }
    void DisposeSelf() override;

private:
    void UpdateError();
    // The handler comes as a member pointer of one signature, so the same routine can serve all
    // five fields. The bind flag covers both directions, which keeps attaching and detaching on
    // the same handler.
    void BindField(platform::ui::InputField* field,
                   void (AccountRegisterContent::*handler)(const std::string&), bool bind);
    void HandleUsernameEdited(const std::string& text);
    void HandleEmailEdited(const std::string& text);
    void HandleConfirmEmailEdited(const std::string& text);
    void HandlePasswordEdited(const std::string& text);
    void HandleConfirmPasswordEdited(const std::string& text);
    // A null field reads as empty text, so callers need no check of their own.
    static std::string TextOf(const platform::Ref<platform::ui::InputField>& field) {
        return field ? field->text() : std::string();
    }

    bool m_IsPlayFabError = false;
    std::string m_PlayFabErrorText;
    // These flags start false, so no rule counts as failed until a check has set it.
    bool m_IsEmailValidError = false;
    bool m_DoEmailsMatchError = false;
    bool m_IsPasswordValidError = false;
    bool m_DoPasswordsMatchError = false;
};

}  // namespace kvo::zeph
