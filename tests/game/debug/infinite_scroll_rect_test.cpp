// The recycling scroll list in a 400 x 300 viewport whose content stacks 100-unit slots from the top.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/debug/infinite_scroll_rect.hpp"
#include "app/debug/rect_transform_extensions.hpp"
#include "platform/core/object.hpp"
#include "platform/testkit/engine_test.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_templates.hpp"

using namespace kvo::zeph;
using platform::Object;
using platform::Vec2;
using platform::ui::rectOf;
using platform::ui::RectTransform;

namespace {

class TestRow : public InfiniteScrollRectElement<int> {
public:
    int shown = -1;
    int disables = 0;
    void SetData(const int& data) override { shown = data; }
    float GetHeight() override { return 40.0f + float(shown); }
    void onDisable() override { ++disables; }
};

class TestList : public InfiniteScrollRect<TestRow, int> {
public:
    using InfiniteScrollRect::availableElements;
    using InfiniteScrollRect::elementsToDeactivate;
};

class InfiniteScrollRectTest : public platform::testkit::EngineTest {
protected:
    TestList* list = nullptr;
    RectTransform* content = nullptr;
    Object* rowTemplate = nullptr;

    void registerContent() override {
        platform::ui::defineUITemplate("Row.template",
                                       [](platform::TemplateContext&, Object& root) { root.add<TestRow>(); });
        platform::ui::defineUITemplate("Bare.template", [](platform::TemplateContext&, Object&) {});
    }

    // Builds the list; onStart spawns the prewarmed elements on the first step.
    void Build(int prewarm, int perSpawn, const std::string& templateKey = "Row.template") {
        Object* canvas = platform::ui::createUIObject("Canvas");
        canvas->add<platform::ui::Canvas>();
        Object* root = platform::ui::createUIObject("List", &canvas->transform());
        rectOf(*root)->setSizeDelta(Vec2(400, 300));
        Object* viewport = platform::ui::createUIObject("Viewport", &root->transform());
        rectOf(*viewport)->setAnchorMin(Vec2(0, 0));
        rectOf(*viewport)->setAnchorMax(Vec2(1, 1));
        rectOf(*viewport)->setSizeDelta(Vec2(0, 0));
        Object* c = platform::ui::createUIObject("Content", &viewport->transform());
        content = rectOf(*c);
        content->setAnchorMin(Vec2(0, 1));
        content->setAnchorMax(Vec2(1, 1));
        content->setPivot(Vec2(0.5f, 1));
        content->setSizeDelta(Vec2(0, 300));
        auto* layout = c->add<platform::ui::VerticalLayout>();
        layout->setControlChildWidth(true);
        layout->setForceExpandHeight(false);
        rowTemplate = platform::templates().instantiate(templateKey, &root->transform());
        rowTemplate->setActive(false);

        list = root->add<TestList>();
        list->setContent(content);
        list->setViewport(rectOf(*viewport));
        list->setHorizontal(false);
        list->setInertia(false);
        list->setMovementType(platform::ui::MovementType::Unrestricted);
        list->elementTemplate = rowTemplate->get<TestRow>();
        list->prewarmElements = prewarm;
        list->numElementsPerSpawn = perSpawn;
        step();
    }
    std::vector<int> Items(int count, int first = 0) {
        std::vector<int> items;
        for (int i = 0; i < count; ++i) items.push_back(first + i);
        return items;
    }
    // Lays the slots out now, as the frame's layout pass would, then runs one frame.
    void Settle() {
        platform::ui::rebuildLayoutNow(*content);
        step();
    }
    void ScrollTo(float y) {
        content->setAnchoredPosition(Vec2(0, y));
        step();
    }
    // The slots that hold an element, and the items those elements show.
    std::vector<int> HeldSlots() const {
        std::vector<int> held;
        for (size_t i = 0; i < list->ElementSlots().size(); ++i) {
            if (list->ElementSlots()[i].referencedElementIndex >= 0) held.push_back(int(i));
        }
        return held;
    }
    TestRow* ElementOf(size_t slot) const {
        int index = list->ElementSlots()[slot].referencedElementIndex;
        return index < 0 ? nullptr : list->SpawnedElements()[size_t(index)].get();
    }
};

TEST_F(InfiniteScrollRectTest, OnlyVisibleSlotsHoldElementsWhichAreSpawnedInBatches) {
    Build(2, 3);
    EXPECT_EQ(list->SpawnedElements().size(), 2u);
    EXPECT_EQ(list->AvailableElementCount(), 2u);
    for (const auto& element : list->SpawnedElements()) EXPECT_FALSE(element->object().activeSelf());

    list->SetData(Items(60, 1000));
    EXPECT_EQ(list->ElementSlots().size(), 60u);
    EXPECT_EQ(list->ElementSlots()[7].spawnedSlot->object().name(), "List_Slot7");
    Settle();
    // Slots 0 to 2 fill the view and slot 3 touches its bottom edge, which counts as inside.
    EXPECT_EQ(HeldSlots(), (std::vector<int>{0, 1, 2, 3}));
    // Two prewarmed, then one batch of three when the pool ran dry.
    EXPECT_EQ(list->SpawnedElements().size(), 5u);
    EXPECT_EQ(list->AvailableElementCount(), 1u);
    for (size_t slot = 0; slot < 4; ++slot) {
        TestRow* row = ElementOf(slot);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->shown, 1000 + int(slot));
        EXPECT_TRUE(row->object().activeInHierarchy());
        EXPECT_EQ(row->transform().parent(), list->ElementSlots()[slot].spawnedSlot.get());
        EXPECT_EQ(rectOf(row->object())->anchoredPosition(), Vec2(0.0f));
    }

