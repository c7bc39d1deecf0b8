#include "framework/assets/built_in_libraries.hpp"

#include <algorithm>
#include <stdexcept>

#include "framework/assets/asset_manager_vo.hpp"
#include "framework/assets/asset_platform.hpp"
#include "framework/core/v_in_app_restart_helper.hpp"
#include "framework/project/runtime_path_constants.hpp"
#include "platform/codec/json/json.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"

namespace velmo {

namespace {
const std::string FOLDER = std::string("InitialAssetLibraries/") + AssetPlatform::ANDROID + "/";

std::string StartUpRecordPath() {
    return FOLDER + project::RuntimePathConstants::RESOURCE_AssetManagerVO;
}

void DefineResetScene() {
    platform::Engine* engine = platform::Engine::currentOrNull();
    if (!engine) return;
    const std::string startScene = engine->config().bootScene;
    engine->scenes().define(VInAppRestartHelper::SCENE_RESET, [startScene] {
        platform::Object* root = platform::createObject(VInAppRestartHelper::SCENE_RESET);
        auto* helper = root->add<VInAppRestartHelper>();
        helper->SceneToLoadName = startScene;
        helper->DelayTime = 1.0f;
    });
}
}  // namespace

void registerBuiltInLibrary(platform::Resources& resources, const std::string& path, LibraryVO library) {
    namespace json = platform::codec::json;
    AssetManagerVO startUp;
    if (std::optional<std::string> text = resources.text(StartUpRecordPath())) {
        auto decoded = json::decode<AssetManagerVO>(*text);
        if (!decoded) throw std::runtime_error("[Asset Manager] - Couldn't read " + StartUpRecordPath());
        startUp = std::move(*decoded);
    }
    auto& paths = startUp.InitialAssetLibraries;
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    resources.defineText(StartUpRecordPath(), VAbstractDataVO::ToJSON(startUp));
    resources.defineText(path, VAbstractDataVO::ToJSON(library));
    for (auto& [packageKey, package] : library.Packages) {
        if (!package) continue;
        std::vector<std::string> keys;
        for (auto& [assetKey, asset] : package->Assets) {
            if (asset) keys.push_back(asset->RelativePath);
        }
        resources.definePackage(package->PackageLookupID, std::move(keys));
    }
}

void registerBuiltIns(platform::Resources& resources) {
    const std::string libraryKey = project::RuntimePathConstants::LIBRARY_PROCESSED_TEMPLATES;
    LibraryVO library;
    library.Key = libraryKey;
    for (const char* packageKey :
         {"Package1X", "Package2X", "PackageCommon", project::RuntimePathConstants::PACKAGE_VINTERNAL}) {
        auto package = std::make_shared<PackageVO>();
        package->Key = packageKey;
        package->PackageLookupID = libraryKey + "_" + packageKey;
        package->Type = AssetPackageTypeEnum::INTERNAL;
        library.Packages.set(packageKey, package);
    }
    registerBuiltInLibrary(resources, FOLDER + libraryKey, std::move(library));
    DefineResetScene();
}

}  // namespace velmo
