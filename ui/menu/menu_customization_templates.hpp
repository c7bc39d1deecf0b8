#pragma once
// The object templates of the main menu's character customisation: the panel, its placeholders,
// the weapon size buttons and the off-screen preview stages.
namespace platform {
class Templates;
}

namespace kvo::zeph {

void RegisterMenuCustomizationTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
