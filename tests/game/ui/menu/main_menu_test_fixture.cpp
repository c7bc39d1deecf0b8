/*
 * Turns worlds, stages, cards and dialogs into object paths, clicks them through the UI driver and
 * steps frames until the menu has caught up. Paths are built from the live view at each call, so
 * the menu's content must be loaded first. The usual order is OpenMenu, OpenWorld, then
 * OpenDetails, each relying on the state the one before has waited for.
 */
#include "tests/game/ui/menu/main_menu_test.hpp"

#include <nlohmann/json.hpp>

#include "app/screens/offered_controls.hpp"
#include "platform/core/object.hpp"
#include "player/analytics/analytics_client.hpp"
#include "player/analytics/tracking_manager.hpp"

namespace kvo::zeph::test {

std::string MainMenuTest::Path(const std::string& relative) {
    return Menu()->Content()->sceneObject().path() + "/" + relative;
}

std::string MainMenuTest::World(EpisodeType world) {
    return Path(std::string(WORLDS) + "/EpisodeCard_" + EnumName(world));
}

std::string MainMenuTest::Stage(EpisodeStageType stage) {
    return Path(std::string(STAGES) + "/EpisodeStageCard_" + EnumName(stage));
}

bool MainMenuTest::OpenMenu() {
    app().GoToMainMenu();
    return PlayToInteractiveMenu();
}

// Looks at the menu before pressing anything, so a menu that is ready gets no stray click.
// Otherwise it presses the first offered control and steps one frame, up to maxFrames times, then
// returns false.
bool MainMenuTest::PlayToInteractiveMenu(int maxFrames) {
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

bool MainMenuTest::UntilInteractable(int frames) {
    return stepUntil([&] { return Menu()->IsInteractable(); }, frames, "menu interactable");
}

void MainMenuTest::OpenWorld(EpisodeType world) {
    const platform::testkit::ClickResult pressed = ui.click(World(world) + "/Root/CardButton");
    ASSERT_TRUE(pressed) << pressed.toString();
    // A selected card is not enough: its flight must have ended and the lock been released before
    // a stage can be pressed.
    ASSERT_TRUE(Until([&] { return Select().SelectedCard() && !Select().IsFlying(); }, 200, "stages"));
    ASSERT_TRUE(UntilInteractable());
}

EpisodeStageDetailsCard* MainMenuTest::OpenDetails(EpisodeStageType stage) {
    EXPECT_TRUE(ui.click(Stage(stage) + "/Root/Initial/PlayButton"));
    EpisodeStageCard* card = nullptr;
    for (const auto& ref : Select().StageCards())
        if (ref && ref->Stage() == stage) card = ref.get();
    EXPECT_NE(card, nullptr);
    // EXPECT records the failure but goes on, so the null has to be returned here, before the wait
    // uses the card.
    if (!card) return nullptr;
    EXPECT_TRUE(
        Until([&] { return card->StageDetails() && !card->m_InitialGO->activeSelf(); }, 200, "details"));
    return card->StageDetails();
}

std::string MainMenuTest::Details(EpisodeStageDetailsCard* details, const std::string& relative) {
    return details->sceneObject().path() + "/" + relative;
}

// Needs a dialog that has played in, so wait for Dialog(group) first. Buttons count from 0.
std::string MainMenuTest::DialogButton(int index, const std::string& group) {
    return Dialog(group)->GetContent<velmo::AbstractContent>()->sceneObject().path() +
           "/Content/Panel/ButtonContainer/Button" + std::to_string(index);
}

size_t MainMenuTest::Logged(const std::string& text) {
    size_t count = 0;
    for (const auto& line : logs().all())
        if (line.text == text) ++count;
    return count;
}

// A card is 340 units of drag, so an argument of 2 moves the pointer by -680.
void EpisodeSelectTest::DragWorlds(int cards) {
    const std::string carousel = Path(std::string(SELECT) + "/EpisodeCardScrollRect");
    // Slowly enough that the glide after the release stays within the next card.
    ASSERT_TRUE(ui.drag(carousel, platform::Vec2(-float(cards) * 340.0f, 0.0f), 30));
    ASSERT_TRUE(Until([&] { return Select().m_EpisodeCardScrollRect->IsAnElementCurrentlyCentered(); }, 300,
                      "carousel at rest"));
    step(2);
}

void EpisodeSelectTest::PressYes() {
    ASSERT_TRUE(Until([&] { return Dialog() != nullptr; }, 300, "confirmation"));
    step(2);
    // Checking the caption first keeps a different dialog from being confirmed by mistake.
    ASSERT_EQ(ui.text(DialogButton(1)), "YES");
    ASSERT_TRUE(ui.click(DialogButton(1)));
    // The dialog answers once it has played out.
    ASSERT_TRUE(
        Until([&] { return Active(ZEPHApplication::DEFAULT_DIALOG_GROUP) == nullptr; }, 300, "answered"));
    step(1);
}

// Looks through the pending records and then the client's queue. The match is by substring, so an
// item whose name is part of a longer one is found there too.
bool TrackedItem(ZEPHApplication& app, const std::string& item) {
    for (const auto& record : app.m_TrackingManager->PendingRecords())
        if (record.dump().find(item) != std::string::npos) return true;
    for (const std::string& line : app.m_TrackingManager->Client().Queue())
        if (line.find(item) != std::string::npos) return true;
    return false;
}

}  // namespace kvo::zeph::test
