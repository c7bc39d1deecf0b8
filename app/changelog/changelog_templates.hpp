#pragma once
// The changelog dialog's object template ("Changelog_VProc.template") and the built-in changelog
// asset at "Data/Changelog/ChangelogData" (registered with the running engine's resources). The
// template's root holds a camera canvas and its content; below it "BG" (the overlay) and
// "Content/Panel" with HeaderText, VersionText, DisplayedImage, BodyScrollRect (its body in
// BodyContent/BodyText) and ButtonContainer, where the dialog puts its buttons "Button0", ...
#include <memory>

namespace platform {
class Templates;
}

namespace kvo::zeph {

class ChangelogDataAsset;

// The changelog that ships with this version.
std::shared_ptr<ChangelogDataAsset> CreateBuiltInChangelog();
void RegisterChangelogTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
