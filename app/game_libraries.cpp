#include "app/game_libraries.hpp"

#include <memory>
#include <optional>
#include <stdexcept>

#include "app/loader/blocker_controller.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "app/loader/loader_templates.hpp"
#include "framework/assets/asset_platform.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "framework/assets/library_vo.hpp"
#include "framework/project/runtime_path_constants.hpp"
#include "platform/codec/json/json.hpp"
#include "platform/core/resources.hpp"

namespace kvo::zeph {

namespace {
constexpr const char* PACKAGE_KEY = "PackageCommon";

std::string ProcessedLibraryPath() {
    return std::string("InitialAssetLibraries/") + velmo::AssetPlatform::ANDROID + "/" +
           velmo::project::RuntimePathConstants::LIBRARY_PROCESSED_TEMPLATES;
}
}  // namespace

const std::vector<std::string>& GameBuiltInTemplateKeys() {
    static const std::vector<std::string> keys = {LoaderGenericController::CONTENT_TEMPLATE_ID,
                                                  BlockerController::CONTENT_TEMPLATE_ID};
    return keys;
}

void RegisterGameLibraries(platform::Resources& resources, platform::Templates& templates) {
    namespace json = platform::codec::json;
    const std::string path = ProcessedLibraryPath();
    std::optional<std::string> text = resources.text(path);
    if (!text)
        throw std::logic_error("[ZEPH] - The game's built-in library needs the framework's built-ins at " +
                               path);
    auto decoded = json::decode<velmo::LibraryVO>(*text);
    if (!decoded) throw std::runtime_error("[ZEPH] - Couldn't read " + path + ": " + decoded.error().message);
    velmo::LibraryVO library = std::move(*decoded);

    // The framework's package record is kept and extended; a missing one is made.
    std::shared_ptr<velmo::PackageVO>& package = library.Packages[PACKAGE_KEY];
    if (!package) {
        package = std::make_shared<velmo::PackageVO>();
        package->Key = PACKAGE_KEY;
        package->PackageLookupID = library.Key + "_" + PACKAGE_KEY;
        package->Type = velmo::AssetPackageTypeEnum::INTERNAL;
    }
    for (const std::string& key : GameBuiltInTemplateKeys()) {
        if (package->Assets.contains(key)) continue;
        auto asset = std::make_shared<velmo::AssetVO>();
        asset->Key = key;
        asset->RelativePath = key;
        package->Assets.set(key, asset);
    }
    velmo::registerBuiltInLibrary(resources, path, std::move(library));
    RegisterLoaderTemplates(templates);
}

}  // namespace kvo::zeph
