/*
 * Runs the menu's 3D model through its life: load, skin, lock, select animation, unload and
 * dispose. The fixture registers small templates for a character, a weapon and a hat, plus two
 * libraries that differ only in their package type. Make hands out models whose load events feed
 * two counters shared by the whole test. Most of a character's results arrive some frames after
 * the call, so tests step the app until IsLoaded before they look at the visual, its animator or
 * its tints.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/actor_visual.hpp"
#include "actors/character_hat_slot.hpp"
#include "app/app_data.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/animator_controller_builder.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/math/rotation.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/property_block.hpp"
#include "platform/render/shader.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/cosmetic_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/modules/color_add_property.hpp"
#include "tests/framework/assets/asset_test_fixture.hpp"
#include "tests/game/app/merged_library.hpp"
#include "tests/game/app/zeph_app_test.hpp"
#include "ui/menu/ui_model.hpp"

namespace kvo::zeph::test {
namespace {

using platform::Object;

// The first three are merged into the startup library and load with an empty library name.
// LIBRARY_CHARACTER is listed only in the two libraries below, so it needs one of their names.
constexpr const char* CHARACTER = "UIModelCharacter_VProc.template";
constexpr const char* WEAPON = "UIModelWeapon_VProc.template";
constexpr const char* HAT = "UIModelHat_VProc.template";
constexpr const char* LIBRARY_CHARACTER = "UIModelLibraryCharacter_VProc.template";
// On the device, and only to be downloaded.
constexpr const char* LOCAL_LIBRARY = "LibraryUIModelLocal";
constexpr const char* REMOTE_LIBRARY = "LibraryUIModelRemote";
constexpr float SELECT_CLIP = 1.0f;

Object* Child(const std::string& name, Object& parent) {
    return platform::createObject(name, &parent.transform());
}

void AddTintedMesh(Object& parent) {
    // The shader outlives a single call, so it is looked up first and defined only when not found.
    // It must declare _ColorAdd, the property the lock tint is expected to reach.
    auto shader = platform::render::Shader::find("UIModelTest/Tinted");
    if (!shader) shader = platform::render::Shader::define("UIModelTest/Tinted", {"_MainTex", "_ColorAdd"});
    Child("Mesh", parent)
        ->add<platform::render::MeshRenderer>()
        ->setSharedMaterial(std::make_shared<platform::render::Material>(shader, "Tinted"));
}

// A character: a body animator with the idle and select triggers and the select clip, a tinted
// mesh and a hat slot.
void BuildCharacter(platform::TemplateContext&, Object& root) {
    root.add<ActorVisual>();
    Object* body = Child("Body", root);
    body->setTag(UIModel::BODY_TAG);
    platform::anim::AnimatorControllerBuilder b("UIModelTestBody");
    b.trigger("Idle").trigger("IdleSelect");
    b.state("Idle").clip(1.0f, platform::anim::Loop::Yes);
    // The select state leaves for Idle by itself when its clip ends, so no second trigger is
    // needed to get back.
    b.state(UIModel::SELECT_NAME).clip(SELECT_CLIP).exitTo("Idle");
    b.fromAny().to("Idle").whenTrigger("Idle");
    b.fromAny().to(UIModel::SELECT_NAME).whenTrigger("IdleSelect");
    body->add<platform::anim::Animator>(b.build());
    AddTintedMesh(*body);
    Child("HatSlot", root)->add<CharacterHatSlot>();
}

class UIModelTest : public ZephAppTest {
protected:
    // Keeps each model alive for the whole test; the references Make returns stay valid as the
    // vector grows, since only the pointers move.
    std::vector<std::shared_ptr<UIModel>> models;
    int loads = 0;
    int unavailable = 0;

    void registerContent() override {
        ZephAppTest::registerContent();
        platform::Resources& resources = engine().resources();
        platform::Templates& templates = engine().templates();
        MergeIntoStartupLibrary(resources, "LibraryUIModelTest", {CHARACTER, WEAPON, HAT});
        templates.define(CHARACTER, BuildCharacter);
        templates.define(WEAPON, [](platform::TemplateContext&, Object& root) {
            root.add<ActorVisual>();
            AddTintedMesh(root);
        });
        templates.define(HAT, [](platform::TemplateContext&, Object& root) { AddTintedMesh(root); });
        templates.define(LIBRARY_CHARACTER, BuildCharacter);
        // Both libraries are registered under the same device path and hold the same character.
        // Only INTERNAL against EXTERNAL decides whether the offline test can load it.
        for (const auto& [key, type] : {std::pair{LOCAL_LIBRARY, velmo::AssetPackageTypeEnum::INTERNAL},
                                        std::pair{REMOTE_LIBRARY, velmo::AssetPackageTypeEnum::EXTERNAL}}) {
            velmo::registerBuiltInLibrary(
                resources, std::string("InitialAssetLibraries/ANDROID/") + key,
                *velmo::test::MakeLibrary(
                    key, {velmo::test::MakePackage(key, "PackageCommon",
                                                   {{LIBRARY_CHARACTER, LIBRARY_CHARACTER}}, type)}));
        }
    }

    void TearDown() override {
        // Models are disposed before the base fixture is torn down, as their roots live in its
        // scene. A test may have disposed its model already, so Dispose has to stand a second
        // call.
        for (const auto& model : models) model->Dispose();
        models.clear();
        ZephAppTest::TearDown();
    }

    UIModel& Make(const std::string& library, const std::string& visual,
                  UIModel::ModelType type = UIModel::ModelType::CHARACTER) {
        auto model = std::make_shared<UIModel>("", library, visual, type);
        // The handlers are attached before the model is returned, so even a result reported inside
        // Load is counted.
        model->OnLoadComplete.add([this] { ++loads; });
        model->OnLoadUnavailable.add([this](UIModel*) { ++unavailable; });
        models.push_back(model);
        return *model;
    }
    // The visual is the root's first child; null before a load and after an unload.
    static Object* Visual(UIModel& model) {
        const auto& children = model.Root->children();
        return children.empty() ? nullptr : &children.front()->object();
    }
    static size_t VisualCount(UIModel& model) { return model.Root->children().size(); }
    static std::vector<platform::Color> Tints(UIModel& model) {
        std::vector<platform::Color> tints;
        for (auto* renderer : Visual(model)->getAllInChildren<platform::render::Renderer>()) {
            // The tint is read from each renderer's property block and not from its material,
            // which other renderers may share. A visual must be present, as the result of Visual
            // is used unchecked.
            platform::render::PropertyBlock block;
            renderer->getPropertyBlock(block);
            tints.push_back(block.getColor(ColorAddProperty::COLOR_ADD_PROP_ID()));
        }
        return tints;
    }
    static platform::anim::Animator* Body(UIModel& model) {
        return Visual(model)->getInChildren<platform::anim::Animator>(true);
    }
};

TEST_F(UIModelTest, CharacterStaysAtScaleZeroUntilItsSkinIsOnAndLoadsOnce) {
    UIModel& model = Make("", CHARACTER);
    model.Load();
    // The second Load comes while the first is still under way and must not add another visual or
    // a second event. The visual already exists at this point, but at scale zero so that it is not
    // seen without its skin.
    model.Load();
    ASSERT_EQ(VisualCount(model), 1u);
    EXPECT_EQ(Visual(model)->transform().localScale(), platform::Vec3(0.0f));
    EXPECT_EQ(loads, 0);
    ASSERT_TRUE(stepUntil([&] { return model.IsLoaded(); }, 10, "skinned"));
    EXPECT_EQ(Visual(model)->transform().localScale(), platform::Vec3(1.0f));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(VisualCount(model), 1u);
    EXPECT_EQ(Body(model)->currentState().name, "Idle");
    // Unloaded it can load again.
    model.Unload();
    // The child count is read after a step, which gives the old visual a frame to leave the root.
    step();
    EXPECT_EQ(VisualCount(model), 0u);
    model.Load();
    ASSERT_TRUE(stepUntil([&] { return model.IsLoaded(); }, 10, "loaded again"));
    EXPECT_EQ(loads, 2);
}

TEST_F(UIModelTest, LibraryOnTheDeviceLoadsOnceWhileOfflineOneToDownloadIsUnavailable) {
    // Without a network the external library cannot be fetched. The internal one is on the device
    // and must not be affected.
    app().IsConnectedToNetwork = false;
    UIModel& local = Make(LOCAL_LIBRARY, LIBRARY_CHARACTER);
    UIModel& remote = Make(REMOTE_LIBRARY, LIBRARY_CHARACTER);
    UIModel& unknown = Make("LibraryNowhere", LIBRARY_CHARACTER);
    UIModel* reported = nullptr;
    remote.OnLoadUnavailable.add([&](UIModel* model) { reported = model; });
    local.Load();
    local.Load();
    remote.Load();
    unknown.Load();
    // No step lies between Load and these checks: both the external and the unknown library have
    // to report within the call. The event passes the model itself, so a listener can tell which
    // one failed.
    EXPECT_EQ(reported, &remote);
    EXPECT_EQ(unavailable, 2);
    ASSERT_TRUE(stepUntil([&] { return local.IsLoaded(); }, 60, "local library"));
    EXPECT_EQ(VisualCount(local), 1u);
    EXPECT_EQ(VisualCount(remote), 0u);
    EXPECT_EQ(VisualCount(unknown), 0u);
    EXPECT_EQ(loads, 1);
}

TEST_F(UIModelTest, LockedLookPausesAndTintsEveryRendererAlsoAHatPutOnLater) {
    UIModel& model = Make("", CHARACTER);
    // Locked before there is anything to tint, so the model has to remember the state and apply it
    // once the visual has arrived.
    model.SetLocked(true);
    model.Load();
    ASSERT_TRUE(stepUntil([&] { return model.IsLoaded(); }, 10, "loaded"));
    // The character has a single mesh, hence one tint. The hat adds a second renderer below, and
    // it has to take the lock colour without another SetLocked call.
    EXPECT_EQ(Tints(model), std::vector<platform::Color>{UIModel::LOCKED_COLOR});
    EXPECT_FLOAT_EQ(Body(model)->speed(), 0.0f);

    auto hat = std::make_shared<CosmeticDefinition>();
    hat->ID = "hat_test";
    hat->TemplateID = HAT;
    model.SetHat(hat);
    step(2);
    EXPECT_EQ(Tints(model), (std::vector<platform::Color>{UIModel::LOCKED_COLOR, UIModel::LOCKED_COLOR}));

    model.SetLocked(false);
    // An added colour of all zeros changes nothing, so this is the untinted state for both the
    // body and the hat.
    EXPECT_EQ(Tints(model), (std::vector<platform::Color>(2, platform::Color(0.0f, 0.0f, 0.0f, 0.0f))));
    EXPECT_FLOAT_EQ(Body(model)->speed(), 1.0f);
}

TEST_F(UIModelTest, SelectCallbackComesAfterTheClipAndHalfASecondOrAtOnceWhenCutShort) {
    UIModel& model = Make("", CHARACTER);
    int early = 0;
    // A caller waiting for the callback must not hang when there is no visual to animate, so it is
    // called inside the call.
    model.PlaySelectAnimation([&] { ++early; });
    EXPECT_EQ(early, 1);  // not loaded yet
    model.Load();
    ASSERT_TRUE(stepUntil([&] { return model.IsLoaded(); }, 10, "loaded"));

    int first = 0, second = 0;
    model.PlaySelectAnimation([&] { ++first; });
    // A second request replaces the first. The first callback fires at once instead of being lost,
    // while the second waits for its own clip.
    model.PlaySelectAnimation([&] { ++second; });
    EXPECT_EQ(first, 1);
    step();
    EXPECT_EQ(Body(model)->currentState().name, UIModel::SELECT_NAME);
    // Stops about 0.1 s short of the clip plus the delay, where the callback must still be silent;
    // the next 0.2 s goes past that point.
    stepSeconds(SELECT_CLIP + UIModel::SELECT_CALLBACK_DELAY - 0.1);
    EXPECT_EQ(second, 0);
    stepSeconds(0.2);
    EXPECT_EQ(second, 1);

    int third = 0;
    model.PlaySelectAnimation([&] { ++third; });
    // Unloading ends the animation early and so calls back straight away. The two seconds after it
    // cover the time at which the callback would have been due and show that it does not come
    // twice.
    model.Unload();
    EXPECT_EQ(third, 1);
    stepSeconds(2.0);
    EXPECT_EQ(third, 1);
}

TEST_F(UIModelTest, WeaponSpinsNinetyDegreesASecondUnlessPaused) {
    UIModel& model = Make("", WEAPON, UIModel::ModelType::WEAPON);
    model.Load();
    // No step is needed here, unlike for a character: the weapon is loaded when Load returns.
    ASSERT_TRUE(model.IsLoaded());
    int done = 0;
    model.PlaySelectAnimation([&] { ++done; });
    EXPECT_EQ(done, 1);  // no animator
    const auto yaw = [&] { return platform::eulerAngles(model.Root->localRotation()).y; };
    const float start = yaw();
    stepSeconds(0.5);
    // 90 degrees a second for 0.5 s gives 45. At 60 frames a second one frame turns 1.5 degrees,
    // so the tolerance allows for a frame more or less.
    EXPECT_NEAR(yaw() - start, 45.0f, 2.0f);
    model.SetLocked(true);
    const float paused = yaw();
    stepSeconds(0.5);
    EXPECT_NEAR(yaw(), paused, 0.001f);
}

TEST_F(UIModelTest, BuiltInCharacterModelsIdleAndPlayTheirSelectAnimation) {
    // Goes through the game's real character definitions, so a newly added character is covered
    // without a change here. Its body controller needs the Idle and select states under these
    // names.
    for (const auto& character : app().AppData()->GameDefinition->CharacterDefinitions) {
        UIModel& model = Make("", character->VisualTemplateID);
        model.Load();
        ASSERT_TRUE(stepUntil([&] { return model.IsLoaded(); }, 10, character->VisualTemplateID));
        step();
        EXPECT_EQ(Body(model)->currentState().name, "Idle") << character->VisualTemplateID;
        int done = 0;
        model.PlaySelectAnimation([&] { ++done; });
        step();
        EXPECT_EQ(Body(model)->currentState().name, UIModel::SELECT_NAME);
        EXPECT_EQ(done, 0);
        // The two seconds must hold the whole select clip and the callback delay of half a second,
        // so a character whose clip runs much beyond 1.5 s fails here.
        stepSeconds(2.0);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(Body(model)->currentState().name, "Idle");
    }
}

TEST_F(UIModelTest, DisposeTakesTheRootAndTheVisualAway) {
    UIModel& model = Make("", CHARACTER);
    model.Load();
    ASSERT_TRUE(stepUntil([&] { return model.IsLoaded(); }, 10, "loaded"));
    // The token is taken while the root still exists. After Dispose only the token may be asked,
    // not model.Root.
    auto root = model.Root->object().lifeToken();
    model.Dispose();
    step();
    EXPECT_FALSE(platform::isLive(root));
}

}  // namespace
}  // namespace kvo::zeph::test
