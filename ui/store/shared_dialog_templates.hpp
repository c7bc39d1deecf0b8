#pragma once
// The object templates of the screens the shared dialogs open: the store modal
// ("ModalStore_VProc.template"). Its key is listed in the built-in template library.
namespace platform {
class Templates;
}

namespace kvo::zeph {

void RegisterSharedDialogTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
