/*
 * Feeds simulated pointer input, path-based clicks, typed text and an input script into the UI and
 * checks which handlers run and what state results. Boxes are built under the root canvas, input
 * is queued through InputControl, and step() then delivers it. Recorder components append to the
 * fixture's log, which the drag tests compare in order, while buttons add to its clicks counter.
 * GoogleTest builds a new fixture for each test, so both start empty. Calls through the ui()
 * driver need no step() after them: their results and effects are read straight away.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "platform/host/input_script.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/click_point.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/raycast.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "ui_fixture.hpp"

using namespace platform;
using namespace platform::ui;
using input::InputControl;
using testkit::ClickResult;

namespace {

// Writes every event it receives into the fixture's log.
struct Recorder : Component,
                  PointerDownHandler,
                  PointerUpHandler,
                  PointerClickHandler,
                  DragCandidateHandler,
                  BeginDragHandler,
                  DragHandler,
                  EndDragHandler {
    Recorder(std::vector<std::string>* log, bool thresholdOff) : log_(log), thresholdOff_(thresholdOff) {}
    void onPointerDown(PointerEventData&) override { log_->push_back("down"); }
    void onPointerUp(PointerEventData&) override { log_->push_back("up"); }
    void onPointerClick(PointerEventData&) override { log_->push_back("click"); }
    void onInitializePotentialDrag(PointerEventData& e) override {
        log_->push_back("candidate");
        // The event data comes by reference, so clearing the flag reaches the code that decides
        // when this press turns into a drag.
        if (thresholdOff_) e.dragThresholdOn = false;
    }
    void onBeginDrag(PointerEventData&) override { log_->push_back("begin"); }
    void onDrag(PointerEventData& e) override { log_->push_back("drag " + std::to_string(int(e.delta.x))); }
    void onEndDrag(PointerEventData&) override { log_->push_back("end"); }
    std::vector<std::string>* log_;
    bool thresholdOff_;
};

class EventTest : public ui::testing::UiTest {
protected:
    // Converts canvas units to screen pixels for the raycast and reduces the hit to a name; a miss
    // becomes "(none)", so it compares like other results.
    std::string hitAt(Vec2 canvasPoint) {
        auto hit = raycast(screen(canvasPoint));
        return hit ? hit->object->name() : std::string("(none)");
    }
    std::vector<std::string> log;
    int clicks = 0;
};

TEST_F(EventTest, HitTestPicksTheTopmostBySortingOrderThenHierarchyOrder) {
    box("Back", root, Vec2(0), Vec2(200, 200));
    Object* front = box("Front", root, Vec2(50, 0), Vec2(100, 100));
    EXPECT_EQ(hitAt(Vec2(-80, 0)), "Back");
    EXPECT_EQ(hitAt(Vec2(60, 0)), "Front") << "later in hierarchy order wins";
    EXPECT_EQ(hitAt(Vec2(500, 0)), "(none)");

    Object* popup = canvas("Popup", 5);
    box("Dialog", popup, Vec2(60, 0), Vec2(50, 50));
    Object* under = canvas("Under", -1);  // created last, but sorted below
    box("Late", under, Vec2(0), Vec2(1000, 1000));
    // Order 5 beats the root canvas here, where Dialog covers x 35 to 85. Late spans −500 to 500,
    // but at order −1 it is hit only where nothing above covers the point, as at −400.
    EXPECT_EQ(hitAt(Vec2(60, 0)), "Dialog");
    EXPECT_EQ(hitAt(Vec2(-80, 0)), "Back");
    EXPECT_EQ(hitAt(Vec2(-400, 0)), "Late");

    // A nested canvas only sorts on its own with override sorting.
    Object* nested = box("Nested", root, Vec2(-80, 0), Vec2(20, 20), false);
    nested->add<Canvas>()->setSortingOrder(10);
    box("Badge", nested, Vec2(0), Vec2(20, 20));
    // Cover is a later sibling of Nested on the same spot, so it wins as long as Nested's order of
    // 10 is not in force.
    box("Cover", root, Vec2(-80, 0), Vec2(40, 40));
    EXPECT_EQ(hitAt(Vec2(-80, 0)), "Cover");
    nested->get<Canvas>()->setOverrideSorting(true);
    EXPECT_EQ(hitAt(Vec2(-80, 0)), "Badge");

    // Pass-through: no raycast target, a group that does not block, outside a mask, a World canvas.
    front->get<Image>()->setRaycastTarget(false);
    // Dialog lies over this point, so Front's switched-off target shows only in the next check:
    // once Popup lets the pointer through, the hit skips Front and falls to Back.
    EXPECT_EQ(hitAt(Vec2(60, 10)), "Dialog");
    popup->add<CanvasGroup>()->setBlocksRaycasts(false);
    EXPECT_EQ(hitAt(Vec2(60, 10)), "Back");
    Object* masked = box("Masked", root, Vec2(300, 0), Vec2(40, 40), false);
    masked->add<RectMask>();
    // Wide covers x 200 to 400 but the mask only 280 to 320, so 310 is inside both and 350 is on
    // Wide yet outside the mask.
    box("Wide", masked, Vec2(0), Vec2(200, 40));
    EXPECT_EQ(hitAt(Vec2(310, 0)), "Wide");
    EXPECT_EQ(hitAt(Vec2(350, 0)), "Late") << "clipped by the mask, so the pointer reaches below";
    // World mode takes Back, Cover and even Badge on its nested canvas out of the hit test, which
    // leaves Late at −80.
    root->get<Canvas>()->setRenderMode(RenderMode::World);
    EXPECT_EQ(hitAt(Vec2(-80, 0)), "Late");
}

TEST_F(EventTest, DriverClickResults) {
    Object* button = box("Play", root, Vec2(0, -300), Vec2(200, 80));
    button->add<Button>()->onClick.add([this] { ++clicks; });
    EXPECT_EQ(ui().click("Canvas/Play"), ClickResult::clicked());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui().click("Canvas/Missing"), ClickResult::notFound());

    // Click through a blocking canvas group: the overlay takes the pointer.
    Object* loader = box("Loader", root, Vec2(0), Vec2(1080, 1920), false);
    auto* group = loader->add<CanvasGroup>();
    group->setAlpha(0);  // invisible, still blocking
    box("Background", loader, Vec2(0), Vec2(1080, 1920));
    ClickResult blocked = ui().click("Canvas/Play");
    EXPECT_EQ(blocked, ClickResult::blocked("Canvas/Loader/Background")) << blocked.toString();
    EXPECT_EQ(clicks, 1);
    group->setBlocksRaycasts(false);
    EXPECT_EQ(ui().click("Canvas/Play"), ClickResult::clicked());
    EXPECT_EQ(clicks, 2);

    button->get<Button>()->setInteractable(false);
    EXPECT_EQ(ui().click("Canvas/Play"), ClickResult::notInteractable());
    button->get<Button>()->setInteractable(true);
    button->add<CanvasGroup>()->setInteractable(false);
    EXPECT_EQ(ui().click("Canvas/Play"), ClickResult::notInteractable());
    button->setActive(false);
    // The group on the button still refuses interaction here, so being inactive is reported ahead
    // of that.
    EXPECT_EQ(ui().click("Canvas/Play"), ClickResult::inactive());

    std::string why;
    EXPECT_FALSE(clickPoint("Canvas/Play", why));
    EXPECT_NE(why.find("not active"), std::string::npos);
}

TEST_F(EventTest, InputScriptClicksResolveThroughTheSharedResolver) {
    box("Play", root, Vec2(0, -300), Vec2(200, 80))->add<Button>()->onClick.add([this] { ++clicks; });
    host::ScriptPlayer player(host::parseInputScript("@1 click \"Canvas/Play\"\n@2 click \"Canvas/Gone\"\n"));
    player.setClickResolver(clickPoint);
    // The number of the coming frame is passed before step(), so the click is queued in time for
    // that frame to deliver it.
    player.beforeFrame(frame() + 1);
    step();
    EXPECT_EQ(clicks, 1);
    try {
        // The path is resolved when its command comes up, not at parsing, so the error leaves
        // beforeFrame() itself and no step() is needed.
        player.beforeFrame(frame() + 1);
        ADD_FAILURE() << "an unresolvable click stops the script";
    } catch (const host::ScriptError& e) {
        EXPECT_EQ(e.line(), 2);
        EXPECT_NE(std::string(e.what()).find("no object at"), std::string::npos) << e.what();
    }
}

TEST_F(EventTest, NonInteractableButtonIgnoresRealPresses) {
    Object* button = box("Buy", root, Vec2(0), Vec2(100, 100));
    auto* b = button->add<Button>();
    // Weights of 10 and 1 let the total tell which listeners ran: 11 is one call of each.
    b->onClick.addPersistent([this] { clicks += 10; });
    b->onClick.add([this] { ++clicks; });
    b->setInteractable(false);
    InputControl::tap(screen(Vec2(0)));
    step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->visualState(), VisualState::Disabled);
    b->setInteractable(true);
    InputControl::tap(screen(Vec2(0)));
    step();
    EXPECT_EQ(clicks, 11) << "persistent listeners first, then run-time ones";
    b->onClick.removeAll();
    EXPECT_EQ(b->onClick.persistentCount(), 1);
    EXPECT_EQ(EventSystem::current()->selected(), button);
}

TEST_F(EventTest, TargetGraphicSwapsAndReadsNullOnceDestroyed) {
    Object* button = box("Row", root, Vec2(0), Vec2(100, 100));
    auto* b = button->add<Button>();
    // Row has an Image of its own, yet the target stays null until one is set.
    EXPECT_EQ(b->targetGraphic(), nullptr);
    auto* on = box("On", button, Vec2(0), Vec2(100, 100))->get<Image>();
    auto* off = box("Off", button, Vec2(0), Vec2(100, 100))->get<Image>();
    b->setTargetGraphic(on);
    b->setTargetGraphic(off);
    EXPECT_EQ(b->targetGraphic(), off);
    destroy(&off->object());
    step();
    EXPECT_EQ(b->targetGraphic(), nullptr);
}

TEST_F(EventTest, DragBeginsAtTheThresholdAndEndsBeforeTheUp) {
    Object* pad = box("Pad", root, Vec2(0), Vec2(400, 400));
    pad->add<Recorder>(&log, false);
    Vec2 p = screen(Vec2(0));
    InputControl::pointerDown(0, p);
    step();
    InputControl::pointerMove(0, p + Vec2(6, 0));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "candidate"})) << "below the 10 px threshold";
    // The distance counts from the press point: this move adds 4 px to the earlier 6 and reaches
    // 10, which begins the drag. The next move reports 30 − 10 = 20 as its delta, and the release
    // after a drag gives no click.
    InputControl::pointerMove(0, p + Vec2(10, 0));
    InputControl::pointerMove(0, p + Vec2(30, 0));
    InputControl::pointerUp(0, p + Vec2(30, 0));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "candidate", "begin", "drag 20", "end", "up"}));

    log.clear();
    InputControl::tap(p);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "candidate", "up", "click"}));
}

TEST_F(EventTest, ADragCandidateCanTurnTheThresholdOffAndAParentDragReleasesTheButton) {
    Object* list = box("List", root, Vec2(0), Vec2(400, 400));
    list->add<Recorder>(&log, true);
    Object* item = box("Item", list, Vec2(0), Vec2(100, 100));
    auto* b = item->add<Button>();
    b->onClick.add([this] { ++clicks; });
    Vec2 p = screen(Vec2(0));
    InputControl::pointerDown(0, p);
    // Both events are queued before one step. A move of 2 px begins a drag only because the
    // candidate handler has turned the threshold off by then.
    InputControl::pointerMove(0, p + Vec2(2, 0));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"candidate", "begin"}));
    EXPECT_FALSE(b->isPressed()) << "the drag taken by the list ends the button's press";
    InputControl::pointerUp(0, p);
    step();
    // The button gave up its press when the drag began, so the release gives no click although it
    // is back over the button.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log.back(), "end");
}

TEST_F(EventTest, InputFieldValidatesEachCharacterAndSubmits) {
    Object* fieldObj = box("Name", root, Vec2(0, 200), Vec2(300, 60));
    auto* field = fieldObj->add<InputField>();
    Object* label = box("Label", fieldObj, Vec2(0), Vec2(300, 60), false);
    field->setTextComponent(label->add<Text>());
    field->setCharacterLimit(5);
    // The returned character replaces the typed one and 0 drops it, so digits vanish and letters
    // become capitals.
    field->onValidateInput = [](const std::string&, int, char c) -> char {
        if (c >= '0' && c <= '9') return 0;
        // std::toupper() is undefined for negative values other than EOF, so a plain char has to
        // go through unsigned char first.
        return char(std::toupper(static_cast<unsigned char>(c)));
    };
    std::vector<std::string> changes, submitted, ended;
    field->onValueChanged.add([&](const std::string& t) { changes.push_back(t); });
    field->onSubmit.add([&](const std::string& t) { submitted.push_back(t); });
    field->onEndEdit.add([&](const std::string& t) { ended.push_back(t); });

    // The validator drops the 1, and the limit of 5 keeps out f and g. Each accepted character
    // raises one change, while submit and end-edit come once, with the final text.
    EXPECT_EQ(ui().type("Canvas/Name", "ab1cdefg"), ClickResult::clicked());
    EXPECT_EQ(changes, (std::vector<std::string>{"A", "AB", "ABC", "ABCD", "ABCDE"}));
    EXPECT_EQ(submitted, (std::vector<std::string>{"ABCDE"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"ABCDE"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->keyboard().status, TouchKeyboard::Status::Done);
    EXPECT_EQ(ui().text("Canvas/Name"), "ABCDE");
    EXPECT_EQ(ui().text("Canvas/Name/Label"), "ABCDE");
    changes.clear();
}

TEST_F(EventTest, TogglesInAGroupKeepOneOn) {
    Object* tabs = box("Tabs", root, Vec2(0), Vec2(400, 100), false);
    auto* group = tabs->add<ToggleGroup>();
    auto* ink = box("Ink", tabs, Vec2(-100, 0), Vec2(100, 100))->add<Toggle>();
    auto* merch = box("Merch", tabs, Vec2(100, 0), Vec2(100, 100))->add<Toggle>();
    ink->setGroup(group);
    merch->setGroup(group);
    // Switched on before the listener is added, so the recorded list holds only what the clicks
    // cause.
    ink->setIsOn(true);
    std::vector<bool> inkChanges;
    ink->onValueChanged.add([&](bool on) { inkChanges.push_back(on); });
    EXPECT_TRUE(ui().click("Canvas/Tabs/Merch"));
    EXPECT_TRUE(merch->isOn());
    EXPECT_FALSE(ink->isOn());
    EXPECT_TRUE(ui().click("Canvas/Tabs/Merch"));
    EXPECT_TRUE(merch->isOn()) << "the group does not switch off";
    // With switching off allowed, the same click clears Merch and leaves no toggle on; Ink gets no
    // further change.
    group->setAllowSwitchOff(true);
    EXPECT_TRUE(ui().click("Canvas/Tabs/Merch"));
    EXPECT_FALSE(merch->isOn());
    EXPECT_EQ(inkChanges, (std::vector<bool>{false}));
}

TEST_F(EventTest, VisibilityNeedsActiveAlphaAndScreen) {
    Object* panel = box("Panel", root, Vec2(0), Vec2(100, 100));
    EXPECT_TRUE(ui().isVisible("Canvas/Panel"));
    auto* g = panel->add<CanvasGroup>();
    g->setAlpha(0);
    EXPECT_FALSE(ui().isVisible("Canvas/Panel"));
    // Alpha is restored so that position alone hides the panel: at x = 2000 it spans 1950 to 2050,
    // past the canvas edge at 540.
    g->setAlpha(0.5f);
    rt(panel).setAnchoredPosition(Vec2(2000, 0));
    EXPECT_FALSE(ui().isVisible("Canvas/Panel"));
    EXPECT_EQ(ui().click("Canvas/Panel").kind, ClickResult::Kind::Blocked);
    EXPECT_FALSE(ui().isVisible("Canvas/Nothing"));
}

}  // namespace
