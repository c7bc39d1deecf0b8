#pragma once
// The world cards' illustration templates, under the keys the episode definitions name.
namespace platform {
class Templates;
}

namespace kvo::zeph {

void RegisterCardLayoutTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
