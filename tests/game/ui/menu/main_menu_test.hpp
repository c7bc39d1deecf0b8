#pragma once
// The main menu of a new player online, shown and pressed through its object paths: the fixture
// finds the view, its world and stage carousels and the dialogs it opens, and plays the menu's
// checks until it is interactable. The helpers are compiled once, in main_menu_test_fixture.cpp.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/dialogs/error_generic_controller.hpp"
#include "framework/content/content_state.hpp"
#include "platform/testkit/ui_driver.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/enum_member_name.hpp"
#include "tests/game/app/run_app_test.hpp"
#include "ui/menu/episode_card.hpp"
#include "ui/menu/episode_select_control.hpp"
#include "ui/menu/episode_stage_card.hpp"
#include "ui/menu/episode_stage_details_card.hpp"
#include "ui/menu/view_main_controller.hpp"
#include "ui/widgets/element_snap_scroll_rect.hpp"

namespace kvo::zeph::test {

// The paths below the view's content root.
inline constexpr const char* SELECT = "Root/ControlRoot/EpisodeSelect";
inline constexpr const char* WORLDS = "Root/ControlRoot/EpisodeSelect/EpisodeCardScrollRect/Content";
inline constexpr const char* STAGES = "Root/ControlRoot/EpisodeSelect/StageCardScrollRect/Content";

class MainMenuTest : public RunAppTest {
protected:
    platform::testkit::UiDriver ui{[this](int frames) { step(frames); }};

    std::shared_ptr<ViewMainController> Menu() { return ActiveAs<ViewMainController>("Gui VIEW"); }
    EpisodeSelectControl& Select() { return *Menu()->Content()->EpisodeSelect; }
    std::string Path(const std::string& relative);
    std::string World(EpisodeType world);
    std::string Stage(EpisodeStageType stage);
    template <typename E>
    static std::string EnumName(E value) {
        return EnumMemberName(value);
    }

    // Shows the main menu and presses whatever its checks offer until they are done.
    bool OpenMenu();
    bool PlayToInteractiveMenu(int maxFrames = 6000);
    // Steps until the view's lock is released (flights, purchases, sub-view fades).
    bool UntilInteractable(int frames = 300);
    bool Until(const std::function<bool()>& done, int frames = 300, const char* what = "condition") {
        return stepUntil(done, frames, what);
    }
    template <typename T>
    std::shared_ptr<T> PlayedInAs(const std::string& group) {
        auto controller = ActiveAs<T>(group);
        return controller && controller->State() == velmo::ContentState::PlayedIn ? controller : nullptr;
    }
    // Presses the centred world card and waits for its stages.
    void OpenWorld(EpisodeType world);
    // Presses the stage's play button and waits until its details card has played in.
    EpisodeStageDetailsCard* OpenDetails(EpisodeStageType stage);
    std::string Details(EpisodeStageDetailsCard* details, const std::string& relative);
    std::shared_ptr<ErrorGenericController> Dialog(
        const std::string& group = ZEPHApplication::DEFAULT_DIALOG_GROUP) {
        return PlayedInAs<ErrorGenericController>(group);
    }
    std::string DialogButton(int index, const std::string& group = ZEPHApplication::DEFAULT_DIALOG_GROUP);
    size_t Logged(const std::string& text);
    UserData& User() { return *app().UserData(); }
};

// From a cold start to a won stage and back: the whole road of one run through the menu.
class MainMenuColdStartTest : public MainMenuTest {
protected:
    MainMenuColdStartTest() { runStartupFlow = true; }
    void SetUp() override { ZephAppTest::SetUp(); }
};

class EpisodeSelectTest : public MainMenuTest {
protected:
    // Drags the world carousel by whole cards (negative: towards the later cards) and waits for rest.
    void DragWorlds(int cards);
    int FocusedWorld() { return Select().m_EpisodeCardScrollRect->FocusedIndex(); }
    void PressYes();
};

// Whether the spend records name the item.
bool TrackedItem(ZEPHApplication& app, const std::string& item);

}  // namespace kvo::zeph::test
