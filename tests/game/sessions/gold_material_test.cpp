#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/assets/asset_manager.hpp"
#include "framework/assets/asset_mode_vo.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "platform/core/resources.hpp"
#include "platform/render/material.hpp"
#include "platform/render/shader.hpp"
#include "platform/render/texture.hpp"
#include "session_test_fixture.hpp"

namespace kvo::zeph::session_test {
namespace {

using platform::render::Material;
using platform::render::Texture;

// A built-in library of one common package holding the given (key, resource path) assets.
velmo::LibraryVO Library(const std::string& key, std::vector<std::pair<std::string, std::string>> assets) {
    auto package = std::make_shared<velmo::PackageVO>();
    package->Key = "PackageCommon";
    package->PackageLookupID = key + "_PackageCommon";
    for (auto& [assetKey, path] : assets) {
        auto asset = std::make_shared<velmo::AssetVO>();
        asset->Key = assetKey;
        asset->RelativePath = path;
        package->Assets.set(assetKey, asset);
    }
    velmo::LibraryVO library;
    library.Key = key;
    library.Packages.set(package->Key, package);
    return library;
}

class GoldMaterialTest : public SessionTest {
protected:
    std::shared_ptr<Texture> atlas = std::make_shared<Texture>(4, 4);

    void registerContent() override {
        platform::Resources& resources = engine().resources();
        velmo::registerBuiltIns(resources);
        velmo::registerBuiltInLibrary(
            resources, "InitialAssetLibraries/ANDROID/LibraryGoldMaterial",
            Library("LibraryGoldMaterial", {{"GoldReflection.png", "Gold/Reflection"}}));
        velmo::registerBuiltInLibrary(
            resources, "InitialAssetLibraries/ANDROID/LibraryGPCommon",
            Library("LibraryGPCommon", {{"Common_Items_Atlas.mat", "Common/ItemsAtlas"}}));
        resources.defineAsset<Texture>("Gold/Reflection", [] {
            auto cube = std::make_shared<Texture>(2, 2);
            cube->setName("GoldReflection");
            return cube;
        });
        resources.defineAsset<Material>("Common/ItemsAtlas", [this] {
            auto material = std::make_shared<Material>(nullptr, "Common_Items_Atlas");
            material->setMainTexture(atlas);
            return material;
        });
    }

    void SetUp() override {
        SessionTest::SetUp();
        platform::render::Shader::define("ZEPH/Gold", {"_MainTex", "_CubeMap"});
        auto mode = std::make_shared<velmo::AssetModeVO>();
        mode->AssetMultiplier = 1.0f;
        mode->PackageFallbackOrder = velmo::AssetModeVO::DEFAULT_PACKAGE_FALLBACK_ORDER_1X;
        velmo::AssetManager::Instance()->InitAssetMode(mode);
    }
};

TEST_F(GoldMaterialTest, FortuneInTheLoadoutBuildsTheGoldMaterialOnceItsLibrariesAreIn) {
    app.Loadout = {AbilityType::FORTUNE};
    GameSession session(app.Content);
    EXPECT_EQ(session.GoldVuzezEdirMaterial(), nullptr);  // loading
    ASSERT_TRUE(stepUntil([&] { return session.GoldVuzezEdirMaterial() != nullptr; }, 30, "gold material"));
    const Material& gold = *session.GoldVuzezEdirMaterial();
    EXPECT_EQ(gold.name(), "Common_Items_Atlas (Gold)");
    EXPECT_EQ(gold.shader(), platform::render::Shader::find("ZEPH/Gold"));
    EXPECT_EQ(gold.mainTexture(), atlas);
    ASSERT_NE(gold.getTexture("_CubeMap"), nullptr);
    EXPECT_EQ(gold.getTexture("_CubeMap")->name(), "GoldReflection");
    logs().expectNoErrors();
}

TEST_F(GoldMaterialTest, WithoutFortuneNothingIsLoaded) {
    app.Loadout = {AbilityType::MAGNET, AbilityType::SHIELD};
    GameSession session(app.Content);
    step(10);
    EXPECT_EQ(session.GoldVuzezEdirMaterial(), nullptr);
}

}  // namespace
}  // namespace kvo::zeph::session_test
