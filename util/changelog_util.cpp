/*
 * Loads the built-in changelog, decides whether the player has yet to see its version, and shows
 * it in a dialog. These steps share one cached asset: HasUnseenChangelog compares its version with
 * the one in the player's record, Show copies its texts into the dialog's data, and the OK button
 * writes the version back to the record.
 */
#include "util/changelog_util.hpp"

#include <string>

#include "app/changelog/changelog_controller.hpp"
#include "app/changelog/changelog_data_asset.hpp"
#include "app/changelog/changelog_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/reset.hpp"
#include "platform/core/resources.hpp"
#include "player/data/user_data.hpp"

namespace kvo::zeph {

namespace {

std::shared_ptr<ChangelogDataAsset> m_DataAsset;

PLATFORM_RESET_HOOK(kvoZephChangelogUtil) {
    m_DataAsset.reset();
}

}  // namespace

std::shared_ptr<ChangelogDataAsset> ChangelogUtil::DataAsset() {
    if (m_DataAsset) return m_DataAsset;
    platform::Engine* engine = platform::Engine::currentOrNull();
    m_DataAsset = engine ? engine->resources().load<ChangelogDataAsset>(RESOURCE_PATH) : nullptr;
    // Logged at each failing access, since a null result is not kept as an answer.
    if (!m_DataAsset) platform::log::error(std::string("[ChangelogUtil] - No changelog at ") + RESOURCE_PATH);
    return m_DataAsset;
}

bool ChangelogUtil::HasUnseenChangelog() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->UserDataIsInitialized()) return false;
    std::shared_ptr<ChangelogDataAsset> asset = DataAsset();
    if (!asset || asset->Version.empty()) return false;
    // Any difference counts, not just a newer version: last seen "1.3" against an asset at "1.2"
    // gives true.
    return app->UserData()->LastSeenChangelogVersion() != asset->Version;
}

std::shared_ptr<ChangelogController> ChangelogUtil::Show() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) {
        platform::log::error("[ChangelogUtil] - No application to show the changelog");
        return nullptr;
    }
    std::shared_ptr<ChangelogDataAsset> asset = DataAsset();
    if (!asset) return nullptr;
    auto vo = ChangelogDataVO::Create()
                  ->AddHeaderRaw(asset->Header)
                  ->AddVersionRaw(asset->Version)
                  ->AddBodyRaw(asset->Body)
                  ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_OK", [] { HandleOnDismissed(); });
    if (asset->Image) vo->AddDisplayedSprite(asset->Image);
    return app->ShowChangelog(vo);
}

// Fetches the application and asset afresh, as the button's callback captures nothing. Without a
// ready player record nothing is stored.
void ChangelogUtil::HandleOnDismissed() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<ChangelogDataAsset> asset = DataAsset();
    if (asset && app && app->UserDataIsInitialized())
        app->UserData()->SetLastSeenChangelogVersion(asset->Version);
}

}  // namespace kvo::zeph
