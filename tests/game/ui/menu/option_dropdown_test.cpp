/*
 * Checks the option dropdown on two levels. A table-driven test builds DropdownVO directly and
 * compares its cells, while the fixture's tests run the app, click the button, rows and close
 * controls, and read the labels and active states back. The opener's events fill a list and two
 * counters in the fixture, so a test can tell a confirmed choice from a plain close. Each of those
 * tests calls Init, then OpenModal, and only then uses the path and row helpers, which look up the
 * active dropdown on every call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/abstract_zeph_controller.hpp"
#include "framework/core/subscriber.hpp"
#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "tests/game/app/run_app_test.hpp"
#include "ui/menu/dropdown_cell.hpp"
#include "ui/menu/dropdown_vo.hpp"
#include "ui/menu/generic_option_dropdown.hpp"
#include "ui/menu/modal_dropdown_content.hpp"
#include "ui/menu/modal_dropdown_controller.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph::test {
namespace {

// Options and Selected run in parallel: the test indexes both with the cell's position, so
// Selected needs one flag per option.
struct DropdownVOCase {
    const char* Name;
    std::vector<std::string> Options;
    std::optional<std::string> Current;
    std::vector<bool> Selected;
    int SelectedIndex;  // -1: none
};

class DropdownVOTest : public ::testing::TestWithParam<DropdownVOCase> {};

// When a text occurs twice, both cells are marked but only the later one becomes SelectedCell: A,
// B, A with current value A gives true, false, true and index 2.
TEST_P(DropdownVOTest, MarksTheEntriesEqualToTheCurrentValueAndChoosesTheLast) {
    const DropdownVOCase& c = GetParam();
    DropdownVO vo("Header", c.Options, c.Current);
    // A fatal check, because the loop uses the cell index on c.Options and c.Selected as well.
    ASSERT_EQ(vo.Cells.size(), c.Options.size());
    for (size_t i = 0; i < vo.Cells.size(); ++i) {
        EXPECT_EQ(vo.Cells[i]->Label, c.Options[i]);
        EXPECT_EQ(vo.Cells[i]->IsSelected, c.Selected[i]) << i;
    }
    // Compares the cell itself and not its text, which is what tells index 2 from index 0 when two
    // options read the same.
    EXPECT_EQ(vo.SelectedCell, c.SelectedIndex < 0 ? nullptr : vo.Cells[c.SelectedIndex]);
}

// The function at the end turns Name into the test's suffix, so gtest needs each name to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropdownVOTest,
    ::testing::Values(DropdownVOCase{"NoCurrentValue", {"A", "B"}, std::nullopt, {false, false}, -1},
                      DropdownVOCase{"Match", {"A", "B", "C"}, "B", {false, true, false}, 1},
                      DropdownVOCase{"NoMatch", {"A", "B"}, "Z", {false, false}, -1},
                      DropdownVOCase{"TwoEqualTexts", {"A", "B", "A"}, "A", {true, false, true}, 2},
                      DropdownVOCase{"NoOptions", {}, "A", {}, -1}),
    [](const auto& info) { return std::string(info.param.Name); });

// A screen holding the dropdown button, opened and answered through the UI.
class OptionDropdownTest : public RunAppTest {
protected:
    GenericOptionDropdown* opener = nullptr;
    std::vector<std::string> chosen;
    int willOpen = 0;
    int closed = 0;

    void SetUp() override {
        RunAppTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // asked for here before anything is built on an app that did not start.
        if (HasFatalFailure()) return;
        platform::Object* host = platform::ui::createUIObject("DropdownHost");
        UILayout::AddCameraCanvas(*host)->setWorldCamera(AbstractZEPHController::GuiCamera2D());
        platform::Object* button = UILayout::Centred("SelectBtn", *host, platform::Vec2(0.0f, -700.0f),
                                                     platform::Vec2(600.0f, 120.0f));
        button->add<platform::ui::Image>();
        opener = host->add<GenericOptionDropdown>();
        opener->SelectBtn = button->add<SFXButton>();
        opener->OptionLbl = UILayout::Stretched("OptionLbl", *button)->add<platform::ui::Text>();
        opener->OnOptionChosen.add([this](const std::string& text) { chosen.push_back(text); });
        opener->OnWillOpen.add([this] { ++willOpen; });
        opener->OnClosed.add([this] { ++closed; });
    }

    // Without a current value the button shows the header text, here "Issue type"; with one it
    // shows that value.
    void Init(std::optional<std::string> current = std::nullopt) {
        opener->Init("Issue type", {"Bug", "Billing", "Other"}, std::move(current));
    }
    std::shared_ptr<ModalDropdownController> Modal() {
        return ActiveAs<ModalDropdownController>(ModalDropdownController::CONTENT_GROUP_ID);
    }
    // The ASSERT macros leave only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void OpenModal() {
        ASSERT_TRUE(ui().click("DropdownHost/SelectBtn"));
        ASSERT_TRUE(stepUntil([&] { return PlayedIn(ModalDropdownController::CONTENT_GROUP_ID); }, 120,
                              "dropdown played in"));
    }
    // Takes a path relative to the modal's content, whereas DoneButton returns one that is already
    // complete.
    void CloseModal(const std::string& button) {
        // Held across the click, because the wait must ask this same controller whether it is
        // disposed, even once the group no longer returns it.
        auto modal = Modal();
        ASSERT_TRUE(ui().click(Path(button)));
        ASSERT_TRUE(stepUntil([&] { return modal->IsDisposed(); }, 120, "dropdown cleared"));
    }
    // Dereferences the active modal, so it can only be used while a dropdown is open.
    std::string Path(const std::string& relative) {
        return Modal()->GetContent<ModalDropdownContent>()->sceneObject().path() + "/" + relative;
    }
    std::string DoneButton() { return Path("Content/Panel/DoneBtn"); }
    // Follows the child order of DropdownContent, so index i is the i-th option passed to Init.
    std::vector<DropdownCell*> Rows() {
        std::vector<DropdownCell*> rows;
        for (platform::Transform* t :
             Modal()->GetContent<ModalDropdownContent>()->DropdownContent->children())
            rows.push_back(t->object().get<DropdownCell>());
        return rows;
    }
    // The number in brackets picks one among siblings with the same name, so the path for row 1
    // has "[1]" after the row's name. An index past the last row makes at() throw.
    std::string RowButton(size_t i) {
        DropdownCell* row = Rows().at(i);
        return Path("Content/Panel/DropdownContent/" + row->sceneObject().name() + "[" + std::to_string(i) +
                    "]/SelectBtn");
    }
    // Also checks each row's consistency: exactly one of the two looks is active and the button's
    // target graphic is the image belonging to it. A swap done by halves fails here even if the
    // returned flags are as expected.
    std::vector<bool> SelectedLooks() {
        std::vector<bool> looks;
        for (DropdownCell* row : Rows()) {
            const bool selected = row->SelectedGO->activeSelf();
            EXPECT_NE(selected, row->DeselectedGO->activeSelf());
            EXPECT_EQ(row->SelectBtn->targetGraphic(),
                      selected ? row->SelectedImage.get() : row->DeselectedImage.get());
            looks.push_back(selected);
        }
        return looks;
    }
};

TEST_F(OptionDropdownTest, ChoosingARowAndDoneSwapsTheRowsLookAndReturnsTheText) {
    Init();
    EXPECT_EQ(ui().text("DropdownHost/SelectBtn/OptionLbl"), "Issue type");
    ASSERT_NO_FATAL_FAILURE(OpenModal());
    EXPECT_EQ(willOpen, 1);
    // The modal shows the header in capitals, while the button keeps the text as it was passed.
    EXPECT_EQ(ui().text(Path("Header/HeaderContainer/HeaderLbl")), "ISSUE TYPE");
    EXPECT_FALSE(platform::findByPath(Path("Header/HeaderContainer/MerchCartElement"))->activeSelf());
    EXPECT_EQ(SelectedLooks(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(ui().text(Path("Content/Panel/DropdownContent/" + Rows()[1]->sceneObject().name() +
                             "[1]/SelectedGO/OptionSelectedLbl")),
              "Billing");
    EXPECT_FALSE(ui().click(DoneButton())) << "nothing chosen yet";

    // Row 0 is picked first so that picking row 1 also has to undo an earlier pick. The single
    // entry in chosen later shows that a click on a row does not raise OnOptionChosen by itself.
    ASSERT_TRUE(ui().click(RowButton(0)));
    ASSERT_TRUE(ui().click(RowButton(1)));
    EXPECT_EQ(SelectedLooks(), (std::vector<bool>{false, true, false}));
    ASSERT_NO_FATAL_FAILURE(CloseModal("Content/Panel/DoneBtn"));
    EXPECT_EQ(chosen, (std::vector<std::string>{"Billing"}));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opener->SelectedOption(), "Billing");
    EXPECT_EQ(ui().text("DropdownHost/SelectBtn/OptionLbl"), "Billing");
}

TEST_F(OptionDropdownTest, ReopeningShowsTheChoiceAndClosingWithoutDoneKeepsIt) {
    Init("Other");
    EXPECT_EQ(ui().text("DropdownHost/SelectBtn/OptionLbl"), "Other");
    ASSERT_NO_FATAL_FAILURE(OpenModal());
    EXPECT_EQ(SelectedLooks(), (std::vector<bool>{false, false, true}));
    // The chosen row again: nothing changes and done stays enabled.
    ASSERT_TRUE(ui().click(RowButton(2)));
    EXPECT_EQ(SelectedLooks(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(Modal()->GetContent<ModalDropdownContent>()->DoneBtn->interactable());
    // This pick is never confirmed. Closing from the header drops it: OnClosed is still raised,
    // but OnOptionChosen is not, and the opener stays at "Other".
    ASSERT_TRUE(ui().click(RowButton(0)));
    ASSERT_NO_FATAL_FAILURE(CloseModal("Header/HeaderContainer/CloseBtn"));
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opener->SelectedOption(), "Other");
    EXPECT_EQ(ui().text("DropdownHost/SelectBtn/OptionLbl"), "Other");

    // Once more: the earlier choice is still the selected row.
    ASSERT_NO_FATAL_FAILURE(OpenModal());
    EXPECT_EQ(SelectedLooks(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(willOpen, 2);
}

TEST_F(OptionDropdownTest, AnnouncesItselfOnceShownAndAsItStartsToHide) {
    std::vector<std::string> notices;
    velmo::Subscriber& hub = velmo::Subscriber::Instance();
    const auto showing =
        hub.Subscribe(ModalDropdownController::SHOWING_NOTIFICATION, [&] { notices.push_back("showing"); });
    const auto hiding =
        hub.Subscribe(ModalDropdownController::HIDING_NOTIFICATION, [&] { notices.push_back("hiding"); });
    Init();
    ASSERT_NO_FATAL_FAILURE(OpenModal());
    EXPECT_EQ(notices, (std::vector<std::string>{"showing"}));
    ASSERT_NO_FATAL_FAILURE(CloseModal("Header/HeaderContainer/CloseBtn"));
    EXPECT_EQ(notices, (std::vector<std::string>{"showing", "hiding"}));
    // The hub is a shared instance and both callbacks refer to the local list, so they have to be
    // removed before that list goes out of scope.
    hub.Unsubscribe(ModalDropdownController::SHOWING_NOTIFICATION, showing);
    hub.Unsubscribe(ModalDropdownController::HIDING_NOTIFICATION, hiding);
}

}  // namespace
}  // namespace kvo::zeph::test
