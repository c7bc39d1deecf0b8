/*
 * Clicks through the settings modal and compares the labels on screen with the state behind them:
 * local settings, audio groups, frame rate, user data, opened web pages and the settings file.
 * SetUp gives the application a new LocalSettings object and removes the saved file, so a file
 * found later was written during the test. Parameterized suites cover saving on close and the two
 * account states. The last tests check that the buttons still respond exactly once after account
 * events, the credits prompt and a declined wipe.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app_data.hpp"
#include "app/config_data.hpp"
#include "app/dialogs/error_generic_controller.hpp"
#include "app/local_settings.hpp"
#include "framework/audio/audio_manager.hpp"
#include "framework/core/action_extensions.hpp"
#include "platform/io/file_system.hpp"
#include "platform/render/screen.hpp"
#include "platform/services/device_controls.hpp"
#include "platform/ui/image.hpp"
#include "player/cloud/engine_services_api.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "player/persistence/save_manager.hpp"
#include "tests/game/ui/menu/menu_prompt_test.hpp"
#include "ui/menu/modal_customer_support_controller.hpp"
#include "ui/menu/modal_settings_content.hpp"
#include "ui/menu/modal_settings_controller.hpp"
#include "ui/menu/prompt_credits_controller.hpp"

namespace kvo::zeph::test {
namespace {

class ModalSettingsTest : public MenuPromptTest<ModalSettingsController> {
protected:
    std::shared_ptr<LocalSettings> settings;
    // Created in SetUp after the application has started, for the same reason it is empty when
    // that start fails. It records the pages that are opened.
    std::optional<platform::services::BrowserControl> browser_;
    platform::services::BrowserControl& browser() { return *browser_; }
    int dismissed = 0;

    void SetUp() override {
        MenuPromptTest::SetUp();
        if (HasFatalFailure()) return;
        browser_.emplace();
        settings = std::make_shared<LocalSettings>();
        // The audio manager is a singleton, so the mute flags of the new settings are applied to
        // it before the modal opens.
        settings->SetAudioManagerMuteSettings();
        app().SetLocalSettings(settings);
        if (!app().m_SaveManager) app().m_SaveManager = std::make_shared<SaveManager>();
        // Removed last in the setup, so that SettingsFileWritten() reports only what the test
        // itself causes.
        platform::io::files().deleteFile(FilePathConstants::FILE_PATH_LOCAL_SETTINGS_DATA());
    }
    void OpenSettings() {
        ASSERT_NO_FATAL_FAILURE(Open());
        prompt->OnModalDismissed.add([this] { ++dismissed; });
    }
    std::string Part(const std::string& name) const {
        return PathIn<ModalSettingsContent>("Content/Panel/" + name);
    }
    void Click(const std::string& name) { ASSERT_TRUE(ui().click(Part(name))) << name; }
    // Reads the mute flag of the group itself through the singleton, so it checks what the audio
    // side received and not what the settings object says.
    static bool GroupMuted(AudioGroup group) {
        return velmo::audio::AudioManager::Instance()
            ->GetGroup(static_cast<int32_t>(group))
            .AudioTransform()
            .LocalIsMuted();
    }
    // The path must exist and carry an Image, since neither result is checked before it is used.
    float ButtonAlpha(const std::string& name) const {
        return platform::findByPath(Part(name))->get<platform::ui::Image>()->color().a;
    }
    bool SettingsFileWritten() const {
        return platform::io::files().exists(FilePathConstants::FILE_PATH_LOCAL_SETTINGS_DATA());
    }
};

TEST_F(ModalSettingsTest, SoundAndMusicTogglesMuteTheirGroupsAndDimTheirButtons) {
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    EXPECT_EQ(ui().text(Part("HeaderText")), "SETTINGS");
    EXPECT_FLOAT_EQ(ButtonAlpha("SFXToggleButton"), 1.0f);

    Click("SFXToggleButton");
    EXPECT_TRUE(settings->IsSFXMuted);
    // The sound switch covers three groups at once. Music has its own switch and must stay as it
    // was.
    for (AudioGroup group : {AudioGroup::SFX, AudioGroup::Boss, AudioGroup::UI})
        EXPECT_TRUE(GroupMuted(group));
    EXPECT_FALSE(GroupMuted(AudioGroup::Music));
    EXPECT_FLOAT_EQ(ButtonAlpha("SFXToggleButton"), 0.5f);

    Click("MusicToggleButton");
    EXPECT_TRUE(settings->IsMusicMuted);
    EXPECT_TRUE(GroupMuted(AudioGroup::Music));
    EXPECT_FLOAT_EQ(ButtonAlpha("MusicToggleButton"), 0.5f);

    // Sound is turned back on while music stays muted, which shows that the two switches are
    // independent in this direction too.
    Click("SFXToggleButton");
    for (AudioGroup group : {AudioGroup::SFX, AudioGroup::Boss, AudioGroup::UI})
        EXPECT_FALSE(GroupMuted(group));
    EXPECT_TRUE(GroupMuted(AudioGroup::Music));
    EXPECT_FLOAT_EQ(ButtonAlpha("SFXToggleButton"), 1.0f);
}

TEST_F(ModalSettingsTest, QualityToggleSwitchesTheTextAndTheFrameRate) {
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    EXPECT_EQ(ui().text(Part("HighQualityToggleButton")), "QUALITY: HIGH");
    Click("HighQualityToggleButton");
    EXPECT_FALSE(settings->IsHighQuality);
    EXPECT_EQ(ui().text(Part("HighQualityToggleButton")), "QUALITY: LOW");
    // Low quality asks for 30 frames per second and high quality for 60.
    EXPECT_EQ(platform::render::Screen::targetFrameRate(), 30);
    Click("HighQualityToggleButton");
    EXPECT_EQ(ui().text(Part("HighQualityToggleButton")), "QUALITY: HIGH");
    EXPECT_EQ(platform::render::Screen::targetFrameRate(), 60);
}

// Clicks of the sound toggle before closing; an even number leaves nothing changed.
class ModalSettingsCloseTest : public ModalSettingsTest, public ::testing::WithParamInterface<int> {};

// What counts is the difference from the opening state, not the number of clicks. One click leaves
// the sound muted and writes the file, while two clicks return to the start and write nothing.
TEST_P(ModalSettingsCloseTest, ClosingWritesTheSettingsOnlyWhenTheyChanged) {
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    for (int i = 0; i < GetParam(); ++i) Click("SFXToggleButton");
    Click("CloseButton");
    ASSERT_TRUE(Closed());
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(SettingsFileWritten(), GetParam() % 2 == 1);
    // Holds in each case, so closing must also leave no change marked as pending.
    EXPECT_FALSE(settings->SettingsChanged());
}

INSTANTIATE_TEST_SUITE_P(Clicks, ModalSettingsCloseTest, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::to_string(info.param) + "Clicks"; });

TEST_F(ModalSettingsTest, SocialRewardIsGrantedOnceAndThePageOpensEveryTime) {
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    std::shared_ptr<UserData> record = app().UserData();
    // Taken before the first click, so the final balance shows one reward after two clicks. The
    // page, in contrast, is expected twice in the browser's list.
    const int64_t before = record->VuzezEdir();
    Click("SocialButton");
    Click("SocialButton");
    EXPECT_EQ(record->VuzezEdir(), before + ModalSettingsController::SOCIAL_REWARD_VUZEZ_EDIR);
    EXPECT_TRUE(record->HasRecievedSocialReward());
    const std::string page = app().AppData()->Config->GameWebsiteURL;
    EXPECT_EQ(browser().opened(), (std::vector<std::string>{page, page}));
}

// An account state for the panel. An empty userId stands for a player without an id.
struct AccountCase {
    const char* name;
    bool linked;
    const char* userId;
};

class ModalSettingsAccountTest : public ModalSettingsTest,
                                 public ::testing::WithParamInterface<AccountCase> {};

TEST_P(ModalSettingsAccountTest, AccountPanelFollowsTheLinkedState) {
    const AccountCase& c = GetParam();
    // Both values are set before opening, so the panel reads them while it is being built.
    app().UserData()->SetIsUpgradedAccount(c.linked);
    // The empty text becomes nullopt here, and the label is then expected to be "User ID: " with
    // nothing after it.
    app().UserData()->SetEngineUserId(c.userId[0] ? std::optional<std::string>(c.userId) : std::nullopt);
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    EXPECT_EQ(ui().text(Part("AccountButton")), c.linked ? "LOGOUT" : "LOGIN WITH ENGINE");
    // Wiping and upgrading are offered only to an unlinked player, deletion only to a linked one.
    EXPECT_EQ(ui().isVisible(Part("WipeDataButton")), !c.linked);
    EXPECT_EQ(ui().isVisible(Part("UpgradeAccountText")), !c.linked);
    EXPECT_EQ(ui().isVisible(Part("DeleteAccountButton")), c.linked);
    EXPECT_EQ(ui().text(Part("PlayFabIDText")), std::string("User ID: ") + c.userId);
    EXPECT_EQ(ui().text(Part("BuildNumberText")), "Build " + app().BuildNumber);
    // The button is hidden for an unlinked player, so it is clicked only in the linked case.
    if (c.linked) {
        Click("DeleteAccountButton");
        EXPECT_EQ(browser().opened(), std::vector<std::string>{app().AppData()->Config->DeleteAccountURL});
    }
}

INSTANTIATE_TEST_SUITE_P(States, ModalSettingsAccountTest,
                         ::testing::Values(AccountCase{"Anonymous", false, ""},
                                           AccountCase{"Linked", true, "PLAYER42"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModalSettingsTest, BuildLineNamesTheEnvironmentOutsideProduction) {
    EXPECT_EQ(ModalSettingsController::BuildNumberLine("12", EnvironmentType::PROD), "Build 12");
    EXPECT_EQ(ModalSettingsController::BuildNumberLine("12", EnvironmentType::QA), "Build 12 - QA");
    EXPECT_EQ(ModalSettingsController::BuildNumberLine("12", EnvironmentType::DEV), "Build 12 - DEV");
}

// The status event is raised directly, with no change to the account, so only the repeated binding
// is exercised.
TEST_F(ModalSettingsTest, EachButtonIsBoundOnceAfterRepeatedAccountNotifications) {
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    // The account flow's completion and the status event both rebind.
    velmo::ActionExtensions::Dispatch(EngineServicesAPI::OnAccountStatusUpdate());
    velmo::ActionExtensions::Dispatch(EngineServicesAPI::OnAccountStatusUpdate());
    Click("SFXToggleButton");
    EXPECT_TRUE(settings->IsSFXMuted) << "a double binding flips it back";
}

TEST_F(ModalSettingsTest, CreditsUnbindTheModalUntilTheyAreDismissed) {
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    Click("CreditsButton");
    // Held by the test, so its disposal can still be observed after the settings modal has let go
    // of it.
    std::shared_ptr<PromptCreditsController> credits = prompt->CreditsModal();
    ASSERT_TRUE(credits);
    ASSERT_TRUE(stepUntil([&] { return credits->State() == velmo::ContentState::PlayedIn; }, 120, "credits"));
    // The common content base is enough here, because only the path of the scene object is needed.
    ASSERT_TRUE(ui().click(credits->GetContent<AbstractZEPHContent>()->sceneObject().path() +
                           "/Content/Panel/CloseButton"));
    ASSERT_TRUE(stepUntil([&] { return credits->IsDisposed(); }, 120, "credits closed"));
    EXPECT_EQ(prompt->CreditsModal(), nullptr);
    // A working click after the credits are gone proves that the buttons were bound again.
    Click("SFXToggleButton");
    EXPECT_TRUE(settings->IsSFXMuted);
}

TEST_F(ModalSettingsTest, WipeAsksFirstAndNoThanksGivesTheButtonsBack) {
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    Click("WipeDataButton");
    // The command exists while the question is open and is cleared once the flow has ended,
    // whichever test step reads it.
    ASSERT_TRUE(prompt->LogoutCommand());
    std::shared_ptr<ErrorGenericController> dialog = app().OpenDialog();
    ASSERT_TRUE(dialog);
    // The dialog is already open at this point but may still be playing in, so its button is
    // pressed only once it is interactive.
    ASSERT_TRUE(stepUntil([&] { return dialog->IsInteractive(); }, 120, "confirmation"));
    dialog->PressButton(1);  // no
    ASSERT_TRUE(stepUntil([&] { return prompt->LogoutCommand() == nullptr; }, 120, "logout complete"));
    // Leaves time for a late restart request before the count is expected to be 0.
    stepSeconds(1.0f);
    EXPECT_EQ(app().RestartRequests(), 0);
    Click("SFXToggleButton");
    EXPECT_TRUE(settings->IsSFXMuted);
}

}  // namespace
}  // namespace kvo::zeph::test
