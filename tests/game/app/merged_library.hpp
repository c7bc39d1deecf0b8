#pragma once
// Assets merged into the library the application holds in memory from its start, in either
// mode: each key is loaded from the resource or template of the same name.
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/built_in_libraries.hpp"
#include "platform/core/resources.hpp"

namespace kvo::zeph::test {

inline void MergeIntoStartupLibrary(platform::Resources& resources, const std::string& name,
                                    const std::vector<std::string>& keys) {
    velmo::LibraryVO library;
    library.Key = "LibraryProcessedTemplates";
    for (const char* packageKey : {"Package1X", "Package2X"}) {
        auto package = std::make_shared<velmo::PackageVO>();
        package->Key = packageKey;
        package->PackageLookupID = std::string("LibraryProcessedTemplates_") + packageKey;
        package->Type = velmo::AssetPackageTypeEnum::INTERNAL;
        for (const std::string& key : keys) {
            auto asset = std::make_shared<velmo::AssetVO>();
            asset->Key = key;
            asset->RelativePath = key;
            package->Assets.set(key, asset);
        }
        library.Packages.set(package->Key, package);
    }
    velmo::registerBuiltInLibrary(resources, "InitialAssetLibraries/ANDROID/" + name, library);
}

}  // namespace kvo::zeph::test
