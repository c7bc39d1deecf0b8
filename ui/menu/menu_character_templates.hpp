#pragma once
// The object templates of the main menu's character and ability panels, their buttons and the
// off-screen stages.
namespace platform {
class Templates;
}

namespace kvo::zeph {

void RegisterMenuCharacterTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
