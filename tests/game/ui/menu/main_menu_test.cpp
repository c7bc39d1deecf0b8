// The main menu as a player meets it: the header's modals, the world and stage carousels, the
// stage details card and the start of a run, driven by clicks on object paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/boss.hpp"
#include "app/dialogs/error_generic_controller.hpp"
#include "app/screens/offered_controls.hpp"
#include "framework/content/content_group.hpp"
#include "framework/content/content_state.hpp"
#include "platform/core/object.hpp"
#include "platform/testkit/ui_driver.hpp"
#include "platform/ui/canvas_group.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/constants/episode_goal.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "tests/game/app/run_app_test.hpp"
#include "tests/game/app/tutorial_prompt_driver.hpp"
#include "ui/menu/episode_card.hpp"
#include "ui/menu/episode_select_control.hpp"
#include "ui/menu/episode_stage_card.hpp"
#include "ui/menu/episode_stage_details_card.hpp"
#include "ui/menu/modal_roadmap_controller.hpp"
#include "ui/menu/modal_settings_controller.hpp"
#include "ui/menu/view_main_controller.hpp"
#include "ui/run/prompt_game_over_content.hpp"
#include "ui/run/prompt_game_over_controller.hpp"
#include "ui/run/prompt_tutorial_controller.hpp"
#include "ui/store/modal_store_controller.hpp"

namespace kvo::zeph::test {
namespace {

// The paths below the view's content root.
constexpr const char* SELECT = "Root/ControlRoot/EpisodeSelect";
constexpr const char* WORLDS = "Root/ControlRoot/EpisodeSelect/EpisodeCardScrollRect/Content";
constexpr const char* STAGES = "Root/ControlRoot/EpisodeSelect/StageCardScrollRect/Content";

class MainMenuTest : public RunAppTest {
protected:
    platform::testkit::UiDriver ui{[this](int frames) { step(frames); }};

    std::shared_ptr<ViewMainController> Menu() { return ActiveAs<ViewMainController>("Gui VIEW"); }
    EpisodeSelectControl& Select() { return *Menu()->Content()->EpisodeSelect; }
    std::string Path(const std::string& relative) {
        return Menu()->Content()->sceneObject().path() + "/" + relative;
    }
    std::string World(EpisodeType world) {
        return Path(std::string(WORLDS) + "/EpisodeCard_" + EnumName(world));
    }
    std::string Stage(EpisodeStageType stage) {
        return Path(std::string(STAGES) + "/EpisodeStageCard_" + EnumName(stage));
    }
    template <typename E>
    static std::string EnumName(E value) {
        return EnumMemberName(value);
    }

