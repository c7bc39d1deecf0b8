#pragma once
// The account modal's CONNECT panel: its register and login buttons close the modal and start the
// cloud service's account link. The social buttons are never bound.
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"
#include "ui/menu/abstract_account_panel.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class AccountRegisterContent;

class AccountConnectContent : public AbstractAccountPanel {
public:
    platform::Ref<platform::ui::Text> HeaderText;
    platform::Ref<platform::ui::Text> MessageText;
    platform::Ref<SFXButton> CloseButton;
    platform::Ref<AccountRegisterContent> RegisterContent;
    platform::Ref<SFXButton> RegisterButton;
    platform::Ref<platform::ui::Text> RegisterText;
    platform::Ref<SFXButton> LoginButton;
    platform::Ref<platform::ui::Text> LoginText;
    platform::Ref<SFXButton> FacebookButton;
    platform::Ref<SFXButton> GoogleButton;

    void Init(ModalAccountController* parentController, bool mainState) override;
    void AddListeners() override;
    void RemoveListeners() override;

    void HandleRegisterBtnOnClick();
    void HandleLoginBtnOnClick();
    void HandleFacebookBtnOnClick() {}
    void HandleGoogleBtnOnClick() {}

protected:
    ModalAccountController::DisplayState CloseTarget() const override {
        return ModalAccountController::DisplayState::LOGIN;
    }
};

}  // namespace kvo::zeph
