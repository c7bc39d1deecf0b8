/*
 * Sets up a small scene in which screen controllers can be shown without starting the whole app.
 * The libraries and templates are registered first, then SetUp loads the shared library, creates
 * the camera and roots, and fills a ContentManager with groups. A test hands a controller to that
 * manager, usually through ShowAndWait, and steps frames while the manager brings the screen in.
 * The test controllers finish playing in and out at once and expose their load progresses, so
 * tests can concentrate on loading, state and placement.
 */
#pragma once
// Engine fixture for the game's screens: an interface camera tagged "VFW_Camera2DGui" at z -1000,
// a content manager with groups at z = -order under a 2D root, the loader and blocker templates,
// and two test screens:
//   TestScreenController     ("Gui VIEW", "TestScreen_VProc.template", library "LibraryShellExtra")
//   TestGameScreenController ("GAME VIEW", "TestGameScreen_VProc.template", library "LibraryShellExtra")
// The loader's, the blocker's and the test screens' keys live in the library "LibraryShellScreens",
// which is in memory from the start.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/loader/loader_templates.hpp"
#include "app/screens/abstract_zeph_content.hpp"
#include "app/screens/abstract_zeph_controller.hpp"
#include "app/screens/abstract_zeph_game_content.hpp"
#include "app/screens/abstract_zeph_game_controller.hpp"
#include "framework/content/content_group_data_vo.hpp"
#include "framework/content/content_manager.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_templates.hpp"
#include "tests/framework/assets/asset_test_fixture.hpp"

namespace kvo::zeph::test {

class TestScreenContent : public AbstractZEPHContent {};
class TestGameScreenContent : public AbstractZEPHGameContent {};

// Sets the three load progresses of a screen directly.
#define ZEPH_TEST_SCREEN_PROGRESS_ACCESS                                 \
    void SetProgresses(float templateLoad, float download, float load) { \
        m_ContentTemplateLoadProgress = templateLoad;                    \
        m_LibraryDownloadToDiskProgress = download;                      \
        m_LibraryLoadIntoMemoryProgress = load;                          \
    }                                                                    \
    float DownloadProgress() const {                                     \
        return m_LibraryDownloadToDiskProgress;                          \
    }                                                                    \
    float MemoryLoadProgress() const {                                   \
        return m_LibraryLoadIntoMemoryProgress;                          \
    }

class TestScreenController : public AbstractZEPHController {
public:
    // The group can be chosen so that the same screen can be shown in other groups, such as "Gui
    // PROMPT", while the template and library stay the same.
    explicit TestScreenController(std::string group = "Gui VIEW")
        : AbstractZEPHController(std::move(group), "TestScreen_VProc.template", {"LibraryShellExtra"}) {}
    ZEPH_TEST_SCREEN_PROGRESS_ACCESS

protected:
    // Reports completion inside the call itself, so no animation time passes between the start of
    // play-in and the played-in state. Without this report the screen would not count as played
    // in, and ShowAndWait would use up its frames.
    void PlayIn() override { PlayInComplete(); }
    void PlayOut() override { PlayOutComplete(); }
};

// The game-side counterpart, fixed to "GAME VIEW". It repeats the members above because it derives
// from a different base, which is also why the progress access is a macro.
class TestGameScreenController : public AbstractZEPHGameController {
public:
    TestGameScreenController()
        : AbstractZEPHGameController("GAME VIEW", "TestGameScreen_VProc.template", {"LibraryShellExtra"}) {}
    ZEPH_TEST_SCREEN_PROGRESS_ACCESS

protected:
    void PlayIn() override { PlayInComplete(); }
    void PlayOut() override { PlayOutComplete(); }
};

#undef ZEPH_TEST_SCREEN_PROGRESS_ACCESS

class ScreenTest : public velmo::test::AssetTest {
protected:
    static constexpr float CAMERA_Z = -1000.0f;

    // Created at the end of SetUp and disposed in TearDown, so it is null outside a running test.
    std::shared_ptr<velmo::ContentManager> manager;
    // A plain pointer to a component of the camera object; the fixture does not delete it.
    platform::render::Camera* camera = nullptr;

