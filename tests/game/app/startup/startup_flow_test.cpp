// The game from a cold start to the main menu and again from a warm start, driven only by
// clicks on the real screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/dialogs/error_generic_controller.hpp"
#include "app/local_settings.hpp"
#include "app/screens/offered_controls.hpp"
#include "framework/content/content_group.hpp"
#include "framework/content/content_state.hpp"
#include "platform/core/app.hpp"
#include "platform/core/object.hpp"
#include "platform/io/paths.hpp"
#include "platform/services/cloud_control.hpp"
#include "platform/services/detail/cloud_backend.hpp"
#include "platform/services/device_controls.hpp"
#include "platform/testkit/ui_driver.hpp"
#include "player/cloud/server_constants.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/save_manager.hpp"
#include "run/constants/episode_type.hpp"
#include "tests/game/app/sync_conflict_prompt_driver.hpp"
#include "tests/game/app/zeph_app_test.hpp"
#include "ui/menu/view_main_controller.hpp"

namespace kvo::zeph::test {
namespace {

class StartupFlowTest : public ZephAppTest {
protected:
    StartupFlowTest() { runStartupFlow = true; }

    platform::testkit::UiDriver ui{[this](int frames) { step(frames); }};
    // Runs after the engine is made and before it boots (the next start's faults).
    std::function<void()> beforeBoot;

    void registerContent() override {
        ZephAppTest::registerContent();
        if (beforeBoot) beforeBoot();
    }
    std::vector<std::string> pressed;

    std::shared_ptr<ViewMainController> MainMenu() {
        ZEPHApplication* application = ZEPHApplication::Instance();
        velmo::ContentGroup* group = application ? application->GetContentGroup("Gui VIEW") : nullptr;
        return group ? std::dynamic_pointer_cast<ViewMainController>(group->ActiveController()) : nullptr;
    }

    // Plays until the main menu has run its checks, pressing whatever control is offered.
    bool PlayToMainMenu(int maxFrames = 6000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (auto menu = MainMenu(); menu && menu->MainMenuChecksComplete()) return true;
            ZEPHApplication* application = ZEPHApplication::Instance();
            std::string name =
                ui.clickFirstActive(application ? application->GuiContentRoot() : nullptr, OfferedControls());
            if (!name.empty()) pressed.push_back(name);
            step(1);
        }
        return false;
    }

