#pragma once
// The object templates of the settings modal ("ModalSettings_VProc.template"), the customer-support
// form ("ModalCustomerSupport_VProc.template"), the account modal ("ModalAccount_VProc.template")
// and the cheat panel ("ModalCheat_VProc.template", rows "CheatCell_VProc.template"). Each is a
// camera canvas with "BG" (where the screen has a backdrop) and "Content/Panel" holding the
// controls under their reference names.
namespace platform {
class Templates;
}

namespace kvo::zeph {

void RegisterSettingsTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
