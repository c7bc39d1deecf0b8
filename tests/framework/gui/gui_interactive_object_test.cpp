#include <gtest/gtest.h>

#include "framework/gui/gui_interactive_object.hpp"
#include "framework/gui/gui_non_drawing_graphic.hpp"
#include "framework/gui/selectable_extensions.hpp"
#include "gui_test_fixture.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/scroll_rect.hpp"

using namespace platform;
using namespace velmo::gui::controls;
using velmo::gui::util::SelectableExtensions;
using ClickKind = platform::testkit::ClickResult::Kind;

namespace {

class GuiInteractiveObjectTest : public gui_test::GuiTest {
protected:
    // Records every event of the control as "<kind>", with the pointer position of pointer events.
    void watch(GuiInteractiveObject* control) {
        auto record = [this, control](const char* kind) {
            return [this, control, kind](void* sender, const GuiInteractionEventArgs& args) {
                EXPECT_EQ(sender, static_cast<void*>(control));
                ASSERT_NE(args.EventData, nullptr) << kind;
                if (ui::PointerEventData* p = args.AsPointerEventData()) {
                    EXPECT_EQ(static_cast<ui::BaseEventData*>(p), args.EventData);
                    positions.push_back(p->position);
                }
                log.push_back(kind);
            };
        };
        control->OnDown.add(record("down"));
        control->OnUp.add(record("up"));
        control->OnClick.add(record("click"));
        control->OnSelected.add(record("selected"));
        control->OnDeselected.add(record("deselected"));
    }
    // A 200 × 100 control at the centre of parent that draws nothing but takes the pointer.
    GuiInteractiveObject* control(Object* parent, Vec2 pos = Vec2(0)) {
        Object* o = box("Control", parent, pos, Vec2(200, 100), false);
        o->add<GuiNonDrawingGraphic>();
        GuiInteractiveObject* c = o->add<GuiInteractiveObject>();
        watch(c);
        return c;
    }

    std::vector<Vec2> positions;
};

TEST_F(GuiInteractiveObjectTest, ClickRaisesDownSelectedUpClickAndAPressElsewhereDeselects) {
    box("Back", root, Vec2(0, -300), Vec2(200, 100));
    GuiInteractiveObject* c = control(root);
    c->sceneObject().add<ui::Button>();  // selects on press, after the control's own handler

    ASSERT_EQ(ui().click("Canvas/Control").kind, ClickKind::Clicked);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "selected", "up", "click"}));
    ASSERT_EQ(positions.size(), 3u);
    for (Vec2 p : positions) EXPECT_EQ(p, screen(Vec2(0)));
    EXPECT_EQ(events().selected(), &c->sceneObject());

    log.clear();
    ASSERT_TRUE(ui().click("Canvas/Back"));
    EXPECT_EQ(log, std::vector<std::string>{"deselected"});
}

TEST_F(GuiInteractiveObjectTest, TheNonDrawingGraphicIsNeverRebuiltAndDrawsNothing) {
    auto* g = control(root)->sceneObject().get<GuiNonDrawingGraphic>();
    g->setColor(Color::red);
    step();
    g->rebuild();
    EXPECT_EQ(g->verticesDirtyCount(), 0);
    EXPECT_EQ(g->materialDirtyCount(), 0);
    EXPECT_TRUE(g->mesh().empty());
    EXPECT_TRUE(ui().click("Canvas/Control")) << "still a pointer target";
}

struct DragCase {
    const char* name;
    bool inScrollView;
    Vec2 delta;
    std::vector<std::string> expected;
};

