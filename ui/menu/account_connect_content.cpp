/*
 * Fills the connect panel's texts and ties its buttons to the shared close handler and to the
 * account link. The register and login buttons take the same path: close first, then link. Widgets
 * absent from the template are skipped.
 */
#include "ui/menu/account_connect_content.hpp"

#include "player/cloud/engine_services_api.hpp"

namespace kvo::zeph {

void AccountConnectContent::Init(ModalAccountController* parentController, bool mainState) {
    AbstractAccountPanel::Init(parentController, mainState);
    if (HeaderText) HeaderText->setText(Copy("CP_ACCOUNT_CONNECT_HEADER"));
    if (MessageText) MessageText->setText(Copy("CP_ACCOUNT_CONNECT_MESSAGE"));
    if (RegisterText) RegisterText->setText(Copy("CP_ACCOUNT_REGISTER_HEADER"));
    if (LoginText) LoginText->setText(Copy("CP_ACCOUNT_CONNECT_LOGIN"));
}

void AccountConnectContent::AddListeners() {
    // Removing first keeps a repeated call from binding a handler twice, which would start the
    // link twice on one click.
    RemoveListeners();
    if (CloseButton) CloseButton->onClick.add(Panel(), &AbstractAccountPanel::HandleCloseBtnOnClick);
    if (RegisterButton) RegisterButton->onClick.add(this, &AccountConnectContent::HandleRegisterBtnOnClick);
    if (LoginButton) LoginButton->onClick.add(this, &AccountConnectContent::HandleLoginBtnOnClick);
}

void AccountConnectContent::RemoveListeners() {
    if (CloseButton) CloseButton->onClick.remove(Panel(), &AbstractAccountPanel::HandleCloseBtnOnClick);
    if (RegisterButton)
        RegisterButton->onClick.remove(this, &AccountConnectContent::HandleRegisterBtnOnClick);
    if (LoginButton) LoginButton->onClick.remove(this, &AccountConnectContent::HandleLoginBtnOnClick);
}

void AccountConnectContent::HandleRegisterBtnOnClick() {
    // Goes through the shared rule, so the modal closes if it opened with this panel and otherwise
    // switches to LOGIN. The link call below uses no member of the panel, so it does not depend on
    // the panel outliving the close.
    HandleCloseBtnOnClick();
    EngineServicesAPI::LinkAnonymousAccountToEngine();
}

void AccountConnectContent::HandleLoginBtnOnClick() {
    HandleCloseBtnOnClick();
    EngineServicesAPI::LinkAnonymousAccountToEngine();
}

}  // namespace kvo::zeph
