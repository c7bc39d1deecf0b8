/*
 * Checks the renderer that turns a character and skin into portrait textures. The tests build a
 * renderer, subscribe to its events and call CreatePortraits, then step frames until the renderer
 * has disposed itself. Portraits arrive through OnPortraitCreated and the end through OnComplete,
 * so listeners are attached before the call. Renderers share a static index, which spaces them
 * apart in the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "framework/assets/asset_manager.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/render/texture.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "tests/game/app/zeph_app_test.hpp"
#include "ui/menu/character_portrait_ui_model.hpp"
#include "ui/menu/ui_model.hpp"

namespace kvo::zeph::test {
namespace {

using platform::Vec3;

class CharacterPortraitUIModelTest : public ZephAppTest {
protected:
    // A fatal failure in the base SetUp only leaves that function, so it is tested here before
    // app() is used. Each test then gets its own empty UserData.
    void SetUp() override {
        ZephAppTest::SetUp();
        if (HasFatalFailure()) return;
        app().SetUserData(std::make_shared<UserData>());
    }

    static CharacterPortraitUIModel* Make() {
        return velmo::AssetManager::Instance()->CreateUnmanagedComponent<CharacterPortraitUIModel>(
            CharacterPortraitUIModel::TEMPLATE_ID);
    }
};

TEST_F(CharacterPortraitUIModelTest, RenderersSitFiveApartFarBelowWithTheCameraOfTheirCharacter) {
    struct Case {
        CharacterType character;
        Vec3 root;
        float z;
    };
    const Case cases[] = {{CharacterType::NUBBO, Vec3(0.04f, 1.2f, 0.0f), -3.8f},
                          {CharacterType::GRUMO, Vec3(-0.08f, 1.25f, 0.0f), -3.8f},
                          {CharacterType::VESKA, Vec3(0.04f, 1.1f, 0.0f), -3.8f}};
    // The index is static and may already have advanced, so positions are checked relative to its
    // value now. If it starts at 2, the three renderers sit at x = 10, 15 and 20, and the index
    // ends at 5.
    const int first = CharacterPortraitUIModel::UIModelIndex();
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumMemberName(c.character));
        CharacterPortraitUIModel* renderer = Make();
        EXPECT_EQ(renderer->sceneObject().transform().localPosition(),
                  Vec3(5.0f * float(first + k), -1500.0f, 0.0f));
        // The start-up asset mode here is 2X: 256 × 2 on each side, with a depth buffer.
        const auto& target = renderer->TargetTexture();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->width(), 512);
        EXPECT_EQ(target->height(), 512);
        EXPECT_EQ(target->depth(), 24);
        EXPECT_EQ(renderer->m_Camera->targetTexture(), target);
        renderer->CreatePortraits(c.character, "");
        // No frame is stepped after CreatePortraits, so the camera must be placed within the call
        // itself.
        EXPECT_EQ(renderer->m_CameraRoot->localPosition(), c.root);
        EXPECT_EQ(renderer->m_Camera->transform().localPosition(), Vec3(0.0f, 0.0f, c.z));
        // 350 degrees is a tilt of -10 wrapped into the 0 to 360 range. The tolerance absorbs
        // float rounding in the angle.
        EXPECT_NEAR(renderer->m_CameraRoot->localEulerAngles().x, 350.0f, 1e-3f);
        ++k;
    }
    EXPECT_EQ(CharacterPortraitUIModel::UIModelIndex(), first + 3);
}

TEST_F(CharacterPortraitUIModelTest, OnePortraitPerTypeFromAStillModelThenTheEndAndDisposal) {
    CharacterPortraitUIModel* renderer = Make();
    // The Ref turns false once the renderer is gone. The raw pointer must not be used after that,
    // so the wait below tests the Ref.
    platform::Ref<CharacterPortraitUIModel> ref(renderer);
    std::vector<std::string> events;
    std::vector<Vec3> cameraAtCapture;
    std::shared_ptr<platform::render::Texture> portrait;
    // The model is inspected inside the handler because the renderer and its model are gone by the
    // time the wait ends. ASSERT_NE leaves only this lambda, but it still marks the test as
    // failed.
    renderer->OnPortraitCreated.add([&](CharacterType character, CharacterPortraitType type,
                                        std::shared_ptr<platform::render::Texture> texture) {
        events.push_back("portrait " + EnumMemberName(character) + " " + EnumMemberName(type));
        portrait = texture;
        const auto& model = renderer->Model();
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->IsLoaded());
        EXPECT_TRUE(model->IsPaused);
        EXPECT_EQ(model->Hat, nullptr);
        EXPECT_EQ(model->Effect, nullptr);
        EXPECT_EQ(model->Root->parent(), &renderer->sceneObject().transform());
        cameraAtCapture.push_back(renderer->m_Camera->transform().localPosition());
    });
    renderer->OnComplete.add(
        [&](CharacterType character) { events.push_back("complete " + EnumMemberName(character)); });
    renderer->CreatePortraits(CharacterType::GRUMO, "grumo_gold");
    // Nothing may be raised from within CreatePortraits: events come only once frames are stepped.
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(stepUntil([&] { return !ref; }, 120, "renderer disposed"));
    // Comparing the whole list fixes both count and order: a single portrait, then completion.
    EXPECT_EQ(events, (std::vector<std::string>{"portrait GRUMO DEFAULT", "complete GRUMO"}));
    // Taken at the configured distance, into a texture of its own.
    EXPECT_EQ(cameraAtCapture, std::vector<Vec3>{Vec3(0.0f, 0.0f, -3.8f)});
    // The handler kept a shared pointer, so the portrait has to remain usable after its renderer
    // was disposed.
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->width(), 512);
    EXPECT_EQ(portrait->height(), 512);
}

TEST_F(CharacterPortraitUIModelTest, PreviewThatCannotLoadEndsWithoutPortraits) {
    // A skin whose library the asset manager does not know.
    auto skin = app().AppData()->GameDefinition->GetCharacterSkinDefinitionByID("nubbo_gold");
    // The definition is changed before CreatePortraits, so that the load started for this skin is
    // the one that fails.
    skin->AssetLibrary = "LibraryNowhere";
    CharacterPortraitUIModel* renderer = Make();
    platform::Ref<CharacterPortraitUIModel> ref(renderer);
    int portraits = 0, completes = 0;
    renderer->OnPortraitCreated.add([&](CharacterType, CharacterPortraitType,
                                        std::shared_ptr<platform::render::Texture>) { ++portraits; });
    renderer->OnComplete.add([&](CharacterType) { ++completes; });
    renderer->CreatePortraits(CharacterType::NUBBO, "nubbo_gold");
    ASSERT_TRUE(stepUntil([&] { return !ref; }, 120, "renderer disposed"));
    EXPECT_EQ(portraits, 0);
    // A failed load still reports completion, exactly once, and the renderer still disposes
    // itself. Code waiting for the end is therefore not left hanging when no portrait comes.
    EXPECT_EQ(completes, 1);
}

}  // namespace
}  // namespace kvo::zeph::test