    void registerContent() override {
        AssetTest::registerContent();
        using velmo::test::MakeLibrary;
        using velmo::test::MakePackage;
        // Each entry pairs a key with a template name, and the names must match those defined in
        // the template registry below.
        velmo::registerBuiltInLibrary(
            engine().resources(), "InitialAssetLibraries/ANDROID/LibraryShellScreens",
            *MakeLibrary(
                "LibraryShellScreens",
                {MakePackage("LibraryShellScreens", "Package1X",
                             {{"LoaderGeneric_VProc.template", "LoaderGeneric_VProc.template"},
                              {"Blocker_VProc.template", "Blocker_VProc.template"},
                              {"TestScreen_VProc.template", "TestScreen_VProc.template"},
                              {"TestGameScreen_VProc.template", "TestGameScreen_VProc.template"}})}));
        // Holds an empty package: the test screens name this library as a requirement, yet their
        // templates come from the other one. SetUp does not load it, so showing a test screen
        // still has a library to load.
        velmo::registerBuiltInLibrary(
            engine().resources(), "InitialAssetLibraries/ANDROID/LibraryShellExtra",
            *MakeLibrary("LibraryShellExtra", {MakePackage("LibraryShellExtra", "Package1X", {})}));
        RegisterLoaderTemplates(engine().templates());
        engine().templates().define(
            "TestScreen_VProc.template",
            [](platform::TemplateContext&, platform::Object& root) {
                // The canvas draws through a camera, which gives the controller a canvas to
                // connect to the interface camera. CanvasOf finds it on this same root object.
                root.add<platform::ui::Canvas>()->setRenderMode(platform::ui::RenderMode::Camera);
                root.add<TestScreenContent>();
            },
            platform::ui::rectTransformFactory());
        // This template adds no canvas and uses the default transform, as the screen belongs under
        // the 3D root.
        engine().templates().define(
            "TestGameScreen_VProc.template",
            [](platform::TemplateContext&, platform::Object& root) { root.add<TestGameScreenContent>(); });
    }

    void SetUp() override {
        AssetTest::SetUp();
        InitManager();
        // Loaded before any screen is shown, because the keys of the loader, blocker and test
        // screens are found through this library.
        LoadedHandle("Persistent", {"LibraryShellScreens"});

        platform::Object* cameraObject = platform::createObject("Camera2DGui");
        cameraObject->setTag(AbstractZEPHController::GUI_CAMERA_TAG);
        cameraObject->transform().setPosition(platform::Vec3(0.0f, 0.0f, CAMERA_Z));
        camera = cameraObject->add<platform::render::Camera>();

        platform::Object* root2D = platform::createObject("ContentRootGui");
        platform::Object* root3D = platform::createObject("ContentRoot3D");
        manager = std::make_shared<velmo::ContentManager>();
        // A higher order puts a group nearer the camera. With the camera at -1000, the blocker at
        // z -75 is 925 units away and the loader at z -78 is 922, so the loader lies in front of
        // the blocker.
        const std::vector<std::pair<std::string, float>> groups = {
            {"Gui VIEW", 0.0f}, {"Gui PROMPT", 15.0f}, {"Gui BLOCKER", 75.0f}, {"Gui LOADER", 78.0f}};
        for (const auto& [id, order] : groups) {
            manager->CreateNewContentGroup(
                velmo::ContentGroupDataVO::Create(id, velmo::ContentGroupMode::SINGLE, &root2D->transform(),
                                                  platform::Vec3(0.0f, 0.0f, -order)));
        }
        // Given no offset, unlike the interface groups, and placed under the 3D root.
        manager->CreateNewContentGroup(velmo::ContentGroupDataVO::Create(
            "GAME VIEW", velmo::ContentGroupMode::SINGLE, &root3D->transform()));
    }

    void TearDown() override {
        // Disposed before the base class tears down, while the objects its content uses still
        // exist. The null test covers a SetUp that stopped before the manager was made, since
        // GoogleTest still calls TearDown then.
        if (manager) manager->Dispose();
        manager = nullptr;
        AssetTest::TearDown();
    }

    // Shows the screen and steps until it has played in.
    template <typename T>
    std::shared_ptr<T> ShowAndWait(std::shared_ptr<T> controller) {
        manager->Show(controller);
        stepUntil([&] { return controller->State() == velmo::ContentState::PlayedIn; }, 120,
                  "screen played in");
        // Returns the pointer it was given, so a test can create, show and keep a controller in
        // one statement.
        return controller;
    }

    // Gives null both when the controller has no content yet and when its content's object carries
    // no canvas, so callers must check the result.
    static platform::ui::Canvas* CanvasOf(const velmo::AbstractContentController& controller) {
        velmo::AbstractContent* content = controller.GetContent<velmo::AbstractContent>();
        return content ? content->sceneObject().get<platform::ui::Canvas>() : nullptr;
    }
};

}  // namespace kvo::zeph::test
