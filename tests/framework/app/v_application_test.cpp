#include <gtest/gtest.h>

#include <ostream>

#include <set>
#include <string>

#include "framework/app/v_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/library_handle.hpp"
#include "framework/core/v_in_app_restart_helper.hpp"
#include "platform/core/app.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/ref.hpp"
#include "tests/framework/assets/asset_test_fixture.hpp"

using namespace velmo;
using namespace velmo::test;

namespace {

std::vector<std::string>* g_Journal = nullptr;

void Note(const std::string& entry) {
    if (g_Journal) g_Journal->push_back(entry);
}

class TestApplication : public VApplication {
protected:
    void ConfigureAssetMode(AssetModeVO& assetMode) override {
        Note("ConfigureAssetMode");
        VApplication::ConfigureAssetMode(assetMode);
    }
    void ConfigureRequiredLibraries(std::vector<std::string>& requiredLibraries) override {
        Note("ConfigureRequiredLibraries:" + requiredLibraries.at(0));
        requiredLibraries.push_back("LibraryTest");
    }
    void Init() override {
        Note("Init");
        VApplication::Init();
    }
};

// The boot scene "SceneApp": a root "Keeper" and the application object "App", which keeps it alive.
class VApplicationTest : public AssetTest {
protected:
    std::vector<std::string> journal;
    std::vector<std::string> events;
    int boots = 0;

    VApplicationTest() { config().bootScene = "SceneApp"; }
    void SetUp() override {
        g_Journal = &journal;
        AssetTest::SetUp();
    }
    void TearDown() override {
        AssetTest::TearDown();
        g_Journal = nullptr;
    }
    void registerContent() override {
        AssetTest::registerContent();
        engine().scenes().define("SceneApp", [this] {
            ++boots;
            platform::Object* keeper = platform::createObject("Keeper");
            platform::Object* app = platform::createObject("App");
            app->setActive(false);
            auto* application = app->add<TestApplication>();
            application->KeepAliveSceneObjects.push_back(platform::Ref<platform::Object>(keeper));
            app->setActive(true);
        });
    }
    void Listen() {
        VApplication::OnAppPaused.add([this](void*, const EventArgs&) { events.push_back("paused"); });
        VApplication::OnAppResumed.add([this](void*, const EventArgs&) { events.push_back("resumed"); });
        VApplication::OnAppGainedFocus.add(
            [this](void*, const EventArgs&) { events.push_back("gained-focus"); });
        VApplication::OnAppLostFocus.add([this](void*, const EventArgs&) { events.push_back("lost-focus"); });
        VApplication::OnAppQuitting.add([this](void*, const EventArgs&) { events.push_back("quitting"); });
    }
    static size_t StaticSubscribers() {
        return VApplication::OnAppPaused.count() + VApplication::OnAppResumed.count() +
               VApplication::OnAppGainedFocus.count() + VApplication::OnAppLostFocus.count() +
               VApplication::OnAppQuitting.count();
    }
    std::vector<std::string> Roots() {
        std::vector<std::string> names;
        for (platform::Object* root : platform::sceneGraph().roots()) {
            if (!root->isDestroyed()) names.push_back(root->path());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> InfoLines() {
        std::vector<std::string> lines;
        for (const std::string& l : logs().lines(platform::log::Level::Info)) {
            if (l.rfind("[APP STARTUP]", 0) == 0) lines.push_back(l);
        }
        return lines;
    }
};

TEST_F(VApplicationTest, StartsInOrderAndCallsInitOnceThePersistentLibrariesAreInMemory) {
    // Boot ran the creation hook: everything up to the persistent load, not Init.
    EXPECT_EQ(journal, (std::vector<std::string>{"ConfigureAssetMode",
                                                 "ConfigureRequiredLibraries:LibraryProcessedTemplates"}));
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{
                               "[APP STARTUP] - Internal Init", "[APP STARTUP] - Init Asset Manager",
                               "[APP STARTUP] - Current Asset Mode is [AssetModeVO] - AssetMultiplier: 2 "
                               "PackageFallbackOrder: Package2X,PackageCommon,PackageVInternal"}));
    EXPECT_TRUE(find("App")->survivesSceneSwitch());
    EXPECT_TRUE(find("Keeper")->survivesSceneSwitch());
    auto* persistent = find("[Library Handles]/[LH] - App")->get<LibraryHandle>();
    ASSERT_NE(persistent, nullptr);
    EXPECT_EQ(persistent->State(), LibraryHandleStateEnum::IS_LOADING_INTO_MEMORY);

