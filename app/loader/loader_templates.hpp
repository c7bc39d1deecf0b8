#pragma once
// The object templates of the generic loader ("LoaderGeneric_VProc.template") and the blocker
// ("Blocker_VProc.template"). Their keys must also be listed in a library that is in memory
// before the screens are shown (they require no libraries of their own).
namespace platform {
class Templates;
}

namespace kvo::zeph {

void RegisterLoaderTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
