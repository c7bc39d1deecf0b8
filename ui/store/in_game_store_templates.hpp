#pragma once
// The object templates of the tabbed store ("ModalInGameStore_VProc.template") and of the three
// store cell kinds it lists. Their keys are listed in the built-in template library.
namespace platform {
class Templates;
}

namespace kvo::zeph {

void RegisterInGameStoreTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