    step();
    EXPECT_EQ(journal.back(), "Init");
    EXPECT_EQ(InfoLines().back(), "[APP STARTUP] - Init");
    // The 2x variant of the required library is in memory when Init runs.
    EXPECT_EQ(AssetManager::Instance()->CreateUnmanagedComponent<CardMarker>("Card")->Variant, 2);
    step(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Init"), 1);
}

TEST_F(VApplicationTest, PauseFocusAndQuitBecomeTheStaticEvents) {
    step();
    Listen();
    platform::AppControl::pause();
    step();
    platform::AppControl::resume();
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"lost-focus", "paused", "resumed", "gained-focus"}));
    platform::AppControl::quit();
    step();
    EXPECT_EQ(events.back(), "quitting");
}

TEST_F(VApplicationTest, DisposalClearsTheStaticEventsAndLaterSubscribersStay) {
    step();
    Listen();
    EXPECT_EQ(StaticSubscribers(), 5u);
    auto* app = find("App")->get<TestApplication>();
    app->Dispose();
    EXPECT_EQ(StaticSubscribers(), 0u);
    EXPECT_FALSE(AssetManager::HasInstance());
    EXPECT_EQ(find("[Library Handles]/[LH] - App"), nullptr);
    VApplication::OnAppPaused.add([this](void*, const EventArgs&) { events.push_back("late"); });
    step();
    EXPECT_EQ(StaticSubscribers(), 1u);
}

TEST_F(VApplicationTest, ARestartThroughSceneResetLeavesNothingOfTheOldApplication) {
    step();
    const std::vector<std::string> firstRoots = Roots();
    const size_t firstObjects = platform::sceneGraph().liveObjectCount();
    platform::Ref<TestApplication> oldApp(find("App")->get<TestApplication>());
    std::weak_ptr<AssetManager> oldManager = AssetManager::Instance();
    Listen();
    auto* oldLibraryHandle = find("[Library Handles]/[LH] - App")->get<LibraryHandle>();
    platform::Ref<LibraryHandle> oldHandleRef(oldLibraryHandle);

    platform::scenes().load(VInAppRestartHelper::SCENE_RESET);
    step(2);
    // The reset scene's start destroyed every root but its own.
    EXPECT_FALSE(oldApp);
    EXPECT_FALSE(oldHandleRef);
    EXPECT_EQ(Roots(), (std::vector<std::string>{"SceneReset"}));
    EXPECT_EQ(StaticSubscribers(), 0u);
    EXPECT_FALSE(AssetManager::HasInstance());
    EXPECT_TRUE(oldManager.expired());
    EXPECT_EQ(boots, 1);

    stepSeconds(0.8);
    EXPECT_EQ(boots, 1);
    stepSeconds(0.3);
    EXPECT_EQ(boots, 2);
    step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{
                  "ConfigureAssetMode", "ConfigureRequiredLibraries:LibraryProcessedTemplates", "Init",
                  "ConfigureAssetMode", "ConfigureRequiredLibraries:LibraryProcessedTemplates", "Init"}));
    EXPECT_EQ(Roots(), firstRoots);
    EXPECT_EQ(platform::sceneGraph().liveObjectCount(), firstObjects);
    EXPECT_EQ(StaticSubscribers(), 0u);
    EXPECT_EQ(AssetManager::Instance()->GetLibraryVO("LibraryTest")->Packages.size(), 3u);
    // The started-afresh mode list holds the internal package once.
    EXPECT_EQ(*AssetManager::Instance()->CurrentAssetMode()->PackageFallbackOrder,
              (std::vector<std::string>{"Package2X", "PackageCommon", "PackageVInternal"}));
    stepSeconds(2.0);
    EXPECT_EQ(boots, 2);
}

