#pragma once
// The object templates of the store modal: the modal ("ModalStore_VProc.template"), its section
// headers, the three-column grid, the back-to-top button and the four item kinds. Their keys are
// listed in the built-in template library.
namespace platform {
class Templates;
}

namespace kvo::zeph {

void RegisterStoreModalTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
