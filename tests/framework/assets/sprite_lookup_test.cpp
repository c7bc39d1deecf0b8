#include <gtest/gtest.h>

#include "framework/assets/abstract_asset_platform_swapper.hpp"
#include "framework/assets/canvas_scaler_platform_swapper.hpp"
#include "framework/assets/image_asset_platform_swapper.hpp"
#include "framework/assets/load_scene_command.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/render/shader.hpp"
#include "platform/render/texture.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "tests/framework/assets/asset_test_fixture.hpp"

using namespace velmo;
using namespace velmo::test;

namespace {

// A sprite lookup in LibraryUI's PackageCommon, holding "Star".
class SpriteLookupTest : public AssetTest {
protected:
    std::shared_ptr<platform::render::Sprite> star;
    std::vector<float> progress;
    bool sceneBuilt = false;

    void registerContent() override {
        AssetTest::registerContent();
        star =
            platform::render::Sprite::create(platform::render::Texture::white(), platform::Rect(0, 0, 1, 1));
        engine().templates().define("LibraryUI_VUSpriteLookup.template",
                                    [this](platform::TemplateContext&, platform::Object& root) {
                                        root.add<SpriteAtlasLookup>()->AddSpriteByName("Star", star);
                                    });
        engine().templates().define("Icon.template", [](platform::TemplateContext&, platform::Object& root) {
            root.add<platform::ui::Image>();
            auto* swapper = root.add<ImageAssetPlatformSwapper>();
            swapper->SpriteAtlasLookupName = "LibraryUI_VUSpriteLookup.template";
            swapper->SpriteName = "Star";
        });
        engine().templates().define(
            "Canvas.template", [](platform::TemplateContext&, platform::Object& root) {
                root.add<platform::ui::CanvasScaler>();
                root.add<CanvasScalerPlatformSwapper>()->OriginalPixelsPerUnit = 100.0f;
            });
        engine().scenes().define("Extra", [this] { sceneBuilt = true; });
    }

    void LoadUILibrary() {
        AssetManager::Instance()->AddLibraryVO(MakeLibrary(
            "LibraryUI",
            {MakePackage("LibraryUI", "PackageCommon",
                         {{"LibraryUI_VUSpriteLookup.template", "LibraryUI_VUSpriteLookup.template"}})}));
        LoadedHandle("UI", {"LibraryUI"});
    }
};

TEST_F(SpriteLookupTest, SpritesAreFoundByExactNameAndMissingNamesLogAnError) {
    InitManager();
    LoadUILibrary();
    auto* lookup =
        AssetManager::Instance()->GetManagedComponent<SpriteAtlasLookup>("LibraryUI_VUSpriteLookup.template");
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->GetSpriteByName("Star"), star);
    EXPECT_EQ(lookup->GetSpriteByName("star"), nullptr);
    EXPECT_TRUE(logs().contains("[SpriteAtlasLookup] Sprite with name star doesn't exist in the lookup!"));
    EXPECT_FALSE(lookup->AddSpriteByName("Star", nullptr));
    EXPECT_EQ(lookup->GetSpriteByName("Star"), star);
    lookup->AddEmptyEntry();
    EXPECT_TRUE(lookup->HasSpriteByName(""));
}

TEST_F(SpriteLookupTest, TheImageSwapperSetsItsSpriteFromTheNamedLookupOnCreation) {
    InitManager();
    LoadUILibrary();
    platform::Object* icon = instantiate("Icon.template");
    EXPECT_EQ(icon->get<platform::ui::Image>()->sprite(), star);
}

TEST_F(SpriteLookupTest, TheCanvasSwapperDividesThePixelsPerUnitByTheModeMultiplier) {
    // Before the mode is set the scaler keeps its value.
    platform::Object* before = instantiate("Canvas.template");
    before->get<platform::ui::CanvasScaler>()->setReferencePixelsPerUnit(64.0f);
    EXPECT_EQ(before->get<platform::ui::CanvasScaler>()->referencePixelsPerUnit(), 64.0f);
    InitManager(/*twoX=*/true);
    EXPECT_EQ(instantiate("Canvas.template")->get<platform::ui::CanvasScaler>()->referencePixelsPerUnit(),
              50.0f);
    AssetManager::Instance()->CurrentAssetMode()->AssetMultiplier = 1.0f;
    EXPECT_EQ(instantiate("Canvas.template")->get<platform::ui::CanvasScaler>()->referencePixelsPerUnit(),
              100.0f);
}

TEST_F(SpriteLookupTest, ShaderLookupsAreRememberedAndSceneLoadsCompleteWithoutProgressWhenDoneAtOnce) {
    EXPECT_EQ(AbstractAssetPlatformSwapper::GetCachedShader("Late/Shader"), nullptr);
    platform::render::Shader::define("Late/Shader", {});
    EXPECT_EQ(AbstractAssetPlatformSwapper::GetCachedShader("Late/Shader"), nullptr);

    InitManager();
    bool completed = false;
    auto command = std::make_shared<LoadSceneCommand>("Extra", [this](float p) { progress.push_back(p); });
    command->OnComplete.add([&](void*, const EventArgs&) { completed = true; });
    // Started inside a frame's update, the scene is built at that frame's end: the first poll finds it done.
    AssetManager::Instance()->UpdateHandle()->CallLaterFrames(1, [&] { command->Execute(); });
    step(2);
    EXPECT_TRUE(sceneBuilt);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(progress.empty());
    EXPECT_TRUE(command->IsDisposed());
}

}  // namespace
