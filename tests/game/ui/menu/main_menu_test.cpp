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
#include "framework/content/content_manager.hpp"
#include "framework/content/content_state.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"
#include "platform/io/file_system.hpp"
#include "platform/testkit/ui_driver.hpp"
#include "platform/ui/canvas_group.hpp"
#include "player/analytics/analytics_client.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "player/persistence/save_manager.hpp"
#include "run/constants/ability_constants.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/constants/episode_goal.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "tests/game/app/run_app_test.hpp"
#include "tests/game/app/tutorial_prompt_driver.hpp"
#include "ui/menu/ability_upgrade_control.hpp"
#include "ui/menu/abstract_roadmap_entry_control.hpp"
#include "ui/menu/character_customization_control.hpp"
#include "ui/menu/character_select_control.hpp"
#include "ui/menu/episode_card.hpp"
#include "ui/menu/episode_select_control.hpp"
#include "ui/menu/episode_stage_card.hpp"
#include "ui/menu/episode_stage_details_card.hpp"
#include "ui/menu/goal_control.hpp"
#include "ui/menu/modal_rerun_content.hpp"
#include "ui/menu/modal_rerun_controller.hpp"
#include "ui/menu/modal_roadmap_controller.hpp"
#include "ui/menu/modal_settings_controller.hpp"
#include "ui/menu/rerun_card.hpp"
#include "ui/menu/roadmap_data_asset.hpp"
#include "ui/menu/roadmap_divider_control.hpp"
#include "ui/menu/view_main_controller.hpp"
#include "ui/run/prompt_game_over_content.hpp"
#include "ui/run/prompt_game_over_controller.hpp"
#include "ui/run/prompt_tutorial_controller.hpp"
#include "ui/store/modal_store_content.hpp"
#include "ui/store/modal_store_controller.hpp"
#include "ui/store/store_section.hpp"
#include "ui/widgets/ability_loadout_control.hpp"
#include "ui/widgets/element_snap_scroll_rect.hpp"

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
    std::shared_ptr<ErrorGenericController> Dialog(
        const std::string& group = ZEPHApplication::DEFAULT_DIALOG_GROUP) {
        return PlayedInAs<ErrorGenericController>(group);
    }
    std::string DialogButton(int index, const std::string& group = ZEPHApplication::DEFAULT_DIALOG_GROUP) {
        return Dialog(group)->GetContent<velmo::AbstractContent>()->sceneObject().path() +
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

// The lock's count after each call of a sequence, and how often it dropped below zero.
struct LockCase {
    const char* name;
    const char* calls;  // D = DisableInteraction, E = EnableInteraction
    std::vector<int32_t> counts;
    size_t warnings;
};

class InteractionLockTest : public MainMenuTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(InteractionLockTest, CountsLowerBoundedAndLogsEachStep) {
    const LockCase& c = GetParam();
    auto view = std::make_shared<ViewMainController>();
    std::vector<int32_t> counts;
    for (const char* call = c.calls; *call; ++call) {
        if (*call == 'D')
            view->DisableInteraction();
        else
            view->EnableInteraction();
        counts.push_back(view->InteractionDisableCount());
    }
    EXPECT_EQ(counts, c.counts);
    EXPECT_EQ(Logged("[ViewMain] EnableInteraction called too many times, counter dropped below zero."),
              c.warnings);
    // Each call logs the count it reached, before the clamp.
    std::vector<std::string> expected;
    int32_t previous = 0;
    for (size_t i = 0; c.calls[i]; ++i) {
        const bool disable = c.calls[i] == 'D';
        const int32_t reached = disable ? previous + 1 : previous - 1;
        expected.push_back(std::string("[ViewMain] ") +
                           (disable ? "DisableInteraction (" : "EnableInteraction (") +
                           std::to_string(reached) + ")");
        if (reached < 0)
            expected.push_back(
                "[ViewMain] EnableInteraction called too many times, counter dropped below zero.");
        previous = c.counts[i];
    }
    std::vector<std::string> logged;
    for (const auto& line : logs().all())
        if (line.text.rfind("[ViewMain] ", 0) == 0) logged.push_back(line.text);
    EXPECT_EQ(logged, expected);
}

INSTANTIATE_TEST_SUITE_P(Sequences, InteractionLockTest,
                         ::testing::Values(LockCase{"Balanced", "DE", {1, 0}, 0},
                                           LockCase{"Nested", "DDEE", {1, 2, 1, 0}, 0},
                                           LockCase{"EnableFirst", "E", {0}, 1},
                                           LockCase{"OneEnableTooMany", "DEED", {1, 0, 0, 1}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, ViewIsNotInteractableUntilItsChecksHaveRun) {
    app().GoToMainMenu();
    ASSERT_TRUE(Until([&] { return Menu() && Menu()->Content(); }, 300, "template loaded"));
    EXPECT_FALSE(Menu()->Content()->RootCanvasGroup->interactable());
    EXPECT_FALSE(Menu()->Content()->CheatsBtn->object().activeSelf());
    ASSERT_TRUE(PlayToInteractiveMenu());
    EXPECT_TRUE(Menu()->Content()->RootCanvasGroup->interactable());
    EXPECT_EQ(Menu()->InteractionDisableCount(), 0);
}

// A header button, the group its modal opens in and the modal's close button.
struct HeaderCase {
    const char* name;
    const char* button;
    const char* group;
    const char* close;
};

class HeaderModalTest : public MainMenuTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderModalTest, OpensItsModalLockedAndClosesBackToAnIdleMenu) {
    const HeaderCase& c = GetParam();
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(ui.click(Path(std::string("Root/") + c.button)));
    EXPECT_EQ(Menu()->InteractionDisableCount(), 1);
    std::shared_ptr<velmo::AbstractContentController> modal;
    ASSERT_TRUE(Until(
        [&] {
            modal = Active(c.group);
            return modal && modal->State() == velmo::ContentState::PlayedIn;
        },
        300, "modal played in"));
    step(2);
    platform::Object* close = platform::testkit::findActiveNamed(
        modal->GetContent<velmo::AbstractContent>()->sceneObject(), c.close);
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(ui.click(Path(std::string("Root/") + c.button))) << "the menu is locked meanwhile";
    ASSERT_TRUE(ui.click(close->path()));
    ASSERT_TRUE(Until([&] { return Active(c.group) == nullptr; }, 300, "modal closed"));
    EXPECT_EQ(Menu()->InteractionDisableCount(), 0);
    EXPECT_TRUE(Menu()->Content()->RootCanvasGroup->interactable());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, HeaderModalTest,
    ::testing::Values(HeaderCase{"Ink", "Header/InkButton", ModalStoreController::CONTENT_GROUP_ID,
                                 ModalStoreContent::CLOSE_BUTTON_NAME},
                      HeaderCase{"Store", "Header/StoreButton", ModalStoreController::CONTENT_GROUP_ID,
                                 ModalStoreContent::CLOSE_BUTTON_NAME},
                      HeaderCase{"Settings", "Header/SettingsButton",
                                 ModalSettingsController::CONTENT_GROUP_ID, "CloseButton"},
                      HeaderCase{"Roadmap", "RoadmapGroup/RoadmapButton",
                                 ModalRoadmapController::CONTENT_GROUP_ID, "CloseButton"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, StoreButtonsOpenTheirSections) {
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(ui.click(Path("Root/Header/InkButton")));
    ASSERT_NE(Menu()->StoreModal(), nullptr);
    EXPECT_EQ(Menu()->StoreModal()->InitialSection(), StoreSection::INK);
}

TEST_F(MainMenuTest, OfflineStoreContinueLeavesTheLockAsItWas) {
    ASSERT_TRUE(OpenMenu());
    app().IsConnectedToNetwork = false;
    ASSERT_TRUE(ui.click(Path("Root/Header/StoreButton")));
    const std::string group = ZEPHApplication::NO_CONNECTION_DIALOG_GROUP;
    ASSERT_TRUE(Until([&] { return Dialog(group) != nullptr; }, 300, "offline dialog"));
    EXPECT_EQ(Dialog(group)->DataVO()->MessageTitle, "UNABLE TO GO TO THE STORE");
    EXPECT_EQ(Menu()->StoreModal(), nullptr);
    EXPECT_EQ(Menu()->InteractionDisableCount(), 1);
    step(2);
    EXPECT_EQ(ui.text(DialogButton(1, group)), "CONTINUE");
    ASSERT_TRUE(ui.click(DialogButton(1, group)));
    ASSERT_TRUE(UntilInteractable());
    EXPECT_EQ(Menu()->InteractionDisableCount(), 0);
    EXPECT_EQ(Active(ModalStoreController::CONTENT_GROUP_ID), nullptr);
}

TEST_F(MainMenuTest, AbilityUpgradeOpensFromAFreeSlotAndClosingItWarnsOnce) {
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(ui.click(Path(std::string(SELECT) + "/AbilityControls/AbilitySlot0")));
    ASSERT_TRUE(
        Until([&] { return Menu()->AbilityUpgrade() && Menu()->IsInteractable(); }, 300, "upgrade view"));
    EXPECT_FALSE(Menu()->Content()->RoadmapGroup->interactable());
    EXPECT_FALSE(Select().sceneObject().activeSelf());
    const std::string done = Menu()->AbilityUpgrade()->m_DoneButton->object().path();
    ASSERT_TRUE(ui.click(done));
    ASSERT_TRUE(Until([&] { return !Menu()->AbilityUpgrade() && Select().sceneObject().activeSelf(); }, 300,
                      "back to the worlds"));
    ASSERT_TRUE(UntilInteractable());
    EXPECT_EQ(Logged("[ViewMain] EnableInteraction called too many times, counter dropped below zero."), 1u);
    EXPECT_TRUE(Menu()->Content()->RoadmapGroup->interactable());
}

TEST_F(MainMenuTest, CharacterButtonSwapsInTheCharacterSelectAndDoneSwapsBack) {
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(ui.click(Path(std::string(SELECT) + "/CharacterControl")));
    ASSERT_TRUE(Until([&] { return Menu()->CharacterSelect() && Menu()->IsInteractable(); }, 300,
                      "character select"));
    EXPECT_FALSE(Select().sceneObject().activeSelf());
    EXPECT_FALSE(Menu()->Content()->RoadmapGroup->blocksRaycasts());
    ASSERT_TRUE(ui.click(Menu()->CharacterSelect()->m_DoneButton->object().path()));
    ASSERT_TRUE(Until([&] { return !Menu()->CharacterSelect() && Select().sceneObject().activeSelf(); }, 300,
                      "back to the worlds"));
    ASSERT_TRUE(UntilInteractable());
    EXPECT_TRUE(Menu()->Content()->RoadmapGroup->blocksRaycasts());
}

// Customisation opens over the character select and closes back into it; the roadmap banner
// stays hidden until the character select itself is done.
class CustomizationFromMenuTest : public MainMenuColdStartTest {
protected:
    template <typename View>
    std::string Under(View& view, const std::string& relative) {
        return view.sceneObject().path() + "/" + relative;
    }
    void OpenCharacterSelect() {
        ASSERT_TRUE(ui.click(Path(std::string(SELECT) + "/CharacterControl")));
        ASSERT_TRUE(Until([&] { return Menu()->CharacterSelect() && Menu()->IsInteractable(); }, 300,
                          "character select"));
    }
    CharacterCustomizationControl* OpenCustomization() {
        CharacterSelectControl& select = *Menu()->CharacterSelect();
        EXPECT_TRUE(ui.click(Under(select, "SelectionRoot/CustomizeButton")));
        EXPECT_TRUE(Until([&] { return Menu()->CharacterCustomization() && Menu()->IsInteractable(); }, 600,
                          "customisation"));
        return Menu()->CharacterCustomization();
    }
    // Steps the costume row with its arrows until the item is centred and the row has settled.
    void ScrollTo(CharacterCustomizationControl& view, int index) {
        stepSeconds(1.1);  // the arrows fade in after their pause
        for (int presses = 0; presses < 40; ++presses) {
            const int focused = view.ActiveScrollRect()->FocusedIndex();
            const int target = view.ScrollMarkerTargetIndex() >= 0 ? view.ScrollMarkerTargetIndex() : focused;
            if (target == index) {
                ASSERT_TRUE(Until([&] { return view.ScrollMarkerTargetIndex() < 0; }, 300, "row settled"));
                ASSERT_EQ(view.ActiveScrollRect()->FocusedIndex(), index);
                stepSeconds(1.1);
                return;
            }
            ASSERT_TRUE(
                ui.click(Under(view, target < index ? "ScrollIndicatorRight" : "ScrollIndicatorLeft")));
        }
        FAIL() << "row never reached " << index;
    }
};

TEST_F(CustomizationFromMenuTest, EquippedCostumeIsSavedAfterBackingOutThroughBothPanels) {
    ASSERT_TRUE(PlayToInteractiveMenu());
    User().GiveCharacterSkin("nubbo_bonus_2");  // the sixth costume of the row
    OpenCharacterSelect();
    CharacterSelectControl* select = Menu()->CharacterSelect();
    CharacterCustomizationControl* view = OpenCustomization();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Character(), select->ActiveCharacter());
    EXPECT_EQ(view->ActiveTab(), CharacterCustomizationControl::TabType::CHARACTER);
    EXPECT_FALSE(select->sceneObject().activeSelf());
    EXPECT_EQ(Menu()->CharacterSelect(), select);

    ScrollTo(*view, 6);
    ASSERT_TRUE(ui.isVisible(Under(*view, "DetailsRoot/SelectButton")));
    ASSERT_TRUE(ui.click(Under(*view, "DetailsRoot/SelectButton")));
    EXPECT_EQ(User().GetActiveCharacterSkin(CharacterType::NUBBO), "nubbo_bonus_2");
    ASSERT_TRUE(UntilInteractable());

    const platform::testkit::ClickResult back = ui.click(Under(*view, "BackButton"));
    ASSERT_TRUE(back) << back.toString();
    ASSERT_TRUE(Until([&] { return !Menu()->CharacterCustomization() && select->sceneObject().activeSelf(); },
                      300, "back to the character select"));
    ASSERT_TRUE(UntilInteractable());
    EXPECT_EQ(Menu()->CharacterSelect(), select);
    EXPECT_FALSE(Menu()->Content()->RoadmapGroup->blocksRaycasts());
    EXPECT_TRUE(ui.isVisible(Under(*select, "SelectionRoot/CustomizeButton")));

    ASSERT_TRUE(ui.click(select->m_DoneButton->object().path()));
    ASSERT_TRUE(Until([&] { return !Menu()->CharacterSelect() && Select().sceneObject().activeSelf(); }, 300,
                      "back to the worlds"));
    ASSERT_TRUE(UntilInteractable());
    EXPECT_TRUE(Menu()->Content()->RoadmapGroup->blocksRaycasts());

    bool saved = false;
    app().m_SaveManager->ForceImmediateUserLocalSave([&] { saved = true; });
    ASSERT_TRUE(Until([&] { return saved; }, 300, "saved"));
    auto bytes = platform::io::files().readAllBytes(FilePathConstants::FILE_PATH_LOCAL_USER_DATA());
    ASSERT_TRUE(bytes);
    std::shared_ptr<UserData> stored = UserData::DecryptFromLocalPayload(bytes.value(), false);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetActiveCharacterSkin(CharacterType::NUBBO), "nubbo_bonus_2");
}

TEST_F(CustomizationFromMenuTest, OpenCustomizationIsDisposedWithTheView) {
    ASSERT_TRUE(PlayToInteractiveMenu());
    OpenCharacterSelect();
    platform::Ref<CharacterCustomizationControl> view = OpenCustomization();
    ASSERT_TRUE(view);
    std::shared_ptr<ViewMainController> menu = Menu();
    app().m_ContentManager->Clear(ViewMainController::CONTENT_GROUP_ID);
    ASSERT_TRUE(Until([&] { return menu->IsDisposed(); }, 300, "menu disposed"));
    EXPECT_TRUE(!view || view->IsDisposed());
}

TEST_F(MainMenuTest, DisposedViewClearsTheModalStillOpen) {
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(ui.click(Path("Root/Header/SettingsButton")));
    std::shared_ptr<velmo::AbstractContentController> settings;
    ASSERT_TRUE(
        Until([&] { return (settings = PlayedInAs<ModalSettingsController>("Gui MODAL")) != nullptr; }, 300,
              "settings"));
    std::shared_ptr<ViewMainController> menu = Menu();
    app().m_ContentManager->Clear(ViewMainController::CONTENT_GROUP_ID);
    ASSERT_TRUE(Until([&] { return menu->IsDisposed(); }, 300, "menu disposed"));
    EXPECT_TRUE(Until([&] { return settings->IsDisposed(); }, 300, "settings cleared"));
}

// The pools are made during the preload: one stage card per stage, three goal rows per act.
struct PoolCase {
    const char* name;
    int32_t rerun;
    size_t stageCards;
    size_t goalRows;
    bool rerunCard;
};

class MenuPoolTest : public MainMenuTest, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(MenuPoolTest, PoolsAndCardsFollowTheRerunLevel) {
    const PoolCase& c = GetParam();
    User().SetPrestige(c.rerun);
    app().GoToMainMenu();
    ASSERT_TRUE(Until([&] { return Menu() && Menu()->Content(); }, 300, "template loaded"));
    platform::Object* pool = platform::testkit::findActiveNamed(Menu()->Content()->sceneObject(),
                                                                ViewMainController::POOL_ROOT_NAME);
    ASSERT_NE(pool, nullptr);
    size_t cards = 0, goals = 0;
    for (platform::Transform* child : pool->transform().children()) {
        if (child->object().get<EpisodeStageCard>()) ++cards;
        if (child->object().get<GoalControl>()) ++goals;
    }
    EXPECT_EQ(cards, c.stageCards);
    EXPECT_EQ(goals, c.goalRows);
    EXPECT_EQ(Select().Rerun() != nullptr, c.rerunCard);
    EXPECT_EQ(Select().EpisodeCards().size(), 4u);
    EXPECT_FLOAT_EQ(
        AbstractEpisodeCard::Scale(),
        std::min(1.0f, platform::ui::rectOf(Select().m_EpisodeCardScrollRect->object())->rect().height /
                           (962.0f + 8.0f * float(c.stageCards))));
}

INSTANTIATE_TEST_SUITE_P(Levels, MenuPoolTest,
                         ::testing::Values(PoolCase{"NewPlayer", 0, 6, 15, true},
                                           PoolCase{"LastRerun", 5, 11, 30, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether the spend records name the item.
bool TrackedItem(ZEPHApplication& app, const std::string& item) {
    for (const auto& record : app.m_TrackingManager->PendingRecords())
        if (record.dump().find(item) != std::string::npos) return true;
    for (const std::string& line : app.m_TrackingManager->Client().Queue())
        if (line.find(item) != std::string::npos) return true;
    return false;
}

class EpisodeSelectTest : public MainMenuTest {
protected:
    // Drags the world carousel by whole cards (negative: towards the later cards) and waits for rest.
    void DragWorlds(int cards) {
        const std::string carousel = Path(std::string(SELECT) + "/EpisodeCardScrollRect");
        // Slowly enough that the glide after the release stays within the next card.
        ASSERT_TRUE(ui.drag(carousel, platform::Vec2(-float(cards) * 340.0f, 0.0f), 30));
        ASSERT_TRUE(Until([&] { return Select().m_EpisodeCardScrollRect->IsAnElementCurrentlyCentered(); },
                          300, "carousel at rest"));
        step(2);
    }
    int FocusedWorld() { return Select().m_EpisodeCardScrollRect->FocusedIndex(); }
    void PressYes() {
        ASSERT_TRUE(Until([&] { return Dialog() != nullptr; }, 300, "confirmation"));
        step(2);
        ASSERT_EQ(ui.text(DialogButton(1)), "YES");
        ASSERT_TRUE(ui.click(DialogButton(1)));
        // The dialog answers once it has played out.
        ASSERT_TRUE(
            Until([&] { return Active(ZEPHApplication::DEFAULT_DIALOG_GROUP) == nullptr; }, 300, "answered"));
        step(1);
    }
};

TEST_F(EpisodeSelectTest, LockedWorldAsksForItsPriceAndOpensOnlyOnTheNextPress) {
    ASSERT_TRUE(OpenMenu());
    ASSERT_NO_FATAL_FAILURE(DragWorlds(1));
    ASSERT_EQ(FocusedWorld(), 1);
    EpisodeCard& city = *Select().EpisodeCards()[1];
    ASSERT_TRUE(city.IsLocked());
    const int64_t price = city.Episode()->Cost();
    const std::string unlock = World(EpisodeType::CITY) + "/Root/LockedOverlay/UnlockButton";

    // Too little: the insufficient-funds dialog, nothing spent.
    User().SetVuzezEdir(price - 1);
    ASSERT_TRUE(ui.click(unlock));
    const std::string currency = ZEPHApplication::CURRENCY_DIALOG_GROUP;
    ASSERT_TRUE(Until([&] { return Dialog(currency) != nullptr; }, 300, "insufficient funds"));
    app().m_ContentManager->Clear(currency);
    ASSERT_TRUE(Until([&] { return Active(currency) == nullptr; }, 300, "closed"));
    EXPECT_EQ(User().VuzezEdir(), price - 1);
    EXPECT_TRUE(city.IsLocked());

    // Enough: "Unlock Episode", then the unlock animation under the lock.
    User().SetVuzezEdir(price);
    ASSERT_TRUE(ui.click(unlock));
    ASSERT_TRUE(Until([&] { return Dialog() != nullptr; }, 300, "confirmation"));
    EXPECT_EQ(Dialog()->DataVO()->Header, "Unlock Episode");
    ASSERT_NO_FATAL_FAILURE(PressYes());
    EXPECT_EQ(User().VuzezEdir(), 0);
    EXPECT_TRUE(User().IsEpisodeUnlocked(EpisodeType::CITY));
    EXPECT_TRUE(TrackedItem(app(), "episodestr"));
    ASSERT_TRUE(Until([&] { return city.IsUnlocking(); }, 60, "unlocking"));
    EXPECT_FALSE(Menu()->IsInteractable());
    ASSERT_TRUE(UntilInteractable(200));
    EXPECT_FALSE(city.m_LockedOverlay->object().activeSelf());
    EXPECT_EQ(Select().SelectedCard(), nullptr) << "the purchase does not open the stages";
    ASSERT_NO_FATAL_FAILURE(OpenWorld(EpisodeType::CITY));
    EXPECT_EQ(Select().SelectedCard(), &city);
}

TEST_F(EpisodeSelectTest, BackFliesTheStagesHomeAndPoolsThem) {
    ASSERT_TRUE(OpenMenu());
    ASSERT_NO_FATAL_FAILURE(OpenWorld(EpisodeType::PIRATE));
    EXPECT_FALSE(Select().m_EpisodeCardScrollRect->object().activeSelf());
    EXPECT_FLOAT_EQ(Select().m_BackButtonGroup->alpha(), 1.0f);
    ASSERT_TRUE(ui.click(Path(std::string(SELECT) + "/BackButtonGroup/BackButton")));
    EXPECT_FALSE(Menu()->IsInteractable());
    ASSERT_TRUE(Until([&] { return !Select().SelectedCard() && !Select().IsFlying(); }, 200, "worlds"));
    ASSERT_TRUE(UntilInteractable());
    EXPECT_TRUE(Select().StageCards().empty());
    EXPECT_TRUE(Select().m_EpisodeCardScrollRect->object().activeSelf());
    EXPECT_FALSE(ui.click(Path(std::string(SELECT) + "/BackButtonGroup/BackButton")))
        << "no back without a world";
    // The cards went back to the pool, their goal rows with them.
    platform::Object* pool = platform::testkit::findActiveNamed(Menu()->Content()->sceneObject(),
                                                                ViewMainController::POOL_ROOT_NAME);
    step(2);
    size_t cards = 0;
    for (platform::Transform* child : pool->transform().children())
        if (child->object().get<EpisodeStageCard>()) ++cards;
    EXPECT_EQ(cards, 6u);
}

// The slot purchase names the slot by its ordinal and the spend by the next slot's number.
struct SlotCase {
    const char* name;
    int32_t unlocked;
    const char* ordinal;
};

class SlotPurchaseTest : public EpisodeSelectTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotPurchaseTest, AsksForTheSlotByOrdinalAndUnlocksIt) {
    const SlotCase& c = GetParam();
    // Slots close only after a rerun.
    User().SetPrestige(1);
    User().UnlockedAbilitySlotCount();
    User().SetUnlockedAbilitySlotCount(c.unlocked);
    ASSERT_TRUE(OpenMenu());
    const int64_t cost = AbilityConstants::GetNextSlotCost();
    User().SetVuzezEdir(cost);
    ASSERT_TRUE(
        ui.click(Path(std::string(SELECT) + "/AbilityControls/AbilitySlot" + std::to_string(c.unlocked))));
    ASSERT_TRUE(Until([&] { return Dialog() != nullptr; }, 300, "confirmation"));
    EXPECT_EQ(Dialog()->DataVO()->Header, "Unlock Slot");
    EXPECT_EQ(Dialog()->DataVO()->MessageBody,
              std::string("Would you like to unlock ") + c.ordinal + " ability slot?");
    ASSERT_NO_FATAL_FAILURE(PressYes());
    EXPECT_EQ(User().UnlockedAbilitySlotCount(), c.unlocked + 1);
    EXPECT_EQ(User().VuzezEdir(), 0);
    EXPECT_TRUE(TrackedItem(app(), "ABILITY_SLOT_" + std::to_string(c.unlocked + 2)));
    EXPECT_FALSE(Select().m_AbilityControls[size_t(c.unlocked)]->IsLocked());
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotPurchaseTest,
                         ::testing::Values(SlotCase{"First", 0, "your First"},
                                           SlotCase{"Second", 1, "a Second"},
                                           SlotCase{"Third", 2, "the Third and Final"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EpisodeSelectTest, EquipTogglesAnAbilityInTheLoadout) {
    User().SetAbilityLoadout({});
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(ui.click(Path(std::string(SELECT) + "/AbilityControls/AbilitySlot1")));
    ASSERT_TRUE(Until([&] { return Menu()->AbilityUpgrade() != nullptr; }, 300, "upgrade view"));
    const auto loadout = [&] {
        return std::vector<AbilityType>(User().GetAbilityLoadout().begin(), User().GetAbilityLoadout().end());
    };
    using A = AbilityType;
    // The pressed slot first, then the first free one; every slot full: the pressed slot's is
    // replaced; an ability already held is taken off.
    const std::pair<A, std::vector<A>> steps[] = {{A::MAGNET, {A::MAGNET}},
                                                  {A::SHIELD, {A::SHIELD, A::MAGNET}},
                                                  {A::BOMB, {A::SHIELD, A::MAGNET, A::BOMB}},
                                                  {A::DAZE, {A::SHIELD, A::DAZE, A::BOMB}},
                                                  {A::SHIELD, {A::DAZE, A::BOMB}}};
    for (const auto& [ability, expected] : steps) {
        Menu()->AbilityUpgrade()->OnToggleAbilityEquipped.raise(ability);
        EXPECT_EQ(loadout(), expected) << EnumMemberName(ability);
    }
}

TEST_F(EpisodeSelectTest, RerunCardOpensAndClosesTheRerunModal) {
    for (EpisodeType world :
         {EpisodeType::PIRATE, EpisodeType::CITY, EpisodeType::JUNKYARD, EpisodeType::LIBRARY})
        User().SetGoalCompleteForEpisodeStage(world, User().GetFinalAct(), EpisodeGoal::WIN);
    ASSERT_TRUE(OpenMenu());
    for (int card = 1; card <= 4; ++card) {
        ASSERT_NO_FATAL_FAILURE(DragWorlds(1));
        ASSERT_EQ(FocusedWorld(), card);
    }
    const platform::testkit::ClickResult pressed = ui.click(Select().Rerun()->m_CardButton->object().path());
    ASSERT_TRUE(pressed) << pressed.toString();
    std::shared_ptr<ModalRerunController> modal;
    ASSERT_TRUE(Until([&] { return (modal = PlayedInAs<ModalRerunController>("Gui MODAL")) != nullptr; }, 300,
                      "rerun modal"));
    step(2);
    ASSERT_TRUE(ui.click(modal->GetContent<ModalRerunContent>()->CancelButton->object().path()));
    ASSERT_TRUE(Until([&] { return modal->IsDisposed(); }, 300, "closed"));
    EXPECT_EQ(User().Prestige(), 0);
}

class StageDetailsTest : public MainMenuTest {
protected:
    EpisodeStageDetailsCard* Open() {
        EXPECT_TRUE(OpenMenu());
        OpenWorld(EpisodeType::PIRATE);
        return OpenDetails(EpisodeStageType::STAGE_1);
    }
    std::string Text(EpisodeStageDetailsCard* details, const std::string& relative) {
        return ui.text(Details(details, relative));
    }
};

TEST_F(StageDetailsTest, ShowsTheBossAndTheCharacterAndOffersTheBoostForVuzezEdirOffline) {
    app().IsConnectedToNetwork = false;
    EpisodeStageDetailsCard* details = Open();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(Text(details, "VSContainer/VSText"), "VS");
    EXPECT_EQ(Text(details, "DetailsPlayNowButton"), "PLAY NOW");
    EXPECT_FALSE(Text(details, "BossContainer/BossStatsText").empty());
    EXPECT_FALSE(details->IsAdMode());
    EXPECT_EQ(details->VuzezEdirCostForBoost(), 1000);
    EXPECT_TRUE(details->m_VuzezEdirHolder->activeSelf());
    EXPECT_EQ(ui.text(Details(details, "BoostHealthButton/VuzezEdirHolder/VuzezEdirText")), "1,000");
    EXPECT_EQ(details->m_CharacterStatsText->text().find(" +"), std::string::npos);
    // The scrolling is off while the card is open, and back once it closes.
    EXPECT_FALSE(Select().m_StageCardScrollRect->enabled());
    platform::Ref<EpisodeStageDetailsCard> open(details);
    ASSERT_TRUE(ui.click(Details(details, "CloseButton")));
    ASSERT_TRUE(Until([&] { return !open || open->IsDisposed(); }, 120, "details closed"));
    EXPECT_TRUE(Select().m_StageCardScrollRect->enabled());
}

TEST_F(StageDetailsTest, NoTicketRefusesThePlayAndLeavesThePanelUsable) {
    EpisodeStageDetailsCard* details = Open();
    ASSERT_NE(details, nullptr);
    User().SetEnergyAmount(0);
    ASSERT_TRUE(ui.click(Details(details, "DetailsPlayNowButton")));
    // The tickets dialog comes in the currency dialogs' group.
    const std::string currency = ZEPHApplication::CURRENCY_DIALOG_GROUP;
    ASSERT_TRUE(Until([&] { return Active(currency) != nullptr; }, 120, "no tickets"));
    step(30);
    EXPECT_EQ(Active("Gui PROMPT"), nullptr) << "no tutorial, no run";
    app().m_ContentManager->Clear(currency);
    ASSERT_TRUE(Until([&] { return Active(currency) == nullptr; }, 120, "closed"));
    platform::Ref<EpisodeStageDetailsCard> open(details);
    ASSERT_TRUE(ui.click(Details(details, "CloseButton")));
    EXPECT_TRUE(Until([&] { return !open || open->IsDisposed(); }, 120, "details closed"));
}

TEST_F(StageDetailsTest, TooLittleVuzezEdirLeavesTheBoostOfferedAgain) {
    EpisodeStageDetailsCard* details = Open();
    ASSERT_NE(details, nullptr);
    User().SetVuzezEdir(999);
    const std::string currency = ZEPHApplication::CURRENCY_DIALOG_GROUP;
    ASSERT_TRUE(ui.click(Details(details, "BoostHealthButton")));
    ASSERT_TRUE(Until([&] { return Dialog(currency) != nullptr; }, 120, "insufficient funds"));
    app().m_ContentManager->Clear(currency);
    ASSERT_TRUE(Until([&] { return Active(currency) == nullptr; }, 120, "closed"));
    EXPECT_EQ(User().VuzezEdir(), 999);
    EXPECT_FALSE(User().HasPreGameBoost());
    EXPECT_TRUE(details->m_BoostHealthButton->interactable());
    User().SetVuzezEdir(1000);
    EXPECT_TRUE(ui.click(Details(details, "BoostHealthButton")));
    EXPECT_TRUE(Until([&] { return Dialog() != nullptr; }, 120, "the offer"));
}

TEST_F(StageDetailsTest, BoughtBoostShowsItsBonusAndRunStartsTheStage) {
    EpisodeStageDetailsCard* details = Open();
    ASSERT_NE(details, nullptr);
    User().SetVuzezEdir(1000);
    ASSERT_TRUE(ui.click(Details(details, "BoostHealthButton")));
    ASSERT_TRUE(Until([&] { return Dialog() != nullptr; }, 120, "boost offer"));
    EXPECT_EQ(Dialog()->DataVO()->Header, "BOOST HEALTH");
    step(2);
    ASSERT_TRUE(ui.click(DialogButton(1)));
    ASSERT_TRUE(
        Until([&] { return Dialog() && Dialog()->DataVO()->Header == "HEALTH BOOST!"; }, 200, "granted"));
    EXPECT_EQ(User().VuzezEdir(), 0);
    EXPECT_TRUE(User().HasPreGameBoost());
    EXPECT_NE(details->m_CharacterStatsText->text().find(" +4"), std::string::npos)
        << details->m_CharacterStatsText->text();
    EXPECT_EQ(Text(details, "BoostHealthButton"), "BOOSTED!");
    EXPECT_FALSE(details->m_BoostHealthButton->interactable());
    step(2);
    EXPECT_EQ(ui.text(DialogButton(0)), "RUN!");
    ASSERT_TRUE(ui.click(DialogButton(0)));
    EXPECT_TRUE(Until([&] { return Active("Gui PROMPT") != nullptr; }, 300, "the tutorial before the run"));
}

class RoadmapTest : public MainMenuTest {
protected:
    std::shared_ptr<ModalRoadmapController> Open() {
        EXPECT_TRUE(OpenMenu());
        EXPECT_TRUE(ui.click(Path("Root/RoadmapGroup/RoadmapButton")));
        std::shared_ptr<ModalRoadmapController> modal;
        EXPECT_TRUE(
            Until([&] { return (modal = PlayedInAs<ModalRoadmapController>("Gui MODAL")) != nullptr; }, 300,
                  "roadmap"));
        return modal;
    }
    static float Alpha(const platform::Ref<AbstractRoadmapEntryControl>& row) {
        return row->sceneObject().get<platform::ui::CanvasGroup>()->alpha();
    }
};

TEST_F(RoadmapTest, RowsFollowTheAssetDividersAlternateAndRiseOneAfterAnother) {
    std::shared_ptr<ModalRoadmapController> modal = Open();
    ASSERT_NE(modal, nullptr);
    const auto& rows = modal->ItemControls();
    const std::shared_ptr<RoadmapDataAsset> asset = RoadmapDataAsset::CreateBuiltIn();
    const std::vector<RoadmapEntry>& items = asset->Items;
    ASSERT_EQ(rows.size(), items.size());
    std::vector<RoadmapDividerControl*> dividers;
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* divider = dynamic_cast<RoadmapDividerControl*>(rows[i].get());
        EXPECT_EQ(divider != nullptr, items[i].Type == RoadmapEntryType::Header) << i;
        if (divider) dividers.push_back(divider);
    }
    ASSERT_GE(dividers.size(), 2u);
    // The first illustration on the right, the next on the left, both lifted out of the list.
    EXPECT_TRUE(dividers[0]->m_RightImage->activeSelf());
    EXPECT_FALSE(dividers[0]->m_LeftImage->activeSelf());
    EXPECT_TRUE(dividers[1]->m_LeftImage->activeSelf());
    EXPECT_FALSE(dividers[1]->m_RightImage->activeSelf());
    const platform::Transform* artRoot =
        &modal->GetContent<ModalRoadmapContent>()->HeaderArtRoot->transform();
    EXPECT_EQ(dividers[0]->ArtImage()->object().transform().parent(), artRoot);
    // Row i starts rising 0.1 s after row i - 1.
    step(3);
    EXPECT_GT(Alpha(rows[0]), 0.0f);
    EXPECT_EQ(Alpha(rows[1]), 0.0f);
    stepSeconds(0.1);
    EXPECT_GT(Alpha(rows[1]), 0.0f);
    EXPECT_EQ(Alpha(rows[2]), 0.0f);
    stepSeconds(1.0);
    for (const auto& row : rows) EXPECT_FLOAT_EQ(Alpha(row), 1.0f);
    // The illustration fades with its divider.
    EXPECT_FLOAT_EQ(dividers[0]->ArtImage()->object().get<platform::ui::CanvasGroup>()->alpha(), 1.0f);
}

class RoadmapWithoutAssetTest : public RoadmapTest {
protected:
    void registerContent() override {
        RoadmapTest::registerContent();
        engine().resources().defineAsset<RoadmapDataAsset>(
            RoadmapDataAsset::RESOURCE_KEY, [] { return std::shared_ptr<RoadmapDataAsset>(); });
    }
};

TEST_F(RoadmapWithoutAssetTest, OpensEmptyWithAWarningAndStillCloses) {
    std::shared_ptr<ModalRoadmapController> modal = Open();
    ASSERT_NE(modal, nullptr);
    EXPECT_TRUE(modal->ItemControls().empty());
    EXPECT_EQ(Logged("[Roadmap] No DataAsset assigned to ModalRoadmapContent!"), 1u);
    step(2);
    ASSERT_TRUE(ui.click(modal->GetContent<ModalRoadmapContent>()->CloseButton->object().path()));
    ASSERT_TRUE(Until([&] { return modal->IsDisposed(); }, 300, "closed"));
    EXPECT_EQ(Menu()->InteractionDisableCount(), 0);
}

// The first world's art is not shipped with the application: offline it cannot be fetched.
class MissingWorldArtTest : public EpisodeSelectTest {
protected:
    static constexpr const char* PROMO = "LibraryGPEpisodePiratePromoUIAssets";
    void registerContent() override {
        EpisodeSelectTest::registerContent();
        velmo::registerBuiltInLibrary(
            engine().resources(), std::string("InitialAssetLibraries/ANDROID/") + PROMO,
            *velmo::test::MakeLibrary(PROMO,
                                      {velmo::test::MakePackage(PROMO, "PackageCommon", {},
                                                                velmo::AssetPackageTypeEnum::EXTERNAL)}));
    }
};

TEST_F(MissingWorldArtTest, OfflineCardShowsItsOverlayAndTheCarouselStillMoves) {
    app().IsConnectedToNetwork = false;
    ASSERT_TRUE(OpenMenu());
    EpisodeCard& pirate = *Select().EpisodeCards()[0];
    EXPECT_EQ(pirate.LoadState(), EpisodeCardLoadState::LOADING);
    EXPECT_TRUE(ui.isVisible(World(EpisodeType::PIRATE) + "/Root/NoConnection"));
    EXPECT_EQ(ui.text(World(EpisodeType::PIRATE) + "/Root/NoConnection/NoConnectionLbl"),
              "MISSING DATA\n\nNETWORK CONNECTION REQUIRED");
    EXPECT_EQ(Select().EpisodeCards()[1]->LoadState(), EpisodeCardLoadState::INITIALIZED);
    ASSERT_NO_FATAL_FAILURE(DragWorlds(1));
    EXPECT_EQ(FocusedWorld(), 1);
}

TEST_F(EpisodeSelectTest, StoredNightmareRevealFliesToItsWorldAndRevealsTheNightmareCard) {
    // Only a stored record carries the flag; its world is the first one here.
    User().IsNightmareRevealEpisodeSet = true;
    ASSERT_TRUE(OpenMenu());
    EXPECT_FALSE(User().IsNightmareRevealEpisodeSet);
    ASSERT_NE(Select().SelectedCard(), nullptr);
    EXPECT_EQ(Select().SelectedCard()->World(), User().NightmareRevealEpisode());
    EpisodeStageCard& nightmare = *Select().StageCards().back();
    EXPECT_EQ(nightmare.Stage(), EpisodeStageType::NIGHTMARE);
    EXPECT_FALSE(nightmare.IsRevealing());
    EXPECT_FLOAT_EQ(nightmare.m_RootGroup->alpha(), 1.0f);
    EXPECT_EQ(Menu()->InteractionDisableCount(), 0);
}

}  // namespace
}  // namespace kvo::zeph::test
