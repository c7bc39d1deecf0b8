#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/gui/abstract_list.hpp"
#include "framework/gui/abstract_list_cell.hpp"
#include "framework/gui/gui_interactive_object.hpp"
#include "gui_test_fixture.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/scroll_rect.hpp"

using namespace platform;
using namespace velmo::gui::controls;

namespace {

// Writes "show <cell>=<data>" into the log on every display.
template <typename T>
class LoggingCell : public AbstractListCell<T> {
public:
    std::vector<std::string>* log = nullptr;
    std::function<std::string(const T&)> describe;

protected:
    void UpdateDisplay() override {
        log->push_back("show " + this->object().name() + "=" + describe(this->Data()));
    }
};

using StringCell = LoggingCell<std::string>;

// Cells come from a free stack (a stand-in for a pool); a cell is a 300 × 100 box placed in a column.
template <typename T>
class LoggingList : public AbstractList<T, LoggingCell<T>> {
public:
    using Cell = LoggingCell<T>;
    std::vector<std::string>* log = nullptr;
    std::function<std::string(const T&)> describe;
    std::vector<Cell*> free;
    int made = 0;

    using AbstractList<T, Cell>::GetCellAt;

    void PlaceNewCell(Cell* cell, int index) override {
        log->push_back("place " + cell->object().name() + " at " + std::to_string(index));
        AbstractList<T, Cell>::PlaceNewCell(cell, index);
        ui::rectOf(cell->object())->setAnchoredPosition(Vec2(0, -50.0f - 100.0f * float(index)));
    }
    void UnPlaceCell(Cell* cell, int index) override {
        log->push_back("unplace " + cell->object().name() + " at " + std::to_string(index));
        AbstractList<T, Cell>::UnPlaceCell(cell, index);
    }

protected:
    Cell* AcquireCell() override {
        if (!free.empty()) {
            Cell* c = free.back();
            free.pop_back();
            log->push_back("reuse " + c->object().name());
            return c;
        }
        Object* o = ui::createUIObject("Cell" + std::to_string(made++));
        ui::RectTransform* rt = ui::rectOf(*o);
        rt->setAnchorMin(Vec2(0.5f, 1));
        rt->setAnchorMax(Vec2(0.5f, 1));
        rt->setSizeDelta(Vec2(300, 100));
        o->transform().setLocalScale(Vec3(2.0f));
        o->add<ui::Image>();
        Cell* c = o->add<Cell>();
        c->log = log;
        c->describe = describe;
        log->push_back("acquire " + o->name());
        return c;
    }
    void ReleaseCell(Cell* cell) override {
        log->push_back("release " + cell->object().name());
        free.push_back(cell);
    }
};

using StringList = LoggingList<std::string>;

class AbstractListTest : public gui_test::GuiTest {
protected:
    template <typename T>
    LoggingList<T>* makeList(std::function<std::string(const T&)> describe, Object* parent = nullptr) {
        Object* o = box("List", parent ? parent : root, Vec2(0), Vec2(300, 1000), false);
        auto* list = o->add<LoggingList<T>>();
        list->log = &log;
        list->describe = std::move(describe);
        return list;
    }
    StringList* strings(Object* parent = nullptr) {
        return makeList<std::string>([](const std::string& s) { return s.empty() ? "''" : s; }, parent);
    }
    template <typename T>
    static std::vector<std::string> shown(LoggingList<T>* list, int cells) {
        std::vector<std::string> out;
        for (int i = 0; i < cells; ++i) out.push_back(list->describe(list->GetCellAt(i)->Data()));
        return out;
    }
    static Object* parentOf(Component* c) {
        Transform* p = c->transform().parent();
        return p ? &p->object() : nullptr;
    }
    using Log = std::vector<std::string>;
};

TEST_F(AbstractListTest, AddingToAnEmptyListAcquiresAndPlacesOneCellPerItemInOrder) {
    StringList* list = strings();
    EXPECT_EQ(list->CellContainer(), ui::rectOf(list->sceneObject())) << "defaults to its own rect";
    list->AddData(std::vector<std::string>{"a", "b", "c"});
    EXPECT_EQ(log,
              (Log{"acquire Cell0", "place Cell0 at 0", "acquire Cell1", "place Cell1 at 1", "acquire Cell2",
                   "place Cell2 at 2", "show Cell0=a", "show Cell1=b", "show Cell2=c"}));
    for (int i = 0; i < 3; ++i) {
        auto* cell = list->GetCellAt(i);
        EXPECT_EQ(parentOf(cell), &list->sceneObject());
        EXPECT_EQ(cell->transform().localScale(), Vec3(1.0f));
    }
    EXPECT_THROW(list->GetCellAt(3), std::out_of_range);
    EXPECT_THROW(list->GetCellAt(-1), std::out_of_range);

    log.clear();
    list->AddData(std::string("d"));
    EXPECT_EQ(log, (Log{"acquire Cell3", "place Cell3 at 3", "show Cell3=d"}))
        << "unchanged cells are not redrawn";
    EXPECT_EQ(list->Data(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(AbstractListTest, DuplicatesShowTwiceAndRemovalTakesTheFirstAndCullsTheSurplus) {
    StringList* list = strings();
    list->AddData(std::vector<std::string>{"x", "y", "x"});
    log.clear();
    list->RemoveData("x");
    EXPECT_EQ(list->Data(), (std::vector<std::string>{"y", "x"}));
    EXPECT_EQ(log,
              (Log{"show Cell0=y", "show Cell1=x", "show Cell2=''", "unplace Cell2 at 2", "release Cell2"}));
    EXPECT_EQ(parentOf(list->free.back()), nullptr);

    log.clear();
    list->RemoveData("missing");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(list->Data().size(), 2u);

    list->AddData("z");
    EXPECT_EQ(log, (Log{"reuse Cell2", "place Cell2 at 2", "show Cell2=z"}));
    EXPECT_EQ(parentOf(list->GetCellAt(2)), &list->sceneObject());
}

TEST_F(AbstractListTest, WithoutAutoCullSurplusCellsShowTheDefaultUntilCullingIsSwitchedBackOn) {
    StringList* list = strings();
    list->SetAutoCullUnusedCells(false);
    EXPECT_FALSE(list->AutoCullUnusedCells());
    list->AddData(std::vector<std::string>{"a", "b", "c", "d"});
    list->RemoveData("a");
    list->RemoveData("c");
    EXPECT_EQ(shown(list, 4), (Log{"b", "d", "''", "''"}));
    EXPECT_EQ(parentOf(list->GetCellAt(3)), &list->sceneObject()) << "surplus cells stay in the container";

    log.clear();
    list->SetAutoCullUnusedCells(true);
    EXPECT_EQ(log, (Log{"unplace Cell2 at 2", "release Cell2", "unplace Cell3 at 3", "release Cell3"}));
    EXPECT_THROW(list->GetCellAt(2), std::out_of_range);

    log.clear();
    list->ClearData();
    EXPECT_EQ(log, (Log{"show Cell0=''", "show Cell1=''", "unplace Cell0 at 0", "release Cell0",
                        "unplace Cell1 at 1", "release Cell1"}));
    log.clear();
    list->ClearData();
    list->CullUnusedCells();
    EXPECT_TRUE(log.empty()) << "an empty list has nothing to do";
}

TEST_F(AbstractListTest, ACellRedrawsOnlyWhenItsItemChangesButNothingOverNothingAlwaysRedraws) {
    auto* list = makeList<std::shared_ptr<int>>(
        [](const std::shared_ptr<int>& p) { return p ? std::to_string(*p) : std::string("null"); });
    list->SetAutoCullUnusedCells(false);
    auto seven = std::make_shared<int>(7);
    list->AddData(seven);
    list->RemoveData(seven);
    log.clear();
    auto* cell = list->GetCellAt(0);
    cell->SetData(nullptr);
    cell->SetData(nullptr);
    EXPECT_EQ(log, (Log{"show Cell0=null", "show Cell0=null"}));
    log.clear();
    cell->SetData(seven);
    cell->SetData(seven);
    cell->SetData(std::make_shared<int>(7));  // another pointer: not equal
    EXPECT_EQ(log, (Log{"show Cell0=7", "show Cell0=7"}));
}

TEST_F(AbstractListTest, AFreshCellShowsAnItemEqualToTheDefaultValue) {
    auto* list = makeList<int>([](const int& v) { return std::to_string(v); });
    list->AddData(std::vector<int>{0, 5});
    EXPECT_EQ(log, (Log{"acquire Cell0", "place Cell0 at 0", "acquire Cell1", "place Cell1 at 1",
                        "show Cell0=0", "show Cell1=5"}));
    log.clear();
    list->GetCellAt(0)->SetData(0);
    EXPECT_TRUE(log.empty()) << "already shown";
}

TEST_F(AbstractListTest, DisposalReleasesEveryCellEvenWithAutoCullOff) {
    StringList* list = strings();
    list->SetAutoCullUnusedCells(false);
    list->AddData(std::vector<std::string>{"a", "b"});
    list->RemoveData("b");
    log.clear();
    Ref<Object> listObject(&list->sceneObject());
    std::vector<Ref<Object>> cells;
    for (int i = 0; i < 2; ++i) cells.emplace_back(&list->GetCellAt(i)->sceneObject());
    destroy(&list->sceneObject());
    // Cell1 already showed the default.
    EXPECT_EQ(log, (Log{"show Cell0=''", "unplace Cell0 at 0", "release Cell0", "unplace Cell1 at 1",
                        "release Cell1"}));
    step();
    EXPECT_FALSE(listObject);
    for (auto& c : cells) {
        ASSERT_TRUE(c) << "released cells belong to their pool, not to the list";
        EXPECT_EQ(c->transform().parent(), nullptr);
    }
}

// A 300 × 400 scroll view over the list as its content; ten 100-high cells fill 1000 of it.
TEST_F(AbstractListTest, ScrollingMovesTheCellsWithoutChangingThemAndShrinkingWhileScrolledCullsTheSurplus) {
    Object* view = box("Scroll", root, Vec2(0), Vec2(300, 400));
    view->add<ui::RectMask>();
    auto* scroll = view->add<ui::ScrollRect>();
    scroll->setHorizontal(false);
    scroll->setInertia(false);
    scroll->setMovementType(ui::MovementType::Clamped);
    StringList* list = strings(view);
    ui::RectTransform* content = ui::rectOf(list->sceneObject());
    content->setAnchorMin(Vec2(0, 1));
    content->setAnchorMax(Vec2(1, 1));
    content->setPivot(Vec2(0.5f, 1));
    content->setSizeDelta(Vec2(0, 1000));
    scroll->setContent(content);

    std::vector<std::string> items;
    for (int i = 0; i < 10; ++i) items.push_back("item" + std::to_string(i));
    list->AddData(items);
    int clicks = 0;
    auto* tap = list->GetCellAt(5)->sceneObject().add<GuiInteractiveObject>();
    tap->OnClick.add([&](void*, const GuiInteractionEventArgs&) { ++clicks; });
    EXPECT_FALSE(ui().click("Canvas/Scroll/List/Cell5")) << "masked below the view before scrolling";

    log.clear();
    ASSERT_TRUE(ui().drag("Canvas/Scroll/List/Cell1", Vec2(0, 400), 8));
    step(2);
    EXPECT_GT(content->anchoredPosition().y, 300.0f);
    EXPECT_TRUE(log.empty()) << "scrolling neither acquires, releases nor redraws cells";
    ASSERT_TRUE(ui().click("Canvas/Scroll/List/Cell5"));
    EXPECT_EQ(clicks, 1);

    // Shrink to three items while scrolled down: the surplus goes, the rest stay where they were placed.
    log.clear();
    items.resize(3);
    for (int i = 9; i >= 3; --i) list->RemoveData("item" + std::to_string(i));
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.rfind("release", 0) == 0; }),
              7);
    EXPECT_EQ(list->Data(), items);
    EXPECT_EQ(shown(list, 3), items);
    EXPECT_THROW(list->GetCellAt(3), std::out_of_range);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ui::rectOf(list->GetCellAt(i)->sceneObject())->anchoredPosition().y,
                  -50.0f - 100.0f * float(i));
    step(3);

    // Emptied while scrolled, then refilled: cells come back from the pool in order.
    list->ClearData();
    EXPECT_EQ(list->sceneObject().transform().childCount(), 0);
    log.clear();
    list->AddData(std::vector<std::string>{"again"});
    ASSERT_GE(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("reuse", 0), 0u);
    EXPECT_EQ(shown(list, 1), Log{"again"});
}

}  // namespace