TEST_F(VApplicationTest, TheRestartHelperSparesItselfWhiteListedRootsAndChildren) {
    step();
    engine().scenes().define("ResetKeeping", [] {
        auto* helper = platform::createObject("Helper")->add<VInAppRestartHelper>();
        helper->WhiteList = {"KEEPER"};
    });
    platform::createObject("Child", &find("Keeper")->transform());
    platform::scenes().load("ResetKeeping", platform::LoadMode::Additive);
    step(2);
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Helper", "Keeper"}));
    EXPECT_NE(find("Keeper/Child"), nullptr);
    auto* helper = find("Helper")->get<VInAppRestartHelper>();
    EXPECT_TRUE(helper->IsOnWhiteList("keeper"));
    EXPECT_FALSE(helper->IsOnWhiteList("KEEPER"));
    EXPECT_FALSE(helper->IsDelayComplete());
}

TEST_F(VApplicationTest, TheRestartHelperLoadsTheSceneItIsToldToLoad) {
    step();
    int otherBuilds = 0;
    engine().scenes().define("SceneOther", [&otherBuilds] {
        ++otherBuilds;
        platform::createObject("Other");
    });
    engine().scenes().define("ResetToOther", [] {
        auto* helper = platform::createObject("Helper")->add<VInAppRestartHelper>();
        helper->SceneToLoadName = "SceneOther";
    });
    platform::scenes().load("ResetToOther");
    step(2);
    stepSeconds(1.2);
    step();
    EXPECT_EQ(otherBuilds, 1);
    EXPECT_EQ(boots, 1);
    EXPECT_NE(find("Other"), nullptr);
    EXPECT_EQ(find("Helper"), nullptr);
    stepSeconds(2.0);
    EXPECT_EQ(otherBuilds, 1);
}

struct ScreenCase {
    int width;
    int height;
    const char* multiplier;
    const char* packages;
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << 'x' << c.height; }
};

class AssetModeFromScreenTest : public VApplicationTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    AssetModeFromScreenTest() {
        config().device.screenWidth = GetParam().width;
        config().device.screenHeight = GetParam().height;
    }
};

TEST_P(AssetModeFromScreenTest, TheLongerSideChoosesTheAssetMode) {
    const ScreenCase& c = GetParam();
    EXPECT_TRUE(logs().contains(
        std::string("[APP STARTUP] - Current Asset Mode is [AssetModeVO] - AssetMultiplier: ") +
        c.multiplier + " PackageFallbackOrder: " + c.packages + ",PackageVInternal"));
    const bool oneX = std::string(c.multiplier) == "1";
    EXPECT_EQ(AssetManager::Instance()->CurrentAssetMode()->PackageFallbackOrder,
              oneX ? AssetModeVO::DEFAULT_PACKAGE_FALLBACK_ORDER_1X
                   : AssetModeVO::DEFAULT_PACKAGE_FALLBACK_ORDER_2X);
}

INSTANTIATE_TEST_SUITE_P(Screens, AssetModeFromScreenTest,
                         ::testing::Values(ScreenCase{1440, 720, "2", "Package2X,PackageCommon"},
                                           ScreenCase{1439, 2560, "2", "Package2X,PackageCommon"},
                                           ScreenCase{1439, 1439, "1", "Package1X,PackageCommon"},
                                           ScreenCase{720, 1280, "1", "Package1X,PackageCommon"}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
