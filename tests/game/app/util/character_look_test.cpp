/*
 * Checks how skins, hats and effects change a character visual, using a small hand-built set of
 * libraries, templates and definitions. The fixture registers the assets, then replaces the app's
 * game definition and user data, and builds visuals whose materials, layers and flags differ from
 * those of the templates, so a test can tell which side a value came from. Much of what is checked
 * is timing: content in the start-up library is applied within the call, while other libraries
 * take frames to load, and the callback marks the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/actor_visual.hpp"
#include "actors/actor_visual_skin_effect.hpp"
#include "actors/character_effect_slot.hpp"
#include "actors/character_hat_slot.hpp"
#include "actors/character_hat_slot_parent.hpp"
#include "actors/character_weapon_holding_slot.hpp"
#include "app/app_data.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/shader.hpp"
#include "platform/render/texture.hpp"
#include "player/data/user_data.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/cosmetic_definition.hpp"
#include "run/definitions/cosmetics_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "tests/game/app/merged_library.hpp"
#include "tests/game/app/zeph_app_test.hpp"
#include "util/character_skin_util.hpp"
#include "util/cosmetic_util.hpp"
#include "util/effect_util.hpp"
#include "util/hat_util.hpp"
#include "util/library_loader.hpp"

namespace kvo::zeph::test {
namespace {

using platform::Object;
using platform::render::Material;
using platform::render::SkinnedRenderer;

// The texture is named after the material and the offset is chosen by the caller, so a copied
// material can be traced to its source: "Face" carries "FaceTexture" and, in MakeVisual, offset
// 0.5. The scale of 2 is the same for all of them.
std::shared_ptr<Material> NamedMaterial(const std::string& name, float offset) {
    auto material = std::make_shared<Material>(nullptr, name);
    auto texture = std::make_shared<platform::render::Texture>(4, 4);
    texture->setName(name + "Texture");
    material->setMainTexture(texture);
    material->setMainTextureScale(platform::Vec2(2.0f, 2.0f));
    material->setMainTextureOffset(platform::Vec2(offset, 0.0f));
    return material;
}

Object* Child(const std::string& name, Object& parent) {
    return platform::createObject(name, &parent.transform());
}

// Built-in libraries: "LibrarySkinTest" (a skin model, material and effect and a hat) and
// "LibraryGoldMaterial" (the cube map); both outside the start-up library, so they load.
velmo::LibraryVO Library(const std::string& key, const std::vector<std::string>& assets) {
    // All assets go into one package, since these tests need no split between packages.
    auto package = std::make_shared<velmo::PackageVO>();
    package->Key = "PackageCommon";
    package->PackageLookupID = key + "_PackageCommon";
    for (const std::string& asset : assets) {
        auto vo = std::make_shared<velmo::AssetVO>();
        vo->Key = asset;
        // This path has to match the name under which registerContent defines the asset:
        // "SkinShine.mat" becomes "SkinTest/SkinShine.mat". A mismatch would leave the library
        // pointing at something undefined.
        vo->RelativePath = "SkinTest/" + asset;
        package->Assets.set(asset, vo);
    }
    velmo::LibraryVO library;
    library.Key = key;
    library.Packages.set(package->Key, package);
    return library;
}

// Holds the made-up content for the look tests: assets are registered in registerContent,
// definitions are put into the app in SetUp, and MakeVisual builds a character to try them on.
class CharacterLookTest : public ZephAppTest {
protected:
    // Serves as the pattern for the skin material; the asset definition below hands out copies, so
    // changes to a loaded one do not reach it.
    std::shared_ptr<Material> skinMaterial = NamedMaterial("SkinShine", 0.0f);

    void registerContent() override {
        ZephAppTest::registerContent();
        platform::Resources& resources = engine().resources();
        platform::Templates& templates = engine().templates();
        velmo::registerBuiltInLibrary(
            resources, "InitialAssetLibraries/ANDROID/LibrarySkinTest",
            Library("LibrarySkinTest", {"SkinModel_VProc.template", "SkinShine.mat",
                                        "SkinSparkle_VProc.template", "HatTall_VProc.template"}));
        velmo::registerBuiltInLibrary(resources, "InitialAssetLibraries/ANDROID/LibraryGoldMaterial",
                                      Library("LibraryGoldMaterial", {"GoldReflection.png"}));
        // Merged into the start-up library, so cosmetics with this template can leave their
        // library empty and be applied without a load.
        MergeIntoStartupLibrary(resources, "LibraryLookTest", {"HatLocal_VProc.template"});
        // The name set on this texture is what the gold test looks for in the "_CubeMap" slot.
        resources.defineAsset<platform::render::Texture>("SkinTest/GoldReflection.png", [] {
            auto cube = std::make_shared<platform::render::Texture>(2, 2);
            cube->setName("GoldReflection");
            return cube;
        });
        resources.defineAsset<Material>("SkinTest/SkinShine.mat",
                                        [this] { return std::make_shared<Material>(*skinMaterial); });
        // The new model sets the cosmetics flag, which the character lacks, and leaves the mask
        // flag alone, which the character has set. After a swap the two flags show which ones were
        // taken over. The hand keeps its name but hangs under a different spine, so a moved weapon
        // slot is recognisable by its path.
        templates.define("SkinTest/SkinModel_VProc.template", [](platform::TemplateContext&, Object& root) {
            root.add<CharacterHatSlotParent>()->_cosmeticsDisabled = true;
            Child("NewMesh", root)->add<SkinnedRenderer>();
            Child("Hand", *Child("NewSpine", root));
        });
        // The height of 1 lets a test see that the effect keeps its template position. The
        // particle system is listed as skinned so that the test can check it is given the
        // character's mesh as its shape.
        templates.define("SkinTest/SkinSparkle_VProc.template", [](platform::TemplateContext&, Object& root) {
            root.transform().setLocalPosition(platform::Vec3(0.0f, 1.0f, 0.0f));
            auto* effect = root.add<ActorVisualSkinEffect>();
            effect->skinnedParticleSystems.push_back(
                Child("Sparks", root)->add<platform::render::ParticleSystem>());
        });
        // The two hats follow the paths of their libraries: one is under "SkinTest/", the other is
        // merged by its bare name. Layers 3 and 4, position 5 and scale 3 are all values that a
        // correctly placed hat must lose.
        for (const char* hat : {"SkinTest/HatTall_VProc.template", "HatLocal_VProc.template"}) {
            templates.define(hat, [](platform::TemplateContext&, Object& root) {
                root.setLayer(3);
                root.transform().setLocalPosition(platform::Vec3(5.0f));
                root.transform().setLocalScale(platform::Vec3(3.0f));
                Child("Brim", root)->setLayer(4);
            });
        }
    }

    void SetUp() override {
        ZephAppTest::SetUp();
        // The gold skin's materials are checked against this shader by name, so it has to be
        // defined before a test applies that skin.
        platform::render::Shader::define("ZEPH/Gold", {"_MainTex", "_CubeMap"});
        auto definition = std::make_shared<GameDefinition>();
        // The four skins share library, model and material IDs, so it is the type that decides
        // which way a skin is applied. The two material skins differ only in whether they have an
        // effect.
        for (const auto& [id, type] : {std::pair{"skin_gold", CharacterSkinType::GOLD},
                                       std::pair{"skin_model", CharacterSkinType::EPISODE},
                                       std::pair{"skin_shine", CharacterSkinType::PREMIUM_MATERIAL},
                                       std::pair{"skin_plain_shine", CharacterSkinType::PREMIUM_MATERIAL}}) {
            auto skin = std::make_shared<CharacterSkinDefinition>();
            skin->ID = id;
            skin->Type = type;
            skin->AssetLibrary = "LibrarySkinTest";
            skin->ModelTemplateID = "SkinModel_VProc.template";
            skin->MaterialID = "SkinShine.mat";
            // The ID is a C string here; wrapping it in std::string compares the characters and
            // not the pointers.
            skin->EffectTemplateID = std::string(id) == "skin_shine" ? "SkinSparkle_VProc.template" : "";
            definition->CharacterSkinDefinitions.push_back(skin);
        }
        auto cosmetics = std::make_shared<CosmeticsDefinition>();
        // An empty library means the template is found in the start-up library, as for
        // "hat_press"; "hat_tall" has to wait for its library. "fx_local" reuses the hat template,
        // since for an effect only its arrival in the slot is checked.
        for (const auto& [id, library, templateID] :
             {std::tuple{"hat_press", "", "HatLocal_VProc.template"},
              std::tuple{"hat_tall", "LibrarySkinTest", "HatTall_VProc.template"},
              std::tuple{"hat_none", "", ""}, std::tuple{"fx_local", "", "HatLocal_VProc.template"}}) {
            auto cosmetic = std::make_shared<CosmeticDefinition>();
            cosmetic->ID = id;
            cosmetic->AssetLibrary = library;
            cosmetic->TemplateID = templateID;
            // The prefix of the ID picks the category, so a new effect in this table needs an ID
            // beginning with "fx".
            cosmetic->Category =
                std::string(id).starts_with("fx") ? CosmeticCategory::EFFECT : CosmeticCategory::HAT;
            cosmetics->Cosmetics.push_back(cosmetic);
        }
        // These objects are built by hand and not decoded from JSON, so their after-decode hooks
        // are called here, for the cosmetics first and then for the definition that holds them.
        cosmetics->HandleAfterJSONDecode();
        definition->CosmeticsDefinition = cosmetics;
        definition->HandleAfterJSONDecode();
        app().AppData()->GameDefinition = definition;
        // Fresh user data has no equipped hat or effect, which the equipped-item checks below rely
        // on.
        app().SetUserData(std::make_shared<UserData>());
    }

    // A character visual: a body tagged with its animator, a mesh of three materials, a weapon slot
    // holding a weapon under a hand bone, and hat and effect slots (the hat slot inactive).
    ActorVisual* MakeVisual() {
        // The names matter, because tests look parts up by path, such as "Character/Body/Mesh".
        // Two visuals alive at once share those paths.
        Object* root = platform::createObject("Character");
        auto* visual = root->add<ActorVisual>();
        Object* body = Child("Body", *root);
        body->setTag("Character_Body");
        body->add<platform::anim::Animator>();
        // Set here and not on the new model, so that a swap which copied the model's mask flag
        // would be noticed.
        body->add<CharacterHatSlotParent>()->_hideMaskBottomSection = true;
        auto* mesh = Child("Mesh", *body)->add<SkinnedRenderer>();
        // Layer 8 differs from the hats' own 3 and 4, so a hat found on 8 must have been given the
        // mesh's layer.
        mesh->object().setLayer(8);
        // Slots 0 and 1 hold the very same material, so a test can tell one copy per slot from one
        // copy per distinct material.
        auto shared = NamedMaterial("Skin", 0.25f);
        mesh->setSharedMaterials({shared, shared, NamedMaterial("Face", 0.5f)});
        Object* hand = Child("Hand", *Child("Spine", *body));
        Object* weaponSlot = Child("WeaponSlot", *hand);
        weaponSlot->add<CharacterWeaponHoldingSlot>();
        Child("Weapon", *weaponSlot);
        Object* hatSlot = Child("HatSlot", *root);
        hatSlot->add<CharacterHatSlot>();
        // Inactive on purpose: hats must find their slot even when it is switched off.
        hatSlot->setActive(false);
        Child("EffectSlot", *root)->add<CharacterEffectSlot>();
        return visual;
    }

    // Reads the first skinned renderer found below the visual and expects it to exist, with no
    // empty slot; unlike a survey of all renderers, further meshes would go unseen.
    std::vector<std::string> MaterialNames(ActorVisual* visual) {
        std::vector<std::string> names;
        for (const auto& m : visual->object().getInChildren<SkinnedRenderer>()->sharedMaterials())
            names.push_back(m->name());
        return names;
    }
};

TEST_F(CharacterLookTest, EmptySkinCallsBackNextFrameAndChangesNothing) {
    ActorVisual* visual = MakeVisual();
    int calls = 0;
    CharacterSkinUtil::ApplySkin(visual, "", [&] { ++calls; });
    // The callback must not run inside the call even though there is nothing to do; callers can
    // count on it arriving one frame later.
    EXPECT_EQ(calls, 0);
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(MaterialNames(visual), (std::vector<std::string>{"Skin", "Skin", "Face"}));
    // An unknown ID throws straight out of the call, whereas the empty ID is a valid way to ask
    // for no skin.
    EXPECT_THROW(CharacterSkinUtil::ApplySkin(visual, "skin_nowhere", nullptr), std::out_of_range);
}

TEST_F(CharacterLookTest, GoldCopiesEveryMaterialSlotWithItsTextureAndOneCubeMap) {
    ActorVisual* visual = MakeVisual();
    int calls = 0;
    CharacterSkinUtil::ApplySkin(visual, "skin_gold", [&] { ++calls; });
    step();
    // The cube map's library is outside the start-up library, so one frame is not enough and the
    // test has to wait for the callback.
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(stepUntil([&] { return calls > 0; }, 30, "gold"));
    EXPECT_EQ(MaterialNames(visual), (std::vector<std::string>{"Skin (Gold)", "Skin (Gold)", "Face (Gold)"}));
    const auto& materials = visual->object().getInChildren<SkinnedRenderer>()->sharedMaterials();
    // Both slots started with one shared material, so unequal pointers prove that each slot got
    // its own copy.
    EXPECT_NE(materials[0], materials[1]);
    EXPECT_EQ(materials[2]->shader(), platform::render::Shader::find("ZEPH/Gold"));
    EXPECT_EQ(materials[2]->mainTexture()->name(), "FaceTexture");
    // 0.5 is the offset of "Face"; the body material has 0.25, so a value taken from the wrong
    // slot would fail here.
    EXPECT_EQ(materials[2]->mainTextureOffset(), platform::Vec2(0.5f, 0.0f));
    EXPECT_EQ(materials[2]->mainTextureScale(), platform::Vec2(2.0f, 2.0f));
    // Compared by pointer: the copies are separate, but they share a single cube map.
    EXPECT_EQ(materials[0]->getTexture("_CubeMap"), materials[2]->getTexture("_CubeMap"));
    EXPECT_EQ(materials[0]->getTexture("_CubeMap")->name(), "GoldReflection");
    // A second gold call copies the copies.
    CharacterSkinUtil::ApplySkin(visual, "skin_gold", [&] { ++calls; });
    ASSERT_TRUE(stepUntil([&] { return calls > 1; }, 30, "gold again"));
    // The suffix is added to the current name, not the first one: "Face" became "Face (Gold)" and
    // now gains a second "(Gold)".
    EXPECT_EQ(MaterialNames(visual)[2], "Face (Gold) (Gold)");
}

TEST_F(CharacterLookTest, SkinMaterialThenEffectThenCallback) {
    ActorVisual* visual = MakeVisual();
    std::vector<std::string> order;
    // The callback itself records what it sees, so the test proves that the material and the
    // effect are both in place by the time it runs, not merely some frames later.
    CharacterSkinUtil::ApplySkin(visual, "skin_shine", [&] {
        order.push_back(MaterialNames(visual)[0]);
        order.push_back(visual->object().getInChildren<ActorVisualSkinEffect>() ? "effect" : "no effect");
    });
    ASSERT_TRUE(stepUntil([&] { return !order.empty(); }, 30, "material skin"));
    EXPECT_EQ(order, (std::vector<std::string>{"Skin (SkinShine.mat)", "effect"}));
    const auto& materials = visual->object().getInChildren<SkinnedRenderer>()->sharedMaterials();
    // The new material carries the texture of the slot it replaces; the pattern's own would be
    // called "SkinShineTexture".
    EXPECT_EQ(materials[2]->mainTexture()->name(), "FaceTexture");
    Object* effect = &visual->object().getInChildren<ActorVisualSkinEffect>()->object();
    // The effect hangs directly under the visual and not under the body, and keeps the height of 1
    // from its template.
    EXPECT_EQ(effect->transform().parent(), &visual->transform());
    EXPECT_FLOAT_EQ(effect->transform().localPosition().y, 1.0f);
    auto* sparks = effect->getInChildren<platform::render::ParticleSystem>();
    EXPECT_EQ(sparks->shapeMesh(), visual->object().getInChildren<SkinnedRenderer>());

    // Destroyed while loading: left alone, the callback still runs.
    ActorVisual* doomed = MakeVisual();
    int calls = 0;
    CharacterSkinUtil::ApplySkin(doomed, "skin_plain_shine", [&] { ++calls; });
    // The visual goes away straight after the request. The callback counts the call without
    // touching the visual, so it stays valid after the destruction.
    platform::destroy(&doomed->object());
    ASSERT_TRUE(stepUntil([&] { return calls > 0; }, 30, "callback after destroy"));
}

TEST_F(CharacterLookTest, ModelSwapKeepsTheBodyAndMovesTheWeaponSlots) {
    ActorVisual* visual = MakeVisual();
    // Body and animator are remembered by pointer, because the swap must keep these objects
    // themselves; a new body with the same name would pass a check by path alone.
    Object* body = find("Character/Body");
    auto* animator = body->get<platform::anim::Animator>();
    int calls = 0;
    // The model's library must be in memory.
    auto loaderDone = false;
    {
        auto loader = std::make_shared<LibraryLoader>(std::vector<std::string>{"LibrarySkinTest"});
        loader->OnLoadComplete.add([&] { loaderDone = true; });
        loader->Load();
        ASSERT_TRUE(stepUntil([&] { return loaderDone; }, 30, "skin library"));
        CharacterSkinUtil::ApplySkin(visual, "skin_model", [&] { ++calls; });
        // Disposed directly after the call, and the checks that follow expect the new model in
        // place, so the swap does its main work inside ApplySkin.
        loader->Dispose();
    }
    EXPECT_EQ(find("Character/Body"), body);
    EXPECT_EQ(body->get<platform::anim::Animator>(), animator);
    EXPECT_EQ(find("Character/Body/Mesh"), nullptr);
    ASSERT_NE(find("Character/Body/NewMesh"), nullptr);
    // The new mesh must be the first child, so nothing of the old body remains in front of it.
    EXPECT_EQ(body->transform().child(0)->object().name(), "NewMesh");
    // The slot moved from the old hand to the new one of the same name and brought its weapon
    // along.
    EXPECT_NE(find("Character/Body/NewSpine/Hand/WeaponSlot/Weapon"), nullptr);
    // The model's hat slots and cosmetics flag, not its mask flag.
    auto* hatParent = body->get<CharacterHatSlotParent>();
    EXPECT_TRUE(hatParent->CosmeticsDisabled());
    EXPECT_TRUE(hatParent->HideMaskBottomSection());
    step();
    // The body is switched off for a frame after the swap. The first step leaves it inactive with
    // no callback; the second switches it on again and calls back.
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(calls, 0);
    step();
    EXPECT_TRUE(body->activeSelf());
    EXPECT_EQ(calls, 1);
}

TEST_F(CharacterLookTest, ModelSwapFailuresChangeNothing) {
    ActorVisual* visual = MakeVisual();
    find("Character/Body")->setTag("Untagged");
    // The exception comes out of the call itself, and the old mesh must still hang under the body
    // afterwards, so a failed swap does not leave a half-changed character.
    EXPECT_THROW(CharacterSkinUtil::ApplySkin(visual, "skin_model", nullptr), std::runtime_error);
    EXPECT_NE(find("Character/Body/Mesh"), nullptr);
}

TEST_F(CharacterLookTest, HatsSitAtTheSlotOriginOnTheMeshLayer) {
    ActorVisual* visual = MakeVisual();
    int calls = 0;
    HatUtil::ApplyHat(visual, CosmeticUtil::Definition()->GetCosmeticByID("hat_press").get(),
                      [&] { ++calls; });
    // No frame has been stepped: with its template in the start-up library the hat is applied and
    // reported within the call.
    EXPECT_EQ(calls, 1);
    Object* slot = find("Character/HatSlot");
    ASSERT_EQ(slot->transform().childCount(), 1);
    platform::Transform* hat = slot->transform().child(0);
    // The template's position of 5 and scale of 3 are replaced by 0 and 1, so the hat sits exactly
    // at its slot.
    EXPECT_EQ(hat->localPosition(), platform::Vec3(0.0f));
    EXPECT_EQ(hat->localScale(), platform::Vec3(1.0f));
    EXPECT_EQ(hat->object().layer(), 8);
    // The child had layer 4, not the root's 3, so the mesh layer must be handed down through the
    // hat and not only set on its root.
    EXPECT_EQ(hat->child(0)->object().layer(), 8);
    // Applying a hat to a filled slot replaces the old one, so the count stays at 1 and does not
    // grow to 2. This call also shows that a null callback is accepted.
    HatUtil::ApplyHat(visual, CosmeticUtil::Definition()->GetCosmeticByID("hat_press").get(), nullptr);
    step();
    EXPECT_EQ(slot->transform().childCount(), 1);
    // A null cosmetic takes the hat off; the slot is empty and the callback has run before the
    // next frame.
    HatUtil::ApplyHat(visual, nullptr, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(slot->transform().childCount(), 0);

    // The debug hat only when asked for and none is equipped; effects have no fallback.
    HatUtil::ApplyEquippedHat(visual, CharacterType::NUBBO, false, nullptr);
    EXPECT_EQ(slot->transform().childCount(), 0);
    HatUtil::ApplyEquippedHat(visual, CharacterType::NUBBO, true, nullptr);
    EXPECT_EQ(slot->transform().childCount(), 1);
    EffectUtil::ApplyEquippedEffect(visual, CharacterType::NUBBO, nullptr);
    EXPECT_EQ(find("Character/EffectSlot")->transform().childCount(), 0);
    EffectUtil::ApplyEffect(visual, CosmeticUtil::Definition()->GetCosmeticByID("fx_local").get(), nullptr);
    EXPECT_EQ(find("Character/EffectSlot")->transform().childCount(), 1);
}

TEST_F(CharacterLookTest, OverlappingHatCallsLetTheNewestWin) {
    ActorVisual* visual = MakeVisual();
    int older = 0, newer = 0;
    // The tall hat waits for its library, while the second call is applied at once, so the older
    // request finishes after the newer one.
    HatUtil::ApplyHat(visual, CosmeticUtil::Definition()->GetCosmeticByID("hat_tall").get(),
                      [&] { ++older; });
    HatUtil::ApplyHat(visual, CosmeticUtil::Definition()->GetCosmeticByID("hat_press").get(),
                      [&] { ++newer; });
    EXPECT_EQ(newer, 1);
    ASSERT_TRUE(stepUntil([&] { return older > 0; }, 30, "older call back"));
    // The extra frames give the late hat time to show up; the slot must still hold just the newer
    // one.
    step(2);
    Object* slot = find("Character/HatSlot");
    ASSERT_EQ(slot->transform().childCount(), 1);
    // Looks for the template's name within the object's name, so additions to that name do not
    // matter.
    EXPECT_NE(slot->transform().child(0)->object().name().find("HatLocal"), std::string::npos);
}

TEST_F(CharacterLookTest, NoSlotWarnsAndStillCallsBack) {
    // This visual has none of the slots that MakeVisual adds.
    Object* root = platform::createObject("Bare");
    auto* visual = root->add<ActorVisual>();
    int calls = 0;
    EffectUtil::ApplyEffect(visual, CosmeticUtil::Definition()->GetCosmeticByID("fx_local").get(),
                            [&] { ++calls; });
    // Without a slot the callback still comes, and within the call, so code waiting for it does
    // not hang.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(logs().contains(EffectUtil::NO_SLOT_WARNING));
}

}  // namespace
}  // namespace kvo::zeph::test
