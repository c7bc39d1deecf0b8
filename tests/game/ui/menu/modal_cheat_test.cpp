/*
 * Opens the cheat modal with rows built by each test and checks the cells made from them. Every
 * row writes to a shared journal when its action runs, so the entries show which callback fired
 * and in what order. Clicks and search text go through the UI, while the cells' labels and active
 * flags are read back from the controller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/game/ui/menu/menu_prompt_test.hpp"
#include "ui/menu/cheat_cell.hpp"
#include "ui/menu/cheat_cell_vo.hpp"
#include "ui/menu/modal_cheat_content.hpp"
#include "ui/menu/modal_cheat_controller.hpp"

namespace kvo::zeph::test {
namespace {

class ModalCheatTest : public MenuPromptTest<ModalCheatController> {
protected:
    std::vector<std::shared_ptr<CheatCellVO>> rows;
    std::vector<std::string> journal;

    // Keeps the row objects in the fixture as well, and passes the controller the same shared
    // pointers.
    void OpenWith(std::vector<std::shared_ptr<CheatCellVO>> data) {
        rows = std::move(data);
        ASSERT_NO_FATAL_FAILURE(Open(std::make_shared<ModalCheatController>(rows)));
    }
    // Both callbacks are set whatever the kind of row, so the journal shows which one the cell
    // chose: "GOD MODE" for the plain action, "GOD MODE off" for the switch.
    std::shared_ptr<CheatCellVO> Row(bool isToggle, const std::string& name) {
        auto row = std::make_shared<CheatCellVO>(isToggle, name);
        row->CheatAction = [this, name] { journal.push_back(name); };
        row->CheatActionToggle = [this, name](bool on) { journal.push_back(name + (on ? " on" : " off")); };
        return row;
    }
    std::string Part(const std::string& name) const {
        return PathIn<ModalCheatContent>("Content/Panel/" + name);
    }
    // The index in brackets picks the cell among its siblings, so a position in CheatCells() must
    // equal the position under CheatContent.
    std::string CellPath(size_t i) const {
        CheatCell* cell = prompt->CheatCells().at(i).get();
        return Part("CheatContent/" + cell->sceneObject().name() + "[" + std::to_string(i) + "]");
    }
    // The search hides cells by deactivating them and keeps them in the list, hence the filter on
    // activeSelf.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto& cell : prompt->CheatCells())
            if (cell->object().activeSelf()) names.push_back(cell->CheatNameLbl->text());
        return names;
    }
};

TEST_F(ModalCheatTest, RowsRunTheirActionsAndSwitchesShowTheirState) {
    auto god = Row(true, "GOD MODE");
    // Set before opening, so the switch starts as ENABLED and the first click turns it off.
    god->IsCurrentlyEnabled = true;
    ASSERT_NO_FATAL_FAILURE(OpenWith({Row(false, "ADD INK"), god}));
    CheatCell& toggle = *prompt->CheatCells().at(1);
    EXPECT_EQ(toggle.StatusLbl->text(), "ENABLED");
    EXPECT_EQ(toggle.StatusLbl->color(), platform::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_FALSE(prompt->CheatCells().at(0)->StatusLbl->object().activeSelf());
    EXPECT_TRUE(prompt->CheatsAreEnabled());

    ASSERT_TRUE(ui().click(CellPath(0)));
    ASSERT_TRUE(ui().click(CellPath(1)));
    EXPECT_EQ(journal, (std::vector<std::string>{"ADD INK", "GOD MODE off"}));
    EXPECT_EQ(toggle.StatusLbl->text(), "DISABLED");
    EXPECT_EQ(toggle.StatusLbl->color(), platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(god->IsCurrentlyEnabled);
    EXPECT_FALSE(prompt->CheatsAreEnabled());
}

TEST_F(ModalCheatTest, SearchUpperCasesTheQueryAndMatchesNamesInAnyCase) {
    ASSERT_NO_FATAL_FAILURE(
        OpenWith({Row(false, "Add Ink"), Row(false, "ADD\nVUZEZ EDIR"), Row(true, "God mode")}));
    ASSERT_TRUE(ui().type(Part("SearchField"), "add"));
    EXPECT_EQ(ui().text(Part("SearchField")), "ADD");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Add Ink", "ADD\nVUZEZ EDIR"}));
    // Added to the earlier text, which makes the query "ADD VUZ". It matches "ADD\nVUZEZ EDIR", so
    // a line break in a name counts as a space.
    ASSERT_TRUE(ui().type(Part("SearchField"), " vuz"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"ADD\nVUZEZ EDIR"});
    // A query of blanks filters nothing, and all three rows return.
    prompt->GetContent<ModalCheatContent>()->SearchField->setText("   ");
    EXPECT_EQ(Shown().size(), 3u);
}

TEST_F(ModalCheatTest, NoRowsGiveAnEmptyListAndCloseDismissesOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenWith({}));
    EXPECT_TRUE(prompt->CheatCells().empty());
    int dismissed = 0;
    prompt->OnModalDismissed.add([&] { ++dismissed; });
    ASSERT_TRUE(ui().click(Part("CloseBtn")));
    ASSERT_TRUE(Closed());
    EXPECT_EQ(dismissed, 1);
}

}  // namespace
}  // namespace kvo::zeph::test
