#pragma once
// The object template of the preloader view ("ViewPreloader_VProc.template"), with its splash,
// title artwork, bottom panel (progress bar, status text, build line, tap-to-begin button) and
// the black blocker over everything.
namespace platform {
class Templates;
}

namespace kvo::zeph {

void RegisterPreloaderTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