    std::vector<std::string> ScreensShown() {
        std::vector<std::string> shown;
        for (const auto& line : logs().all()) {
            if (line.text.rfind("Showing kvo::zeph::", 0) == 0) shown.push_back(line.text.substr(19));
        }
        return shown;
    }
};

// The screens shown up to the main menu, in order (what follows are the main menu's own prompts).
std::vector<std::string> UpToMainMenu(const std::vector<std::string>& shown) {
    std::vector<std::string> head;
    for (const std::string& screen : shown) {
        head.push_back(screen);
        if (screen.rfind("ViewMainController", 0) == 0) break;
    }
    return head;
}

TEST_F(StartupFlowTest, ColdThenWarmStartReachTheMainMenu) {
    // Cold: an empty data folder. Consent is asked, the letter is shown once, the starting Ink
    // is granted once.
    ASSERT_TRUE(PlayToMainMenu()) << ::testing::PrintToString(ScreensShown());
    const std::vector<std::string> cold = {
        "LoaderGenericController on Gui LOADER",      "ViewPreloaderController on Gui VIEW",
        "ErrorPrivacyConsentController on Gui ERROR", "ErrorAgeController on Gui ERROR",
        "PromptOskelMessageController on Gui PROMPT", "ViewMainController on Gui VIEW"};
    EXPECT_EQ(UpToMainMenu(ScreensShown()), cold);
    EXPECT_NE(std::find(pressed.begin(), pressed.end(), "TapToBeginButton"), pressed.end());
    EXPECT_EQ(app().UserData()->Ink(), 10);
    const std::string playerFile = platform::io::paths().persistentData() + "/PROD_lu3.dat";
    const auto savedSize = std::filesystem::file_size(playerFile);
    EXPECT_GT(savedSize, 0u);

    // Warm: the same folder. Nothing is asked again and nothing is granted twice.
    logs().clear();
    pressed.clear();
    restartProcess();
    ASSERT_TRUE(PlayToMainMenu()) << ::testing::PrintToString(ScreensShown());
    const std::vector<std::string> warm = {"LoaderGenericController on Gui LOADER",
                                           "ViewPreloaderController on Gui VIEW",
                                           "ViewMainController on Gui VIEW"};
    EXPECT_EQ(UpToMainMenu(ScreensShown()), warm);
    EXPECT_EQ(app().UserData()->Ink(), 10);
    // The built-in catalogue sells nothing yet, so the store reports that it found no products.
    for (const std::string& error : logs().lines(platform::log::Level::Error))
        EXPECT_EQ(error.rfind("[IAP] - Product Fetch Failed", 0), 0u) << error;
}

TEST_F(StartupFlowTest, SettingsSurviveARestart) {
    ASSERT_TRUE(PlayToMainMenu());
    app().LocalSettings()->IsMusicMuted = true;
    app().LocalSettings()->IsHighQuality = false;
    bool saved = false;
    app().m_SaveManager->ForceImmediateSettingLocalSave([&] { saved = true; });
    ASSERT_TRUE(stepUntil([&] { return saved; }, 300, "settings saved"));

    restartProcess();
    ASSERT_TRUE(PlayToMainMenu());
    EXPECT_TRUE(app().LocalSettings()->IsMusicMuted);
    EXPECT_FALSE(app().LocalSettings()->IsHighQuality);
}

struct Fault {
    const char* name;
    std::function<void()> apply;
};

void WriteGarbage(const std::string& file) {
    std::ofstream out(platform::io::paths().persistentData() + file, std::ios::binary | std::ios::trunc);
    out << "\x01not a save{";
}

class StartupFaultTest : public StartupFlowTest, public ::testing::WithParamInterface<Fault> {};

// A player who has started once before meets a fault on the next start: the game still reaches
// the main menu and the player keeps what was saved.
TEST_P(StartupFaultTest, TheNextStartStillReachesTheMainMenuWithNothingLost) {
    ASSERT_TRUE(PlayToMainMenu());
    const int64_t ink = app().UserData()->Ink();
    ASSERT_EQ(ink, 10);

    beforeBoot = GetParam().apply;
    logs().clear();
    restartProcess();
    ASSERT_TRUE(PlayToMainMenu()) << ::testing::PrintToString(ScreensShown());
    EXPECT_EQ(app().UserData()->Ink(), ink);
    EXPECT_TRUE(logs().lines(platform::log::Level::Exception).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StartupFaultTest,
    ::testing::Values(Fault{"CorruptFiles",
                            [] {
                                for (const char* file : {"/PROD_lu3.dat", "/PROD_ls.dat", "/PROD_la.dat"})
                                    WriteGarbage(file);
                            }},
                      Fault{"NoNetwork",
                            [] {
                                platform::services::NetworkControl().setReachability(
                                    platform::services::Reachability::NotReachable);
                            }},
                      Fault{"CloudRefusesSignIn",
                            [] {
                                platform::services::CloudControl()
                                    .next("signInAnonymous")
                                    .fail(platform::ErrorKind::Other, 0, "refused");
                            }}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// The very first start without a network cannot show the privacy policy: it stops at the offline
// dialog, whose only button retries by restarting.
TEST_F(StartupFlowTest, FirstStartWithoutNetworkStopsAtTheOfflineDialog) {
    platform::services::NetworkControl().setReachability(platform::services::Reachability::NotReachable);
    const std::string group = "Gui NO CONNECTION ERROR";
    ASSERT_TRUE(stepUntil(
        [&] {
            auto dialog = app().OpenDialog(group);
            return dialog && dialog->IsInteractive();
        },
        1200, "offline dialog"));
    auto dialog = app().OpenDialog(group);
    ASSERT_EQ(dialog->DataVO()->Buttons.size(), 1u);
    step(600);
    EXPECT_EQ(MainMenu(), nullptr);
    // The retry leads to the restart notice.
    dialog->PressButton(0);
    dialog = nullptr;
    EXPECT_TRUE(stepUntil([&] { return app().OpenDialog() != nullptr; }, 600, "restart notice"));
}

// One player on two devices: each device has its own data folder, both share one cloud folder.
// Device A plays further and syncs; device B, which had started on its own, then signs in as the
// same player, so its next start finds a device save and a cloud save that the rules cannot
// choose between.
class SyncConflictStartTest : public StartupFlowTest, public ::testing::WithParamInterface<bool> {
protected:
    platform::testkit::TempDir cloudFolder;
    platform::testkit::TempDir deviceBFolder;
    std::string deviceAFolder;
    std::string playerA;

    SyncConflictStartTest() {
        config().cloudRoot = cloudFolder.path();
        config().device.uniqueId = "device-a";
        deviceAFolder = config().dataRoot;
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string LocalSave() { return ReadFile(platform::io::paths().persistentData() + "/PROD_lu3.dat"); }
    std::string CloudSave(const std::string& playerId) {
        platform::services::detail::CloudBackend backend(platform::io::files(), cloudFolder.path());
        auto items = backend.load(playerId, {ServerConstants::KEY_USER_DATA}, false);
        if (!items.ok() || !items.value().contains(ServerConstants::KEY_USER_DATA)) return {};
        auto text = items.value().at(ServerConstants::KEY_USER_DATA).value.asString();
        return text.ok() ? text.value() : std::string();
    }

    void SaveAndSync() {
        bool synced = false;
        app().m_SaveManager->ForceImmediateUserLocalSaveAndServerSync([&] { synced = true; });
        ASSERT_TRUE(stepUntil([&] { return synced; }, 600, "saved and synced"));
        stepSeconds(1.0);
    }

    // Device A: first start, then more progress (Ink 510, a second episode) synced to the cloud.
    // Device B: first start as a player of its own, then the cached session of A's player.
    void MakeConflict() {
        ASSERT_TRUE(PlayToMainMenu());
        app().UserData()->GiveInk(500, InkEarnType::ADS);
        app().UserData()->UnlockEpisode(EpisodeType::JUNKYARD);
        SaveAndSync();
        playerA = app().UserData()->EngineUserId().value_or("");
        ASSERT_FALSE(playerA.empty());

        config().dataRoot = deviceBFolder.path();
        config().device.uniqueId = "device-b";
        config().seed = 2;  // another device makes another player id
        restartProcess();
        ASSERT_TRUE(PlayToMainMenu());
        ASSERT_EQ(app().UserData()->Ink(), 10);
        ASSERT_NE(app().UserData()->EngineUserId().value_or(""), playerA);
        SaveAndSync();

        std::filesystem::copy_file(deviceAFolder + "/cloud/session.json",
                                   deviceBFolder.path() + "/cloud/session.json",
                                   std::filesystem::copy_options::overwrite_existing);
        logs().clear();
        pressed.clear();
        restartProcess();
    }
};

TEST_P(SyncConflictStartTest, TheChosenSaveIsKeptOnTheDeviceAndInTheCloud) {
    const bool keepDevice = GetParam();
    MakeConflict();
    ASSERT_TRUE(stepUntil(SyncConflictPromptTakesTaps, 1200, "prompt"))
        << ::testing::PrintToString(ScreensShown());
    EXPECT_TRUE(logs().contains("[RESOLVE USER DATA] - Resolution: ASK_PLAYER (ACCOUNT_CHOICE)"));
    EXPECT_EQ(ui.text(SYNC_CONFLICT_PANEL + "SyncChoose/DevicePanel/InkAmountText"), "10");
    EXPECT_EQ(ui.text(SYNC_CONFLICT_PANEL + "SyncChoose/CloudPanel/InkAmountText"), "510");

    const platform::testkit::ClickResult chosen = ChooseOnSyncConflictPrompt(ui, keepDevice);
    ASSERT_TRUE(chosen.ok()) << chosen.toString();
    ASSERT_TRUE(PlayToMainMenu()) << ::testing::PrintToString(ScreensShown());

    const int64_t keptInk = keepDevice ? 10 : 510;
    EXPECT_EQ(app().UserData()->Ink(), keptInk);
    EXPECT_EQ(app().UserData()->IsEpisodeUnlocked(EpisodeType::JUNKYARD), !keepDevice);
    EXPECT_EQ(app().UserData()->EngineUserId().value_or(""), playerA);
    const std::string inkField = "\"Ink\":" + std::to_string(keptInk) + ",";
    ASSERT_TRUE(stepUntil([&] { return CloudSave(playerA).find(inkField) != std::string::npos; }, 1200,
                          "chosen save in the cloud"));
    EXPECT_NE(LocalSave().find(inkField), std::string::npos);

    // The next start on this device goes straight to the main menu with the same save.
    logs().clear();
    restartProcess();
    ASSERT_TRUE(PlayToMainMenu()) << ::testing::PrintToString(ScreensShown());
    EXPECT_FALSE(logs().contains("[RESOLVE USER DATA] - Resolution: ASK_PLAYER (ACCOUNT_CHOICE)"));
    EXPECT_EQ(app().UserData()->Ink(), keptInk);
}

INSTANTIATE_TEST_SUITE_P(Choices, SyncConflictStartTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "KeepDeviceSave" : "KeepCloudSave");
                         });

// Quitting on the prompt keeps both saves as they were, and the next start asks again.
TEST_F(SyncConflictStartTest, QuittingOnThePromptKeepsBothSavesAndAsksAgain) {
    MakeConflict();
    ASSERT_TRUE(stepUntil(SyncConflictPromptTakesTaps, 1200, "prompt"));
    const std::string local = LocalSave();
    const std::string cloud = CloudSave(playerA);
    ASSERT_FALSE(local.empty());
    ASSERT_FALSE(cloud.empty());

    platform::AppControl::quit();
    step();
    EXPECT_EQ(LocalSave(), local);
    restartProcess();
    ASSERT_TRUE(stepUntil(SyncConflictPromptTakesTaps, 1200, "prompt"));
    EXPECT_EQ(LocalSave(), local);
    EXPECT_EQ(CloudSave(playerA), cloud);
}

}  // namespace
}  // namespace kvo::zeph::test
