#pragma once
// The main menu's templates: the view with its header and episode select, the world, stage and
// details cards, the bosses' face-off art, the settings and roadmap modals and the roadmap's rows.
#include <string>
#include <vector>

namespace platform {
class Templates;
}

namespace kvo::zeph {

// Also defines the built-in roadmap data asset.
void RegisterMainMenuTemplates(platform::Templates& templates);
// The keys of the templates above that screens make through the asset manager.
const std::vector<std::string>& MainMenuTemplateKeys();

}  // namespace kvo::zeph
