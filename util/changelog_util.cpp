#include "util/changelog_util.hpp"

#include <string>

#include "app/changelog/changelog_controller.hpp"
#include "app/changelog/changelog_data_asset.hpp"
#include "app/changelog/changelog_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "player/data/user_data.hpp"

namespace kvo::zeph {

std::shared_ptr<ChangelogDataAsset> ChangelogUtil::LoadChangelogAsset() {
    platform::Engine* engine = platform::Engine::currentOrNull();
    std::shared_ptr<ChangelogDataAsset> asset =
        engine ? engine->resources().load<ChangelogDataAsset>(CHANGELOG_RESOURCE_PATH) : nullptr;
    if (!asset)
        platform::log::error(std::string("[ChangelogUtil] - No changelog at ") + CHANGELOG_RESOURCE_PATH);
    return asset;
}

bool ChangelogUtil::HasUnseenChangelog() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->UserDataIsInitialized()) return false;
    std::shared_ptr<ChangelogDataAsset> asset = LoadChangelogAsset();
    if (!asset || asset->Version.empty()) return false;
    return app->UserData()->LastSeenChangelogVersion() != asset->Version;
}

std::shared_ptr<ChangelogController> ChangelogUtil::Show() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) {
        platform::log::error("[ChangelogUtil] - No application to show the changelog");
        return nullptr;
    }
    std::shared_ptr<ChangelogDataAsset> asset = LoadChangelogAsset();
    if (!asset) return nullptr;
    const std::string version = asset->Version;
    auto vo = ChangelogDataVO::Create()
                  ->AddHeaderRaw(asset->Header)
                  ->AddVersionRaw(version)
                  ->AddBodyRaw(asset->Body)
                  ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_OK", [version] {
                      ZEPHApplication* current = ZEPHApplication::Instance();
                      if (current && current->UserDataIsInitialized())
                          current->UserData()->SetLastSeenChangelogVersion(version);
                  });
    if (asset->Image) vo->AddDisplayedSprite(asset->Image);
    return app->ShowChangelog(vo);
}

}  // namespace kvo::zeph
