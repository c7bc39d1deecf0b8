#pragma once
// The changelog of this version: whether the player has still to see it, and showing it.
#include <memory>

namespace kvo::zeph {

class ChangelogController;
class ChangelogDataAsset;

class ChangelogUtil {
public:
    static constexpr const char* RESOURCE_PATH = "Data/Changelog/ChangelogData";
    static constexpr const char* CHANGELOG_RESOURCE_PATH = RESOURCE_PATH;

    ChangelogUtil() = delete;

    // The built-in changelog asset, loaded at the first access and kept; a missing one is looked
    // for again at every access.
    static std::shared_ptr<ChangelogDataAsset> DataAsset();
    // False while the application or its player record is not ready and when the asset is missing
    // or has no version; otherwise whether the player's last seen version differs from it.
    static bool HasUnseenChangelog();
    // Shows the changelog dialog: the asset's header, version and body, its picture when it has
    // one, and an OK button that stores the version as the last one the player has seen. Null
    // (logged) when there is no application or no asset.
    static std::shared_ptr<ChangelogController> Show();

private:
    static void HandleOnDismissed();
};

}  // namespace kvo::zeph
