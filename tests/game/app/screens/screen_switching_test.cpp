/*
 * Drives the app through its screen changes: to the main menu, into a run, out again, into a
 * replay, and into a dialog when a run cannot start. Most tests make one navigation call on app(),
 * step frames until the target content group has played in, and then compare what the change
 * should have touched, such as tickets, cooldowns, the GameSession flag, the loader and the run's
 * singletons. Values that a change will alter are read before the call, because the checks compare
 * against them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app_data.hpp"
#include "app/changelog/changelog_data_asset.hpp"
#include "app/dialogs/error_generic_controller.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "app/screens/offered_controls.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "framework/content/content_group.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/core/object.hpp"
#include "player/data/user_data.hpp"
#include "run/environment/environment.hpp"
#include "run/game/game_main_controller.hpp"
#include "run/sessions/game_session.hpp"
#include "run/timing/game_timer.hpp"
#include "tests/framework/assets/asset_test_fixture.hpp"
#include "tests/game/app/run_app_test.hpp"
#include "ui/menu/view_main_controller.hpp"
#include "ui/run/view_game_replay_controller.hpp"
#include "util/changelog_util.hpp"

namespace kvo::zeph::test {
namespace {

class ScreenSwitchingTest : public RunAppTest {};

TEST_F(ScreenSwitchingTest, MainMenuPlaysInRunsItsChecksAndUnlocksInput) {
    // A returning player with nothing due: no check opens a prompt.
    app().UserData()->SetLastSeenChangelogVersion(ChangelogUtil::DataAsset()->Version);
    // The seen changelog version has to be stored before this call, since the menu's checks run
    // once the menu is up.
    app().GoToMainMenu();
    ASSERT_TRUE(stepUntil([&] { return PlayedIn("Gui VIEW"); }, 600, "main menu"));
    auto menu = ActiveAs<ViewMainController>("Gui VIEW");
    ASSERT_NE(menu, nullptr);
    // Read with no further step after play-in: input stays locked until the checks below have
    // finished.
    EXPECT_FALSE(menu->IsInteractable());
    // A new player is offered the daily reward; taking it ends the checks.
    platform::testkit::UiDriver ui([this](int frames) { step(frames); });
    ASSERT_TRUE(stepUntil(
        [&] {
            // The predicate also acts: on each poll it tries to press an offered control before
            // asking about the checks, because an open prompt would otherwise hold them up until
            // the frames run out.
            ui.clickFirstActive(app().GuiContentRoot(), OfferedControls());
            return menu->MainMenuChecksComplete();
        },
        1200, "checks"));
    EXPECT_TRUE(menu->IsInteractable());
}

TEST_F(ScreenSwitchingTest, RunStartsBehindTheLoaderAndSpendsOneTicket) {
    const int32_t tickets = app().UserData()->EnergyAmount();
    // The two cooldowns start at different values so that each is seen to drop by exactly one: 3
    // becomes 2 and 2 becomes 1. Equal values would hide a mix-up between them.
    app().UserData()->SetEnergyDropMatchCooldown(3);
    app().UserData()->SetCollectableDropMatchCooldown(2);
    app().GoToGame(EpisodeType::CITY, EpisodeStageType::STAGE_1, CharacterType::NUBBO);
    // No frame is stepped between GoToGame and these checks, so the flags and the loader with its
    // texts must be in place when the call returns.
    EXPECT_TRUE(GameSession::IS_IN_GAME);
    EXPECT_TRUE(app().HasPlayedLevelThisSession);
    const auto& loader = app().GenericLoader();
    ASSERT_TRUE(loader->IsActive());
    EXPECT_EQ(loader->Title(), "LOADING");
    EXPECT_EQ(loader->Message(), "Your show will begin shortly");
    EXPECT_NE(loader->BoundContentLoadProgress(), nullptr);

    ASSERT_TRUE(stepUntil([&] { return PlayedIn("GAME VIEW"); }, 600, "run played in"));
    // PlayedIn looks at the group, while ActiveAs also checks the controller's type and gives null
    // for a different one.
    auto run = ActiveAs<GameMainController>("GAME VIEW");
    ASSERT_NE(run, nullptr);
    // The ticket goes once the run's HUD has played in.
    ASSERT_TRUE(stepUntil([&] { return run->IsRunStarted(); }, 600, "HUD played in"));
    EXPECT_EQ(app().UserData()->EnergyAmount(), tickets - 1);
    EXPECT_EQ(app().UserData()->EnergyDropMatchCooldown(), 2);
    EXPECT_EQ(app().UserData()->CollectableDropMatchCooldown(), 1);
    EXPECT_FALSE(loader->IsActive());
    ASSERT_NE(run->Environment(), nullptr);
    EXPECT_TRUE(run->Environment()->IsSimulationStarted());
    EXPECT_NE(GameTimer::Instance(), nullptr);
}

TEST_F(ScreenSwitchingTest, LeavingARunLeavesNothingOfItAlive) {
    auto run = StartRun();
    ASSERT_NE(run, nullptr);
    // Held weakly so that the test itself does not keep the environment alive past the exit.
    std::weak_ptr<Environment> environment = run->Environment();
    platform::Object* world = platform::findObject("GameWorldRoot");
    ASSERT_NE(world, nullptr);
    // The token is taken while the object lives. After the exit the world pointer must not be
    // dereferenced, but the token can still be asked.
    auto worldLife = world->lifeToken();
    platform::render::Camera* camera = app().GameCamera3D();
    ASSERT_NE(camera, nullptr);
    // Detaching the camera makes the parent check at the end meaningful: it can pass only if
    // leaving the run attaches the camera to the 3D root again.
    camera->object().transform().setParent(nullptr);
    // Drops the test's own reference, which would otherwise keep the run's controller alive
    // through the exit.
    run = nullptr;

    app().ExitGameToMainMenu();
    ASSERT_TRUE(stepUntil([&] { return PlayedIn("Gui VIEW"); }, 600, "main menu"));
    EXPECT_NE(ActiveAs<ViewMainController>("Gui VIEW"), nullptr);
    EXPECT_EQ(Active("GAME VIEW"), nullptr);
    EXPECT_FALSE(GameSession::IS_IN_GAME);
    // Either outcome counts as gone: freed, or still held somewhere but disposed. The expired test
    // comes first, so lock() is not dereferenced when it is null.
    EXPECT_TRUE(environment.expired() || environment.lock()->IsDisposed());
    EXPECT_FALSE(platform::isLive(worldLife));
    EXPECT_EQ(platform::findObject("GameWorldRoot"), nullptr);
    EXPECT_EQ(GameTimer::Instance(), nullptr);
    EXPECT_EQ(camera->object().transform().parent(), &app().Game3DContentRoot()->transform());
    EXPECT_FALSE(camera->object().activeSelf());
}

TEST_F(ScreenSwitchingTest, LeavingBeforeTheHudHasPlayedInStillReachesTheMainMenu) {
    app().GoToGame(EpisodeType::CITY, EpisodeStageType::STAGE_1, CharacterType::NUBBO);
    // The environment exists before the HUD has played in, so stopping here lands in the gap
    // between the two. The IsRunStarted assertion below confirms that the gap was hit.
    ASSERT_TRUE(stepUntil([&] { return Environment::Instance() != nullptr; }, 600, "world built"));
    auto run = ActiveAs<GameMainController>("GAME VIEW");
    ASSERT_NE(run, nullptr);
    ASSERT_FALSE(run->IsRunStarted());
    run = nullptr;
    app().ExitGameToMainMenu();
    ASSERT_TRUE(stepUntil([&] { return PlayedIn("Gui VIEW") && ActiveAs<ViewMainController>("Gui VIEW"); },
                          600, "main menu"));
    EXPECT_EQ(Active("GAME VIEW"), nullptr);
}

TEST_F(ScreenSwitchingTest, ReplayRunsTheSameStageAgainAndSpendsAgain) {
    StartRun();
    // Read after the first run has started, so the final check counts the second run alone. With 5
    // tickets at first, the first run leaves 4, this reads 4, and the replay must leave 3.
    const int32_t tickets = app().UserData()->EnergyAmount();
    app().ExitGameToReplay(EpisodeType::CITY, EpisodeStageType::STAGE_1, CharacterType::NUBBO);
    auto replay = ActiveAs<ViewGameReplayController>("Gui VIEW");
    ASSERT_TRUE(
        stepUntil([&] { return ActiveAs<ViewGameReplayController>("Gui VIEW") != nullptr; }, 600, "replay"));
    replay = ActiveAs<ViewGameReplayController>("Gui VIEW");
    EXPECT_EQ(replay->Stage(), EpisodeStageType::STAGE_1);
    ASSERT_TRUE(stepUntil(
        [&] {
            // Looked up afresh on each poll, and tested for null, because the second run's
            // controller appears only some frames after the replay screen.
            auto run = ActiveAs<GameMainController>("GAME VIEW");
            return PlayedIn("GAME VIEW") && run && run->IsRunStarted();
        },
        600, "second run"));
    EXPECT_EQ(app().UserData()->EnergyAmount(), tickets - 1);
}

TEST_F(ScreenSwitchingTest, ReplayWithoutTicketsGoesToTheMainMenu) {
    StartRun();
    // Emptied only after StartRun, so the first run can still start and just the replay finds no
    // ticket.
    app().UserData()->SetEnergyAmount(0);
    app().ExitGameToReplay(EpisodeType::CITY, EpisodeStageType::STAGE_1, CharacterType::NUBBO);
    ASSERT_TRUE(stepUntil([&] { return PlayedIn("Gui VIEW"); }, 600, "main menu"));
    EXPECT_NE(ActiveAs<ViewMainController>("Gui VIEW"), nullptr);
    // Steps on for 30 frames so that a replay screen or run arriving late would be caught by the
    // checks below.
    step(30);
    EXPECT_EQ(ActiveAs<ViewGameReplayController>("Gui VIEW"), nullptr);
    EXPECT_EQ(Active("GAME VIEW"), nullptr);
}

TEST_F(ScreenSwitchingTest, OfflineRunStartsWhenItsLibrariesAreOnTheDevice) {
    // Set before the run is requested. Being offline must not matter here, as the libraries are
    // already on the device; MissingLibrariesTest covers the opposite case.
    app().IsConnectedToNetwork = false;
    ASSERT_NE(StartRun(), nullptr);
    EXPECT_EQ(app().OpenDialog(), nullptr);
}

class MissingLibrariesTest : public RunAppTest {
protected:
    // Set in the constructor because GoogleTest builds the fixture before calling SetUp, so the
    // setup already sees the flag.
    MissingLibrariesTest() { contentLibrariesOnDevice = false; }
};

TEST_F(MissingLibrariesTest, OfflineWithoutTheRunsLibrariesShowsTheMissingDataDialog) {
    app().IsConnectedToNetwork = false;
    const int32_t tickets = app().UserData()->EnergyAmount();
    app().GoToGame(EpisodeType::CITY, EpisodeStageType::STAGE_1, CharacterType::NUBBO);
    auto dialog = app().OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DataVO()->Header, "MISSING DATA");
    EXPECT_EQ(dialog->DataVO()->MessageTitle, "DOWNLOAD REQUIRED");
    // An assertion rather than an expectation, since button 0 is pressed below and must exist.
    ASSERT_EQ(dialog->DataVO()->Buttons.size(), 1u);
    EXPECT_FALSE(GameSession::IS_IN_GAME);
    // The dialog is not interactive as soon as it opens, so the press waits for it.
    ASSERT_TRUE(stepUntil([&] { return dialog->IsInteractive(); }, 120, "dialog"));
    dialog->PressButton(0);
    stepSeconds(1.0f);
    // Asked for again because the press replaces the first dialog with the restart notice.
    auto notice = app().OpenDialog();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->DataVO()->MessageTitle,
              app().m_LocaleManager->GetCopy("CP_MODAL_RESTART_NEW_CONNECTION_TITLE"));
    EXPECT_EQ(app().UserData()->EnergyAmount(), tickets);
}

TEST_F(ScreenSwitchingTest, ServerAppDataIsIgnored) {
    std::shared_ptr<AppData> before = app().AppData();
    auto other = std::make_shared<AppData>();
    other->Version = 99;
    app().SetAppData(other);
    EXPECT_EQ(app().AppData(), before);
    // The pointer check alone would miss new values copied into the existing object, so the
    // version is checked too.
    EXPECT_NE(app().AppData()->Version, 99);
}

}  // namespace
}  // namespace kvo::zeph::test
