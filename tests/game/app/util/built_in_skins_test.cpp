/*
 * Applies each character skin of the built-in content to a freshly made visual of its character
 * and checks the result. The skin IDs are gathered when the suite is instantiated, and each
 * becomes a test of its own. A test loads the skin's library if it names one, creates the visual,
 * notes its material names, applies the skin and waits for the callback before comparing. The
 * library loader is held until the checks are over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/actor_visual.hpp"
#include "actors/character_face_animation.hpp"
#include "actors/character_weapon_holding_slot.hpp"
#include "app/app_data.hpp"
#include "content/populate_app_data.hpp"
#include "effects/star_swirl.hpp"
#include "effects/status_effect_particles.hpp"
#include "framework/assets/asset_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "tests/game/app/zeph_app_test.hpp"
#include "util/character_skin_util.hpp"
#include "util/library_loader.hpp"

namespace kvo::zeph::test {
namespace {

// Runs while gtest registers the parameterised tests, before a fixture or its app exists, so it
// fills an AppData of its own instead of asking the app.
std::vector<std::string> BuiltInSkinIDs() {
    AppData content;
    PopulateAppData::Populate(content);
    std::vector<std::string> ids;
    for (const auto& skin : content.GameDefinition->CharacterSkinDefinitions) ids.push_back(skin->ID);
    return ids;
}

// Every skin of the built-in content, put on its character's model as the menus and the run do:
// the skin's library loaded, the character's visual made, the skin applied.
class BuiltInSkinTest : public ZephAppTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The material names of the visual's active skinned renderers.
    static std::vector<std::string> SkinnedMaterialNames(ActorVisual& visual) {
        // Null material slots are entered as "(none)", so the length of the list still equals the
        // number of slots and a lost material shows up as a change.
        std::vector<std::string> names;
        for (auto* renderer : visual.object().getAllInChildren<platform::render::SkinnedRenderer>())
            for (const auto& material : renderer->sharedMaterials())
                names.push_back(material ? material->name() : "(none)");
        return names;
    }
};

TEST_P(BuiltInSkinTest, AppliesToItsCharacterAndChangesTheMaterial) {
    const GameDefinition& content = *app().AppData()->GameDefinition;
    const auto skin = content.GetCharacterSkinDefinitionByID(GetParam());
    const auto character = content.GetCharacterDefinitionByType(skin->Character);

    bool loaded = false;
    std::shared_ptr<LibraryLoader> loader;
    // A skin with an empty library name skips loading, and the loader stays null until the end of
    // the test.
    if (!skin->AssetLibrary.empty()) {
        loader = std::make_shared<LibraryLoader>(std::vector<std::string>{skin->AssetLibrary});
        loader->OnLoadComplete.add([&] { loaded = true; });
        loader->Load();
        ASSERT_TRUE(stepUntil([&] { return loaded; }, 120, "skin library"));
    }
    ActorVisual* visual =
        velmo::AssetManager::Instance()->CreateUnmanagedComponent<ActorVisual>(character->VisualTemplateID);
    ASSERT_NE(visual, nullptr);
    const std::vector<std::string> before = SkinnedMaterialNames(*visual);
    ASSERT_FALSE(before.empty());

    int calls = 0;
    // ApplySkin may finish in a later frame, so a call that does not throw proves little; the wait
    // for the callback comes before the materials are read.
    ASSERT_NO_THROW(CharacterSkinUtil::ApplySkin(visual, skin->ID, [&] { ++calls; }));
    ASSERT_TRUE(stepUntil([&] { return calls > 0; }, 120, "skin applied"));
    const std::vector<std::string> after = SkinnedMaterialNames(*visual);
    // The count runs over all active skinned renderers together, so a leftover mesh beside the
    // skinned one would raise it above 1.
    EXPECT_EQ(after.size(), 1u);
    EXPECT_NE(after, before);
    // The body still carries what the character drives: face, stars, badge and weapon slots.
    platform::Object& root = visual->object();
    EXPECT_NE(root.getInChildren<CharacterFaceAnimation>(true), nullptr);
    EXPECT_NE(root.getInChildren<StarSwirl>(true), nullptr);
    EXPECT_NE(root.getInChildren<StatusEffectParticles>(true), nullptr);
    EXPECT_EQ(root.getAllInChildren<CharacterWeaponHoldingSlot>(true).size(), 3u);
    logs().expectNoErrors();
    // Disposed last, so the loader is still held while the skin's materials and components are
    // being inspected.
    if (loader) loader->Dispose();
}

// The skin ID becomes the test name suffix. Gtest needs these to be unique and made of letters,
// digits and underscores, which therefore binds the IDs in the content.
INSTANTIATE_TEST_SUITE_P(Content, BuiltInSkinTest, ::testing::ValuesIn(BuiltInSkinIDs()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace kvo::zeph::test
