/*
 * Checks how the credits prompt turns a tree of sections into a flat list of rows, and how that
 * list rolls on its own. A test that needs its own credits puts them into the app data before
 * Open, since the prompt reads them from there; afterwards it reads the rows or the scroll
 * position back. The roll test steps time in measured portions and compares the position with the
 * one due at that moment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app_data.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "tests/game/ui/menu/menu_prompt_test.hpp"
#include "ui/menu/credits_data.hpp"
#include "ui/menu/credits_header_cell.hpp"
#include "ui/menu/credits_sub_header_cell.hpp"
#include "ui/menu/prompt_credits_content.hpp"
#include "ui/menu/prompt_credits_controller.hpp"

namespace kvo::zeph::test {
namespace {

class PromptCreditsTest : public MenuPromptTest<PromptCreditsController> {
protected:
    // Replaces the built-in credits before the prompt reads them.
    CreditsData& UseCredits() {
        // The app data shares ownership, so the returned reference stays valid for as long as
        // these credits are kept there.
        auto credits = std::make_shared<CreditsData>();
        app().AppData()->Credits = credits;
        return *credits;
    }
    std::string Part(const std::string& relative) const { return PathIn<PromptCreditsContent>(relative); }
    std::string Rows() const { return Part("Content/Panel/CreditsScroll/CreditsContent"); }
    // Rows share their template's name, so they are read in order from the list's children.
    std::vector<std::string> RowTexts() {
        std::vector<std::string> texts;
        for (platform::Transform* row : platform::findByPath(Rows())->transform().children()) {
            if (auto* header = row->object().get<CreditsHeaderCell>())
                texts.push_back("# " + header->HeaderText->text());
            else if (auto* sub = row->object().get<CreditsSubHeaderCell>())
                texts.push_back(sub->SubheaderText->text() + ": " + sub->EntryText->text());
        }
        return texts;
    }
    // The value falls towards 0 as the list rolls down, so half the starting value means half way.
    float Position() const {
        return prompt->GetContent<PromptCreditsContent>()->CreditsScroll->verticalNormalizedPosition();
    }
};

TEST_F(PromptCreditsTest, LaysTheTreeOutAsSectionTitlesEachFollowedByItsSubSections) {
    CreditsData& credits = UseCredits();
    // AddEntry hands back the sub-section, which allows a second entry, and Parent leads from
    // there to the section so that "ART" lands beside "CODE". The two entries share one row,
    // joined by a line break.
    credits.AddHeader("TEAM").AddSubHeader("CODE").AddEntry("Ann").AddEntry("Bo").Parent->AddSubHeader("ART");
    credits.AddHeader("EMPTY SECTION");
    credits.AddHeader("").AddSubHeader("").AddEntry("All rights reserved.");
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(ui().text(Part("Content/Panel/HeaderText")), "CREDITS");
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"# TEAM", "CODE: Ann\nBo", "ART: ", "# EMPTY SECTION",
                                                    "# ", ": All rights reserved."}));
    EXPECT_EQ(prompt->CreditEntries(), 3);
    // One view's height of room before the first row and after the last.
    const platform::ui::Padding& padding =
        prompt->GetContent<PromptCreditsContent>()->CreditsLayout->padding();
    EXPECT_FLOAT_EQ(padding.top, 1100.0f);
    EXPECT_FLOAT_EQ(padding.bottom, 1100.0f);
}

TEST_F(PromptCreditsTest, BuiltInCreditsFillTheList) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::vector<std::string> rows = RowTexts();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), "# ZEPH");
    EXPECT_EQ(rows.back(), ": ZEPH and its characters are trademarks of KVO Games.\nAll rights reserved.");
}

TEST_F(PromptCreditsTest, NoCreditsGiveAnEmptyList) {
    // Null credits are a valid state: the prompt must still open, only without rows.
    app().AppData()->Credits = nullptr;
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(RowTexts().empty());
    EXPECT_EQ(prompt->CreditEntries(), 0);
}

// The roll waits 0.5 s, runs to the bottom in 4 s per sub-section, then jumps back and repeats.
class PromptCreditsRollTest : public PromptCreditsTest, public ::testing::WithParamInterface<int> {};

TEST_P(PromptCreditsRollTest, RollsFourSecondsPerSubSectionAfterAPauseAndLoops) {
    const int subSections = GetParam();
    CreditsHeaderVO& header = UseCredits().AddHeader("H");
    for (int i = 0; i < subSections; ++i) header.AddSubHeader("S" + std::to_string(i)).AddEntry("line");
    ASSERT_NO_FATAL_FAILURE(Open());
    const float start = Position();
    // With 3 sub-sections the roll takes 12 s. The steps then end at 0.4 s (pause), 6.5 s
    // (middle), 12.55 s (just after the jump back) and 19.05 s (middle of the second round).
    const double roll = 4.0 * subSections;
    stepSeconds(0.4);
    EXPECT_NEAR(Position(), start, 1e-4) << "still in the pause";
    stepSeconds(0.1 + roll / 2.0);
    EXPECT_NEAR(Position(), start / 2.0f, 0.02f) << "half way down";
    stepSeconds(roll / 2.0 + 0.05);
    EXPECT_NEAR(Position(), start, 1e-3) << "back at the top for the next pause";
    // The previous step ended 0.05 s into the new pause, so this one ends 0.05 s past the middle.
    // For a roll of 4 s that is about 0.0125 of the way, which the tolerance has to cover.
    stepSeconds(0.5 + roll / 2.0);
    EXPECT_NEAR(Position(), start / 2.0f, 0.03f) << "half way down again";
}

// Two different counts, giving rolls of 4 s and 12 s, show that the duration grows with the number
// of sub-sections.
INSTANTIATE_TEST_SUITE_P(SubSections, PromptCreditsRollTest, ::testing::Values(1, 3),
                         [](const auto& info) { return std::to_string(info.param) + "SubSections"; });

TEST_F(PromptCreditsTest, CloseRaisesDismissedOnceAndClears) {
    ASSERT_NO_FATAL_FAILURE(Open());
    int dismissed = 0;
    prompt->OnModalDismissed.add([&] { ++dismissed; });
    ASSERT_TRUE(ui().click(Part("Content/Panel/CloseButton")));
    // The result is ignored on purpose: whether or not this second press gets through, the event
    // must not be raised again.
    ui().click(Part("Content/Panel/CloseButton"));
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Active(PromptCreditsController::CONTENT_GROUP_ID), nullptr);
}

}  // namespace
}  // namespace kvo::zeph::test