TEST_F(GuiInteractiveObjectTest, DragRaisesDownAndUpAndAClickOnlyWhenReleasedOnTheControlWithoutADragTaker) {
    const DragCase cases[] = {
        {"within the control", false, Vec2(60, 20), {"down", "up", "click"}},
        {"off the control", false, Vec2(300, 0), {"down", "up"}},
        // The scroll view takes the drag: the press ends on the control when the drag begins.
        {"inside a scroll view", true, Vec2(0, 200), {"down", "up"}},
    };
    for (const DragCase& k : cases) {
        SCOPED_TRACE(k.name);
        log.clear();
        positions.clear();
        Object* parent = root;
        ui::RectTransform* content = nullptr;
        Object* holder = box("Holder", root, Vec2(0), Vec2(400, 400), false);
        if (k.inScrollView) {
            auto* scroll = holder->add<ui::ScrollRect>();
            scroll->setHorizontal(false);
            scroll->setInertia(false);
            parent = box("Content", holder, Vec2(0), Vec2(400, 1000), false);
            content = ui::rectOf(*parent);
            content->setAnchorMin(Vec2(0, 1));
            content->setAnchorMax(Vec2(1, 1));
            content->setPivot(Vec2(0.5f, 1));
            content->setSizeDelta(Vec2(0, 1000));
            scroll->setContent(content);
            // The content's centre is 300 below the view's centre.
            control(parent, Vec2(0, 300));
        } else {
            control(holder);
        }
        std::string path = k.inScrollView ? "Canvas/Holder/Content/Control" : "Canvas/Holder/Control";
        ASSERT_TRUE(ui().drag(path, k.delta, 5));
        EXPECT_EQ(log, k.expected);
        ASSERT_EQ(positions.size(), k.expected.size());
        EXPECT_EQ(positions[0], screen(Vec2(0))) << "down at the press";
        if (k.inScrollView) {
            EXPECT_LT(positions[1].y, screen(k.delta).y) << "up when the drag began, before the release";
            EXPECT_GT(content->anchoredPosition().y, 100.0f) << "the scroll view moved";
        } else {
            EXPECT_EQ(positions[1], screen(k.delta)) << "up at the release";
        }
        destroy(holder);
        step();
    }
}

TEST_F(GuiInteractiveObjectTest, ANonInteractableControlLetsThePointerThrough) {
    Object* back = box("Back", root, Vec2(0), Vec2(1000, 1000));
    GuiInteractiveObject* backControl = back->add<GuiInteractiveObject>();
    int backClicks = 0;
    backControl->OnClick.add([&](void*, const GuiInteractionEventArgs&) { ++backClicks; });
    GuiInteractiveObject* c = control(root);
    auto* button = c->sceneObject().add<ui::Button>();

    button->setInteractable(false);
    SelectableExtensions::SyncRaycastToInteractable(*button);
    EXPECT_EQ(ui().click("Canvas/Control").kind, ClickKind::NotInteractable);
    input::InputControl::tap(screen(Vec2(0)));
    step(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(backClicks, 1) << "the tap reached what lies beneath";

    button->setInteractable(true);
    SelectableExtensions::SyncRaycastToInteractable(*button);
    ASSERT_TRUE(ui().click("Canvas/Control"));
    EXPECT_EQ(log, (std::vector<std::string>{"down", "selected", "up", "click"}));
    EXPECT_EQ(backClicks, 1);
}

TEST_F(GuiInteractiveObjectTest, SyncRaycastFollowsTheControlsOwnFlagOverItsActiveSubtree) {
    Object* group = box("Group", root, Vec2(0), Vec2(400, 400), false);
    group->add<ui::CanvasGroup>()->setInteractable(false);
    Object* control = box("Control", group, Vec2(0), Vec2(200, 100));
    auto* button = control->add<ui::Button>();
    auto* label = box("Label", control, Vec2(0), Vec2(50, 50))->get<ui::Image>();
    Object* hidden = box("Hidden", control, Vec2(0), Vec2(50, 50));
    box("Deep", hidden, Vec2(0), Vec2(10, 10));
    hidden->setActive(false);

    button->setInteractable(false);
    SelectableExtensions::SyncRaycastToInteractable(*button);
    EXPECT_FALSE(control->get<ui::Image>()->raycastTarget());
    EXPECT_FALSE(label->raycastTarget());
    EXPECT_TRUE(hidden->get<ui::Image>()->raycastTarget()) << "inactive descendants are left alone";
    EXPECT_TRUE(find("Canvas/Group/Control/Hidden/Deep")->get<ui::Image>()->raycastTarget());

    button->setInteractable(true);
    SelectableExtensions::SyncRaycastToInteractable(*button);
    EXPECT_TRUE(control->get<ui::Image>()->raycastTarget()) << "the enclosing group does not count";
    EXPECT_TRUE(label->raycastTarget());
}

TEST_F(GuiInteractiveObjectTest, DisposingFromItsOwnClickDropsSubscribersAndDestroysTheObject) {
    GuiInteractiveObject* c = control(root);
    Ref<Object> obj(&c->sceneObject());
    size_t left = 99;
    c->OnClick.add([&, c](void*, const GuiInteractionEventArgs&) {
        c->Dispose();
        left = c->OnDown.count() + c->OnUp.count() + c->OnClick.count() + c->OnSelected.count() +
               c->OnDeselected.count();
    });
    ASSERT_TRUE(ui().click("Canvas/Control"));
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(left, 0u);
    EXPECT_FALSE(obj);
}

}  // namespace
