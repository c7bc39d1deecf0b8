#pragma once
// Engine fixture with the framework's built-ins and a small test library:
//   "LibraryTest": Package1X (Card -> "Card_VProc.template", Data -> "TestData", Ghost -> "Ghost"),
//                  Package2X (Card -> "Card2X_VProc.template"), PackageCommon (Common ->
//                  "Common_VProc.template")
//   "LibraryHi":   Package2X only (nothing in the 1x mode)
// All packages are built in. A mode of 1x or 2x is set with InitManager.
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/asset_manager.hpp"
#include "framework/assets/asset_mode_vo.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "framework/assets/library_handle.hpp"
#include "framework/assets/package_handle.hpp"
#include "framework/core/v_behaviour.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"
#include "platform/render/sprite.hpp"
#include "platform/testkit/engine_test.hpp"

namespace velmo::test {

class CardMarker : public VBehaviour {
public:
    int Variant = 1;
};

class TestDataAsset : public platform::Asset {
public:
    int Value = 7;
};

inline std::shared_ptr<PackageVO> MakePackage(const std::string& library, const std::string& key,
                                              std::vector<std::pair<std::string, std::string>> assets,
                                              AssetPackageTypeEnum type = AssetPackageTypeEnum::INTERNAL) {
    auto package = std::make_shared<PackageVO>();
    package->Key = key;
    package->PackageLookupID = library + "_" + key;
    package->Type = type;
    if (type != AssetPackageTypeEnum::INTERNAL) package->AssetArchive = std::make_shared<AssetArchiveVO>();
    for (auto& [assetKey, path] : assets) {
        auto asset = std::make_shared<AssetVO>();
        asset->Key = assetKey;
        asset->RelativePath = path;
        package->Assets.set(assetKey, asset);
    }
    return package;
}

inline std::shared_ptr<LibraryVO> MakeLibrary(const std::string& key,
                                              std::vector<std::shared_ptr<PackageVO>> packages) {
    auto library = std::make_shared<LibraryVO>();
    library->Key = key;
    for (auto& p : packages) library->Packages.set(p->Key, p);
    return library;
}

class AssetTest : public platform::testkit::EngineTest {
protected:
    bool m_RegisterBuiltIns = true;
    int m_GhostLoads = 0;

    void registerContent() override {
        platform::Resources& resources = engine().resources();
        if (m_RegisterBuiltIns) {
            registerBuiltIns(resources);
            registerBuiltInLibrary(
                resources, "InitialAssetLibraries/ANDROID/LibraryTest",
                *MakeLibrary(
                    "LibraryTest",
                    {MakePackage("LibraryTest", "Package1X",
                                 {{"Card", "Card_VProc.template"}, {"Data", "TestData"}, {"Ghost", "Ghost"}}),
                     MakePackage("LibraryTest", "Package2X", {{"Card", "Card2X_VProc.template"}}),
                     MakePackage("LibraryTest", "PackageCommon", {{"Common", "Common_VProc.template"}})}));
            registerBuiltInLibrary(resources, "InitialAssetLibraries/ANDROID/LibraryHi",
                                   *MakeLibrary("LibraryHi", {MakePackage("LibraryHi", "Package2X", {})}));
        }
        engine().templates().define(
            "Card_VProc.template",
            [](platform::TemplateContext&, platform::Object& root) { root.add<CardMarker>(); });
        engine().templates().define(
            "Card2X_VProc.template",
            [](platform::TemplateContext&, platform::Object& root) { root.add<CardMarker>()->Variant = 2; });
        engine().templates().define("Common_VProc.template",
                                    [](platform::TemplateContext&, platform::Object&) {});
        resources.defineAsset<TestDataAsset>("TestData", [] { return std::make_shared<TestDataAsset>(); });
        resources.defineAsset("Ghost", platform::AssetFactory([this]() -> std::shared_ptr<platform::Asset> {
                                  ++m_GhostLoads;
                                  return nullptr;
                              }));
    }

    std::shared_ptr<AssetManager> InitManager(bool twoX = false) {
        std::shared_ptr<AssetManager> manager = AssetManager::Instance();
        auto mode = std::make_shared<AssetModeVO>();
        mode->AssetMultiplier = twoX ? 2.0f : 1.0f;
        mode->PackageFallbackOrder = twoX ? AssetModeVO::DEFAULT_PACKAGE_FALLBACK_ORDER_2X
                                          : AssetModeVO::DEFAULT_PACKAGE_FALLBACK_ORDER_1X;
        manager->InitAssetMode(mode);
        return manager;
    }

    // A handle loaded into memory (one frame).
    LibraryHandle* LoadedHandle(const std::string& id, const std::vector<std::string>& libraries) {
        LibraryHandle* handle = LibraryHandle::Create(id, libraries);
        handle->LoadIntoMemory();
        step();
        return handle;
    }

    std::shared_ptr<PackageHandle> Package(const std::string& lookupID) {
        return AssetManager::Instance()->GetLoadedPackageHandle(lookupID);
    }
};

}  // namespace velmo::test
