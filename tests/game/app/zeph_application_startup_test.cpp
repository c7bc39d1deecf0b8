/*
 * Follows the application from Init through its quit and restart paths. Start-up order is read
 * from the log, and the scene objects and content groups are checked against ContentGroupTable().
 * Topics issued on the notification hub drive the store groups, while the Escape key drives the
 * quit dialog. Dialog answers take effect only after the dialog has played out, so the tests wait
 * for IsInteractive(), press, and then step. A restart destroys the application object, so its
 * outcome is read from the log or from the next instance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "app/dialogs/error_generic_controller.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/local_settings.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/library_handle_error_event_args.hpp"
#include "framework/content/content_group.hpp"
#include "framework/content/content_manager.hpp"
#include "framework/core/subscriber.hpp"
#include "framework/delayed/update_handle.hpp"
#include "framework/locale/locale_manager.hpp"
#include "framework/project/build_number_plugin.hpp"
#include "platform/core/app.hpp"
#include "platform/input/input.hpp"
#include "platform/io/paths.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "player/data/user_data.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {
namespace {

// Adds log parsing, key presses and topic counters to the application fixture. It leaves the
// start-up flow off, so only Init itself has run when a test begins.
class ZEPHApplicationStartupTest : public ZephAppTest {
protected:
    // Returns the first word after the prefix of each start-up line in the order logged. A line
    // such as "[APP STARTUP] - InitTweenEngine done" yields "InitTweenEngine"; without a space,
    // find gives npos and substr keeps the whole rest.
    std::vector<std::string> StartupSteps() {
        std::vector<std::string> steps;
        const std::string prefix = "[APP STARTUP] - ";
        for (const std::string& line : logs().lines(platform::log::Level::Info)) {
            // rfind with position 0 can match only at the start of the line, so lines that merely
            // contain the prefix are skipped.
            if (line.rfind(prefix, 0) != 0) continue;
            std::string step = line.substr(prefix.size());
            steps.push_back(step.substr(0, step.find(' ')));
        }
        return steps;
    }

    // One full press of the back key, which arrives as Escape. The step after each half lets the
    // application see key down and key up in separate frames, so a second call counts as a new
    // press.
    void PressBack() {
        platform::input::InputControl::keyDown(platform::input::Key::Escape);
        step();
        platform::input::InputControl::keyUp(platform::input::Key::Escape);
        step();
    }

    // Counts the quit-dialog topics of the notification hub.
    void CountQuitTopics() {
        // Call this before the action under test: topics issued earlier are not counted. The
        // tokens are kept for TearDown.
        auto& hub = velmo::Subscriber::Instance();
        m_ShowingToken = hub.Subscribe("ANDROID_QUIT_DIALOG_SHOWING", [this] { ++showing; });
        m_HidingToken = hub.Subscribe("ANDROID_QUIT_DIALOG_HIDING", [this] { ++hiding; });
    }

    // The handlers capture this fixture while the hub is a singleton, so they are removed before
    // the fixture goes away. Tests that never called CountQuitTopics hold empty tokens and skip
    // this.
    void TearDown() override {
        auto& hub = velmo::Subscriber::Instance();
        if (m_ShowingToken) hub.Unsubscribe("ANDROID_QUIT_DIALOG_SHOWING", m_ShowingToken);
        if (m_HidingToken) hub.Unsubscribe("ANDROID_QUIT_DIALOG_HIDING", m_HidingToken);
        ZephAppTest::TearDown();
    }

    // Topics heard since CountQuitTopics, one counter for the dialog opening and one for it
    // closing without a quit.
    int showing = 0;
    int hiding = 0;

private:
    velmo::Subscriber::Token m_ShowingToken;
    velmo::Subscriber::Token m_HidingToken;
};

TEST_F(ZEPHApplicationStartupTest, InitRunsItsStepsInOrderAndCreatesTheManagers) {
    const std::vector<std::string> expected = {"Init",
                                               "InitUpdateHandle",
                                               "InitTweenEngine",
                                               "InitBuildNumber",
                                               "InitTaggedSceneObjects",
                                               "InitContentManager",
                                               "InitEventSystem",
                                               "InitAudioManager",
                                               "InitLocaleManager",
                                               "InitSaveManager",
                                               "InitMusicManager",
                                               "InitSpecialOffersManager",
                                               "InitDataManager",
                                               "InitServerMessagesManager",
                                               "InitLibraryErrorMonitoring",
                                               "InitGenericLoader",
                                               "InitSubscriber",
                                               "InitPreloader",
                                               "InitTrackingManager"};
    std::vector<std::string> steps = StartupSteps();
    // The framework's own start-up lines come first; the application's Init begins at the last "Init".
    auto first = std::find(steps.rbegin(), steps.rend(), "Init");
    // If no "Init" was logged, the range below would start before the vector, so the test must
    // stop here.
    ASSERT_NE(first, steps.rend());
    // Comparing whole vectors also catches a missing, extra or repeated step, not just a wrong
    // order.
    EXPECT_EQ(std::vector<std::string>(std::prev(first.base()), steps.end()), expected);

    EXPECT_EQ(&app(), ZEPHApplication::Instance());
    EXPECT_EQ(app().BuildNumber, velmo::plugins::BuildNumberPlugin::GetBuildNumber());
    EXPECT_FALSE(app().BuildNumber.empty());
    EXPECT_NE(app().m_ContentManager, nullptr);
    ASSERT_NE(app().m_LocaleManager, nullptr);
    EXPECT_NE(app().m_LocaleManager->GetCopy("CP_QUIT_HEADER"), "CP_QUIT_HEADER");
    EXPECT_NE(app().m_SaveManager, nullptr);
    EXPECT_NE(app().SpecialOffersManager, nullptr);
    EXPECT_NE(app().DataManager, nullptr);
    EXPECT_NE(app().ServerMessagesManager, nullptr);
    EXPECT_NE(app().m_TrackingManager, nullptr);
    EXPECT_NE(app().m_AudioAdapterPool, nullptr);
    EXPECT_NE(app().MusicManager, nullptr);
    EXPECT_NE(app().GenericLoader(), nullptr);
    ASSERT_NE(app().UpdateHandle(), nullptr);
    EXPECT_EQ(app().UpdateHandle()->ID(), "[UH] - ZEPH Application");
    EXPECT_EQ(platform::render::Screen::targetFrameRate(), 60);
}

TEST_F(ZEPHApplicationStartupTest, TaggedObjectsAndTheTwentyOneGroupsAreInPlace) {
    ASSERT_NE(app().GuiCamera2D(), nullptr);
    EXPECT_TRUE(app().GuiCamera2D()->object().compareTag("VFW_Camera2DGui"));
    ASSERT_NE(app().GameCamera3D(), nullptr);
    // The 3D and overlay cameras start switched off; the overlay is turned on by a restart.
    EXPECT_FALSE(app().GameCamera3D()->object().activeSelf());
    ASSERT_NE(app().BlackOverlayCamera(), nullptr);
    EXPECT_FALSE(app().BlackOverlayCamera()->object().activeSelf());
    // The overlay has to stay up while the restart changes scenes, so it must not belong to the
    // boot scene alone.
    EXPECT_TRUE(app().BlackOverlayCamera()->object().survivesSceneSwitch());
    ASSERT_NE(app().GuiContentRoot(), nullptr);
    ASSERT_NE(app().Game3DContentRoot(), nullptr);
    EXPECT_TRUE(app().GuiContentRoot()->survivesSceneSwitch());

    const auto& table = ZEPHApplication::ContentGroupTable();
    ASSERT_EQ(table.size(), 21u);
    EXPECT_EQ(std::string(table.front().ID), "Gui VIEW");
    EXPECT_EQ(std::string(table.back().ID), "Gui ANDROID QUIT");
    // Each table row must have a group that both lookups agree on, under the root its IsGame3D
    // flag selects. The order becomes a negative depth: an Order of 3 puts the group at (0, 0,
    // -3).
    for (const auto& entry : table) {
        SCOPED_TRACE(entry.ID);
        velmo::ContentGroup* group = app().m_ContentManager->GetContentGroup(entry.ID);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(app().GetContentGroup(entry.ID), group);
        EXPECT_EQ(group->GroupDataVO()->Mode, velmo::ContentGroupMode::SINGLE);
        platform::Object* root = entry.IsGame3D ? app().Game3DContentRoot() : app().GuiContentRoot();
        EXPECT_EQ(group->sceneObject().transform().parent(), &root->transform());
        EXPECT_EQ(group->sceneObject().transform().localPosition(),
                  platform::Vec3(0.0f, 0.0f, -float(entry.Order)));
    }
    // Created in table order: siblings under the 2D root follow it.
    std::vector<std::string> children;
    for (platform::Transform* child : app().GuiContentRoot()->transform().children())
        children.push_back(child->object().name());
    // 20 of the 21 groups sit under the 2D root, which leaves one for the 3D root. Index 18 is
    // therefore the last but one.
    ASSERT_EQ(children.size(), 20u);
    EXPECT_EQ(children.front(), "[CG] - Gui VIEW");
    EXPECT_EQ(children[18], "[CG] - Gui VUZEZ EDIR ERROR");
    EXPECT_EQ(children.back(), "[CG] - Gui ANDROID QUIT");
}

// Each store level hides what lies beneath it: the store hides the main groups, the detail page
// hides the store, and the cart or dropdown hides the detail page. The matching HIDING topic
// brings that level back.
TEST_F(ZEPHApplicationStartupTest, StoreTopicsHideAndShowWholeGroups) {
    auto active = [&](const char* id) { return app().GetContentGroup(id)->sceneObject().activeSelf(); };
    auto& hub = velmo::Subscriber::Instance();
    hub.Issue("SHOWING_STORE");
    for (const char* id : {"Gui VIEW", "Gui MODAL", "Gui HUD", "Gui PROMPT"}) EXPECT_FALSE(active(id)) << id;
    EXPECT_TRUE(active("Gui STORE"));
    hub.Issue("SHOWING_STORE_DETAIL");
    EXPECT_FALSE(active("Gui STORE"));
    hub.Issue("SHOWING_STORE_CART");
    EXPECT_FALSE(active("Gui STORE DETAIL"));
    // Closing the cart shows the detail page again, which the dropdown can then hide in its turn.
    hub.Issue("HIDING_STORE_CART");
    EXPECT_TRUE(active("Gui STORE DETAIL"));
    hub.Issue("SHOWING_STORE_DROPDOWN");
    EXPECT_FALSE(active("Gui STORE DETAIL"));
    // The levels are closed from the top down, after which no group may remain hidden.
    hub.Issue("HIDING_STORE_DROPDOWN");
    hub.Issue("HIDING_STORE_DETAIL");
    hub.Issue("HIDING_STORE");
    for (const auto& entry : ZEPHApplication::ContentGroupTable()) EXPECT_TRUE(active(entry.ID)) << entry.ID;

    // The message is compared as well as the type, because it has to name the missing key;
    // EXPECT_THROW checks only the type.
    try {
        app().HideContentGroup("Gui NOWHERE");
        FAIL() << "an unknown group was hidden";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "Tried to hide content group with key Gui NOWHERE but none exists!");
    }
    EXPECT_THROW(app().ShowContentGroup("Gui NOWHERE"), std::invalid_argument);
}

TEST_F(ZEPHApplicationStartupTest, BackKeyOpensOneQuitDialogAndNoKeepsTheApp) {
    CountQuitTopics();
    PressBack();
    auto dialog = app().OpenDialog(ZEPHApplication::QUIT_DIALOG_GROUP);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(showing, 1);
    EXPECT_EQ(dialog->DataVO()->Header, app().m_LocaleManager->GetCopy("CP_QUIT_HEADER"));
    // Button 0 is Yes and button 1 is No; the tests press them by index, so the order matters.
    ASSERT_EQ(dialog->DataVO()->Buttons.size(), 2u);
    EXPECT_EQ(dialog->DataVO()->Buttons[1]->Text, app().m_LocaleManager->GetCopy("CP_QUIT_NO_BUTTON"));

    // A second press while the dialog is open does nothing.
    PressBack();
    EXPECT_EQ(app().OpenDialog(ZEPHApplication::QUIT_DIALOG_GROUP), dialog);
    EXPECT_EQ(showing, 1);

    // The dialog has to finish appearing before the answer is pressed.
    ASSERT_TRUE(stepUntil([&] { return dialog->IsInteractive(); }, 120, "quit dialog"));
    dialog->PressButton(1);
    // Still ignored while the dialog plays out; No runs once it has.
    PressBack();
    EXPECT_EQ(showing, 1);
    EXPECT_EQ(hiding, 0);
    // One second is enough for the dialog to play out and for No to run, which issues the hiding
    // topic once and leaves the group empty.
    stepSeconds(1.0f);
    EXPECT_EQ(hiding, 1);
    EXPECT_EQ(app().OpenDialog(ZEPHApplication::QUIT_DIALOG_GROUP), nullptr);
    EXPECT_FALSE(engine().hasQuit());

    // With the first dialog gone the back key works again and builds a new dialog instead of
    // reusing the old one.
    PressBack();
    auto second = app().OpenDialog(ZEPHApplication::QUIT_DIALOG_GROUP);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, dialog);
    EXPECT_EQ(showing, 2);
}

TEST_F(ZEPHApplicationStartupTest, QuitYesQuitsAfterTrackingAndSavingThePlayer) {
    // The quit saves the player, so a record has to be installed first.
    app().SetUserData(std::make_shared<UserData>());
    const std::filesystem::path saved = platform::io::paths().persistentData() + "/PROD_lu3.dat";
    // A save left by an earlier run is deleted, so the file found at the end must come from this
    // quit.
    std::filesystem::remove(saved);
    CountQuitTopics();
    PressBack();
    auto dialog = app().OpenDialog(ZEPHApplication::QUIT_DIALOG_GROUP);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(stepUntil([&] { return dialog->IsInteractive(); }, 120, "quit dialog"));
    dialog->PressButton(0);
    // Pressing Yes does not quit on the spot; the dialog plays out first.
    EXPECT_FALSE(engine().hasQuit());
    ASSERT_TRUE(stepUntil([&] { return engine().hasQuit(); }, 60, "quit"));
    // The hiding topic belongs to the No answer, so a quit must not issue it.
    EXPECT_EQ(hiding, 0);
    EXPECT_TRUE(std::filesystem::exists(saved));
}

// Raises the asset manager's error event directly instead of making a library fail. The first
// error only opens the dialog; a second one while it is still open restarts without waiting for an
// answer.
TEST_F(ZEPHApplicationStartupTest, LibraryErrorsOpenTheFatalDialogThenRestart) {
    velmo::LibraryHandleErrorEventArgs args(nullptr);
    auto manager = velmo::AssetManager::Instance();
    velmo::EventHandlerExtensions::Dispatch(manager->OnLibraryError, manager.get(), args);
    EXPECT_NE(app().OpenDialog(), nullptr);
    EXPECT_EQ(app().RestartRequests(), 0);
    velmo::EventHandlerExtensions::Dispatch(manager->OnLibraryError, manager.get(), args);
    EXPECT_EQ(app().RestartRequests(), 1);
}

// One restart notice: the suffix of the test name, the application method that shows it, and the
// copy key of its title.
struct RestartNoticeCase {
    const char* name;
    void (ZEPHApplication::*notice)();
    const char* titleKey;
};

// Inherits the application fixture and adds the parameter, so each case runs on a freshly started
// application.
class ZEPHApplicationRestartNoticeTest : public ZEPHApplicationStartupTest,
                                         public ::testing::WithParamInterface<RestartNoticeCase> {};

// One notice per test: the reset scene replaces the application once it restarts.
TEST_P(ZEPHApplicationRestartNoticeTest, RestartNoticeLeadsToTheRestart) {
    const RestartNoticeCase& c = GetParam();
    (app().*c.notice)();
    auto dialog = app().OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DataVO()->MessageTitle, app().m_LocaleManager->GetCopy(c.titleKey));
    EXPECT_EQ(dialog->DataVO()->Header, app().m_LocaleManager->GetCopy("CP_MODAL_RESTART_HEADER"));
    ASSERT_EQ(dialog->DataVO()->Buttons.size(), 1u);
    ASSERT_TRUE(stepUntil([&] { return dialog->IsInteractive(); }, 120, "restart notice"));
    dialog->PressButton(0);
    // The press alone must not restart; the request follows once the dialog has closed.
    EXPECT_EQ(app().RestartRequests(), 0);
    // The reset scene replaces the application in the frame of the restart; the log counts it.
    ASSERT_TRUE(stepUntil([&] { return logs().count("[ZEPH] Restarting the app") == 1; }, 60,
                          "restart after play-out"));
}

// The lambda turns the name field into the test suffix, as in "AccountChange". GoogleTest requires
// these suffixes to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Notices, ZEPHApplicationRestartNoticeTest,
    ::testing::Values(RestartNoticeCase{"AccountChange", &ZEPHApplication::RestartAppDueToAccountChange,
                                        "CP_MODAL_RESTART_ACCOUNT_CHANGED_TITLE"},
                      RestartNoticeCase{"NoConnectionRetry",
                                        &ZEPHApplication::RestartAppDueToNoConnectionRetry,
                                        "CP_MODAL_RESTART_NEW_CONNECTION_TITLE"},
                      RestartNoticeCase{"GDPRChange", &ZEPHApplication::RestartAppDueToGDPRChange,
                                        "CP_MODAL_RESTART_PRIVACY_CHANGED_TITLE"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZEPHApplicationStartupTest, RestartCoversTheScreenAndStartsAFreshApplication) {
    // The reference turns false once its object is destroyed, which lets the test watch the
    // overlay beyond the life of the application that owns it.
    platform::Ref<platform::Object> overlay(&app().BlackOverlayCamera()->object());
    app().RestartApp();
    EXPECT_EQ(app().RestartRequests(), 1);
    EXPECT_TRUE(overlay->activeSelf());
    // From here until the next instance appears Instance() is null, so app() must not be called.
    ASSERT_TRUE(stepUntil([] { return ZEPHApplication::Instance() == nullptr; }, 10, "old app disposed"));
    EXPECT_FALSE(overlay);
    // The old object's store topics are gone with it.
    velmo::Subscriber::Instance().Issue("SHOWING_STORE");
    // The new application has to run its whole Init, hence the far larger limit than for the
    // disposal.
    ASSERT_TRUE(stepUntil([] { return ZEPHApplication::Instance() != nullptr; }, 600, "new app Init"));
    // A count of zero shows this is a new object, and the active view group shows that the store
    // topic issued in between reached nothing.
    EXPECT_EQ(app().RestartRequests(), 0);
    EXPECT_TRUE(app().GetContentGroup("Gui VIEW")->sceneObject().activeSelf());
}

}  // namespace
}  // namespace kvo::zeph::test
