#pragma once
// The templates of the revive, progress, statistics, unlock and kills cards, their rows and the
// unlock card's preview rig.
#include <string>
#include <vector>

namespace platform {
class Templates;
}

namespace kvo::zeph {

// The keys the built-in library lists for them.
const std::vector<std::string>& GameOverCardTemplateKeys();
void RegisterGameOverCardTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