    // Far down the list only the slots in view hold elements; the pool does not grow.
    ScrollTo(50 * 100.0f + 50);
    EXPECT_EQ(HeldSlots(), (std::vector<int>{50, 51, 52, 53}));
    EXPECT_EQ(ElementOf(50)->shown, 1050);
    EXPECT_EQ(list->SpawnedElements().size(), 5u);
}

TEST_F(InfiniteScrollRectTest, ScrollingOneSlotOutAndAnotherInReusesTheElementWithoutHidingIt) {
    Build(4, 1);
    list->SetData(Items(20));
    Settle();
    ASSERT_EQ(HeldSlots(), (std::vector<int>{0, 1, 2, 3}));
    TestRow* first = ElementOf(0);
    ScrollTo(150);  // slot 0 ends 50 above the view; slot 4 starts 50 above its bottom
    EXPECT_EQ(HeldSlots(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(ElementOf(4), first);
    EXPECT_EQ(first->shown, 4);
    EXPECT_EQ(first->disables, 0);
    EXPECT_TRUE(list->elementsToDeactivate.empty());
    EXPECT_EQ(list->SpawnedElements().size(), 4u);
}

TEST_F(InfiniteScrollRectTest, ShrinkingDataReleasesTheSlotsWithoutItemsAndHidesTheirElements) {
    Build(0, 2);
    auto shared = std::make_shared<std::vector<int>>(Items(10, 100));
    list->SetData(shared);
    Settle();
    ASSERT_EQ(HeldSlots(), (std::vector<int>{0, 1, 2, 3}));
    TestRow* fourth = ElementOf(3);

    list->SetData(Items(3, 100));
    for (size_t slot = 0; slot < 10; ++slot) {
        EXPECT_EQ(list->ElementSlots()[slot].spawnedSlot->object().activeSelf(), slot < 3) << slot;
    }
    EXPECT_EQ(list->ElementSlots()[3].data, 0);
    // Released at once, hidden at the end of the late update.
    EXPECT_TRUE(fourth->object().activeSelf());
    EXPECT_EQ(list->AvailableElementCount(), 1u);
    Settle();
    EXPECT_EQ(HeldSlots(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(fourth->object().activeSelf());
    EXPECT_EQ(list->AvailableElementCount(), 1u);
    step(3);
    EXPECT_EQ(HeldSlots(), (std::vector<int>{0, 1, 2}));
}

TEST_F(InfiniteScrollRectTest, ASharedListIsReadAtEachRefreshOnly) {
    Build(0, 1);
    auto shared = std::make_shared<std::vector<int>>(Items(20, 100));
    list->SetData(shared);
    Settle();
    (*shared)[0] = 7;
    (*shared)[10] = 8;
    step();
    EXPECT_EQ(ElementOf(0)->shown, 100);
    // Slots populated later pass the items of the last refresh.
    ScrollTo(900);
    EXPECT_EQ(ElementOf(10)->shown, 110);
    ScrollTo(0);
    EXPECT_EQ(ElementOf(0)->shown, 100);
    list->SetData(shared);
    EXPECT_EQ(ElementOf(0)->shown, 7);
    EXPECT_EQ(list->ElementSlots()[10].data, 8);
}

TEST_F(InfiniteScrollRectTest, DynamicHeightsFollowTheElementsAndCustomSlotsAreCopies) {
    Build(1, 1);
    list->useDynamicSlotHeights = true;
    list->overrideSlotTemplate = rectOf(*platform::templates().instantiate("Bare.template", content));
    list->overrideSlotTemplate->object().setActive(false);
    list->SetData(Items(5, 10));
    // The copies come after the inactive slot template under the content.
    ASSERT_EQ(list->ElementSlots().size(), 5u);
    RectTransform* slot0 = list->ElementSlots()[0].spawnedSlot.get();
    EXPECT_EQ(slot0->object().name(), "List_Slot0");
    EXPECT_TRUE(slot0->object().activeSelf());
    EXPECT_NE(slot0, list->overrideSlotTemplate.get());
    Settle();
    EXPECT_FLOAT_EQ(slot0->rect().height, 50.0f);  // 40 + item 10
    list->SetData(Items(5, 30));
    EXPECT_FLOAT_EQ(slot0->rect().height, 70.0f);
}

TEST_F(InfiniteScrollRectTest, ATemplateWithoutTheElementLogsAndTracksNothing) {
    Build(0, 2, "Bare.template");
    list->SetData(Items(3));
    Settle();
    EXPECT_TRUE(logs().contains(
        "[List:InfiniteScrollRect] Failed to find expected component on spawned elementTemplate!"));
    EXPECT_TRUE(list->SpawnedElements().empty());
    EXPECT_TRUE(HeldSlots().empty());
    step(3);
}

TEST_F(InfiniteScrollRectTest, WorldRectsFollowPositionAndScale) {
    Object* parent = platform::ui::createUIObject("Parent");
    parent->transform().setLocalScale(platform::Vec3(2.0f));
    parent->transform().setLocalPosition(platform::Vec3(10, 20, 0));
    Object* child = platform::ui::createUIObject("Child", &parent->transform());
    rectOf(*child)->setSizeDelta(Vec2(30, 40));
    rectOf(*child)->setPivot(Vec2(0, 0));
    rectOf(*child)->setAnchoredPosition(Vec2(5, 5));
    platform::Rect world = RectTransformExtensions::GetWorldRect(*rectOf(*child));
    EXPECT_FLOAT_EQ(world.x, 20.0f);
    EXPECT_FLOAT_EQ(world.y, 30.0f);
    EXPECT_FLOAT_EQ(world.width, 60.0f);
    EXPECT_FLOAT_EQ(world.height, 80.0f);
}

}  // namespace