    // Shows the main menu and presses whatever its checks offer until they are done.
    bool OpenMenu() {
        app().GoToMainMenu();
        return PlayToInteractiveMenu();
    }
    bool PlayToInteractiveMenu(int maxFrames = 6000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (auto menu = Menu(); menu && menu->MainMenuChecksComplete() && menu->IsInteractable()) {
                step(2);
                return true;
            }
            ui.clickFirstActive(app().GuiContentRoot(), OfferedControls());
            step(1);
        }
        return false;
    }
    // Steps until the view's lock is released (flights, purchases, sub-view fades).
    bool UntilInteractable(int frames = 300) {
        return stepUntil([&] { return Menu()->IsInteractable(); }, frames, "menu interactable");
    }
    bool Until(const std::function<bool()>& done, int frames = 300, const char* what = "condition") {
        return stepUntil(done, frames, what);
    }
    template <typename T>
    std::shared_ptr<T> PlayedInAs(const std::string& group) {
        auto controller = ActiveAs<T>(group);
        return controller && controller->State() == velmo::ContentState::PlayedIn ? controller : nullptr;
    }
    // Presses the centred world card and waits for its stages.
    void OpenWorld(EpisodeType world) {
        const platform::testkit::ClickResult pressed = ui.click(World(world) + "/Root/CardButton");
        ASSERT_TRUE(pressed) << pressed.toString();
        ASSERT_TRUE(Until([&] { return Select().SelectedCard() && !Select().IsFlying(); }, 200, "stages"));
        ASSERT_TRUE(UntilInteractable());
    }
    // Presses the stage's play button and waits until its details card has played in.
    EpisodeStageDetailsCard* OpenDetails(EpisodeStageType stage) {
        EXPECT_TRUE(ui.click(Stage(stage) + "/Root/Initial/PlayButton"));
        EpisodeStageCard* card = nullptr;
        for (const auto& ref : Select().StageCards())
            if (ref && ref->Stage() == stage) card = ref.get();
        EXPECT_NE(card, nullptr);
        if (!card) return nullptr;
        EXPECT_TRUE(
            Until([&] { return card->StageDetails() && !card->m_InitialGO->activeSelf(); }, 200, "details"));
        return card->StageDetails();
    }
    std::string Details(EpisodeStageDetailsCard* details, const std::string& relative) {
        return details->sceneObject().path() + "/" + relative;
    }
    std::shared_ptr<ErrorGenericController> Dialog() {
        return PlayedInAs<ErrorGenericController>("Gui ERROR");
    }
    std::string DialogButton(int index) {
        return Dialog()->GetContent<velmo::AbstractContent>()->sceneObject().path() +
               "/Content/Panel/ButtonContainer/Button" + std::to_string(index);
    }
    size_t Logged(const std::string& text) {
        size_t count = 0;
        for (const auto& line : logs().all())
            if (line.text == text) ++count;
        return count;
    }
    UserData& User() { return *app().UserData(); }
};

// From a cold start to a won stage and back: the whole road of one run through the menu.
class MainMenuColdStartTest : public MainMenuTest {
protected:
    MainMenuColdStartTest() { runStartupFlow = true; }
    void SetUp() override { ZephAppTest::SetUp(); }
};

TEST_F(MainMenuColdStartTest, FirstWorldsFirstStageIsPlayedWonAndTheNextOneOpens) {
    ASSERT_TRUE(PlayToInteractiveMenu());
    EXPECT_EQ(Menu()->InteractionDisableCount(), 0);
    EXPECT_TRUE(Menu()->Content()->RootCanvasGroup->interactable());
    EXPECT_EQ(Logged("[ViewMain] EnableInteraction (0)"), 1u);

    ASSERT_NO_FATAL_FAILURE(OpenWorld(EpisodeType::PIRATE));
    EXPECT_EQ(Select().StageCards().size(), 6u);
    EXPECT_EQ(ui.text(Stage(EpisodeStageType::STAGE_1) + "/Root/Initial/PlayButton"), "PLAY NOW");
    EXPECT_FALSE(ui.isVisible(Stage(EpisodeStageType::STAGE_2) + "/Root/Initial/PlayButton"));
    EpisodeStageDetailsCard* details = OpenDetails(EpisodeStageType::STAGE_1);
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(ui.click(Details(details, "DetailsPlayNowButton")));

    // A new player meets the tutorial first.
    std::shared_ptr<PromptTutorialController> tutorial;
    ASSERT_TRUE(
        Until([&] { return (tutorial = PlayedInAs<PromptTutorialController>("Gui PROMPT")) != nullptr; }, 300,
              "tutorial"));
    TutorialPromptDriver player(*tutorial, [this](int frames) { step(frames); });
    ASSERT_TRUE(player.PlayToTheEnd());
    ASSERT_TRUE(Until([&] { return RunStarted(); }, 1200, "run started")) << [&] {
        std::string all;
        for (const auto& line : logs().all()) all += line.text + "\n";
        return all;
    }();

    // The boss falls: its hit points go to 0, the director shows the game over.
    GameDataManager& run = *GameDataManager::Instance();
    run.Boss->ApplyDamage(run.GameSession->BossSession->TotalHitPoints() + 10);
    std::shared_ptr<PromptGameOverController> prompt;
    ASSERT_TRUE(
        Until([&] { return (prompt = PlayedInAs<PromptGameOverController>("Gui PROMPT")) != nullptr; }, 300,
              "game over"));
    run.GameplayDirector->ShowGameOver();
    const std::string buttons =
        prompt->GetContent<PromptGameOverContent>()->sceneObject().path() + "/ButtonsGroup/";
    for (int i = 0; i < 20 && !ui.isVisible(buttons + "BackToMenuButton"); ++i) {
        step(42);
        if (ui.isVisible(buttons + "NextCardButton")) ui.click(buttons + "NextCardButton");
    }
    step(42);
    ASSERT_TRUE(ui.click(buttons + "BackToMenuButton"));
    ASSERT_TRUE(PlayToInteractiveMenu());

    EXPECT_TRUE(User().HasCompletedGoalForEpisodeStage(EpisodeType::PIRATE, EpisodeStageType::STAGE_1,
                                                       EpisodeGoal::WIN));
    ASSERT_NO_FATAL_FAILURE(OpenWorld(EpisodeType::PIRATE));
    EXPECT_EQ(ui.text(Stage(EpisodeStageType::STAGE_1) + "/Root/Initial/PlayButton"), "REPLAY");
    EXPECT_EQ(ui.text(Stage(EpisodeStageType::STAGE_2) + "/Root/Initial/PlayButton"), "PLAY NOW");
}

}  // namespace
}  // namespace kvo::zeph::test
