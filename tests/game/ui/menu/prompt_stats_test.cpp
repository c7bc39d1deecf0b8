/*
 * Checks the stats prompt in its opened scene: the rows for the whole game, the foldable section
 * for each episode, and the pausing of the game's input. The values are placeholders drawn anew at
 * each load, so they are compared with ranges instead of fixed numbers. The helpers find rows and
 * sections in the live scene and therefore work only after Open. The folding test steps time
 * through the movement and reads the heights before, during and after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/input/input_manager.hpp"
#include "tests/game/ui/menu/menu_prompt_test.hpp"
#include "ui/menu/prompt_stats_content.hpp"
#include "ui/menu/prompt_stats_controller.hpp"
#include "ui/menu/stats_cell.hpp"
#include "ui/menu/stats_cell_vo.hpp"
#include "ui/menu/stats_dropdown.hpp"

namespace kvo::zeph::test {
namespace {

class PromptStatsTest : public MenuPromptTest<PromptStatsController> {
protected:
    std::string Part(const std::string& relative) const { return PathIn<PromptStatsContent>(relative); }
    std::vector<platform::Transform*> Rows() const {
        return platform::findByPath(Part("Content/Panel/StatsScroll/StatsContent"))->transform().children();
    }
    // Keeps only the rows that carry a StatsDropdown. The plain rows in front drop out, so
    // position e here belongs to episode e.
    std::vector<StatsDropdown*> Sections() const {
        std::vector<StatsDropdown*> sections;
        for (platform::Transform* row : Rows())
            if (auto* section = row->object().get<StatsDropdown>()) sections.push_back(section);
        return sections;
    }
    std::string Button(StatsDropdown* section) const {
        return section->sceneObject().path() + "/DropdownButton";
    }
    const std::vector<std::shared_ptr<EpisodeDefinition>>& Episodes() {
        return app().AppData()->GameDefinition->EpisodeDefinitions;
    }
};

// "1,234" -> 1234; "56%" -> 56.
int Number(std::string text) {
    // Everything but digits goes, so a minus sign or decimal point would be lost too, and a text
    // without any digit makes std::stoi throw.
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c < '0' || c > '9'; }),
               text.end());
    return std::stoi(text);
}

// Min is included and Max is not: the win percentage with 10 and 101 may be anything from 10 to
// 100.
struct StatRange {
    const char* Name;
    int Min;
    int Max;
};

TEST_F(PromptStatsTest, GlobalRowsThenOneSectionPerEpisodeWithPlaceholderValuesInTheirRanges) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(ui().text(Part("Content/Panel/HeaderText")), "STATS");
    // The order counts, because entry i is checked against row i and the percent check below
    // relies on "Win Percentage" being at index 3.
    const std::vector<StatRange> global = {{"Games Played", 50, 4000},
                                           {"Meters Run", 10000, 100000},
                                           {"Weapons Used", 200, 8000},
                                           {"Win Percentage", 10, 101}};
    const std::vector<StatRange> perEpisode = {{"Difficulty Achieved", 2, 100},
                                               {"Best Score Yet", 1000, 4000},
                                               {"Games Played", 50, 1000},
                                               {"Total Meters Run", 8000, 80000},
                                               {"Soup Collected", 500, 10000}};
    const std::vector<platform::Transform*> rows = Rows();
    // Fatal, since the loop reads rows[i] for every global entry; the remaining rows must be one
    // per episode.
    ASSERT_EQ(rows.size(), global.size() + Episodes().size());
    for (size_t i = 0; i < global.size(); ++i) {
        // Rows share their template's name: the index picks among them.
        const std::string path = Part("Content/Panel/StatsScroll/StatsContent/" + rows[i]->object().name() +
                                      "[" + std::to_string(i) + "]");
        SCOPED_TRACE(global[i].Name);
        EXPECT_TRUE(ui().isVisible(path + "/UniqueContainer/UniqueStatNameLbl"));
        // A stats row has two containers and shows one of them: global rows use UniqueContainer,
        // while the cells inside a section use ParentContainer.
        EXPECT_FALSE(platform::findByPath(path + "/ParentContainer")->activeSelf());
        EXPECT_EQ(ui().text(path + "/UniqueContainer/UniqueStatNameLbl"), global[i].Name);
        const std::string text = ui().text(path + "/UniqueContainer/UniqueStatValueLbl");
        const int value = Number(text);
        EXPECT_GE(value, global[i].Min);
        EXPECT_LT(value, global[i].Max);
        if (i == 3) {
            // Rebuilding the text from the number, such as 56 to "56%", also rules out any further
            // characters that Number would have dropped.
            EXPECT_EQ(text, std::to_string(value) + "%");
        }
    }

    const std::vector<StatsDropdown*> sections = Sections();
    ASSERT_EQ(sections.size(), Episodes().size());
    for (size_t e = 0; e < sections.size(); ++e) {
        SCOPED_TRACE(Episodes()[e]->ID());
        // The expected title comes from the prompt's own lookup, so this checks that each section
        // got its own episode's title, not how the title is worded.
        EXPECT_EQ(sections[e]->DropdownHeaderLbl->text(),
                  prompt->GetEpisodeTitleForDropdown(Episodes()[e]->ShortTitleKey));
        // No section has been tapped at this point, so the cells must exist while it is still
        // closed.
        const auto cells = sections[e]->DropdownContentRect->children();
        ASSERT_EQ(cells.size(), perEpisode.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            auto* cell = cells[i]->object().get<StatsCell>();
            EXPECT_TRUE(cell->ParentContainer->activeSelf());
            EXPECT_FALSE(cell->UniqueContainer->activeSelf());
            EXPECT_EQ(cell->ParentStatNameLbl->text(), perEpisode[i].Name);
            const int value = Number(cell->ParentStatValueLbl->text());
            EXPECT_GE(value, perEpisode[i].Min);
            EXPECT_LT(value, perEpisode[i].Max);
        }
    }
}

TEST_F(PromptStatsTest, EachLoadDrawsNewValuesWhateverThePlayersRecord) {
    // Reads prompt on each call instead of once, so the call after reopening sees the data source
    // of that moment.
    const auto values = [&] {
        std::vector<std::string> texts;
        for (const auto& vo : prompt->DataSource()) texts.push_back(vo->StatisticValue);
        return texts;
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::vector<std::string> first = values();
    ui().click(Part("Content/Panel/CloseButton"));
    ASSERT_TRUE(Closed());
    ASSERT_NO_FATAL_FAILURE(Open());
    // The whole lists are compared, so single values may repeat by chance; only a complete match
    // fails.
    EXPECT_NE(values(), first);
}

TEST_F(PromptStatsTest, SectionOpensAndClosesOnCompletedTapsAndIgnoresTapsWhileMoving) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StatsDropdown* section = Sections().at(0);
    // Taken before the first tap as the base for both later checks: open is this height plus the
    // content's 336, and closed must return to exactly this.
    const float closedHeight = section->DropdownLayoutElement->preferredHeight();
    // Five rows of 60, paddings 10 + 10 and four spacings of 4.
    EXPECT_FLOAT_EQ(section->ContentMaxHeight(), 5 * 60.0f + 20.0f + 4 * 4.0f);
    ASSERT_TRUE(ui().click(Button(section)));
    // Stops part of the way through the movement, which the two bounds below confirm before the
    // second tap is made.
    stepSeconds(0.25);
    const float midway = section->HeightExtension();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, section->ContentMaxHeight());
    // If this tap counted, the section would turn back and could not be at full height 0.55 s
    // after the first tap. Whether the press is delivered does not matter, so its result is not
    // checked.
    ui().click(Button(section));
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(section->HeightExtension(), section->ContentMaxHeight())
        << "the tap while moving did nothing";
    EXPECT_FLOAT_EQ(section->DropdownLayoutElement->preferredHeight(),
                    closedHeight + section->ContentMaxHeight());
    EXPECT_NEAR(section->DropdownArrowImg->transform().localEulerAngles().z, 90.0f, 0.01f);

    // A tap works again now that the movement has ended, and this time it has to undo the height
    // and the arrow's quarter turn.
    ASSERT_TRUE(ui().click(Button(section)));
    stepSeconds(0.6);
    EXPECT_FLOAT_EQ(section->HeightExtension(), 0.0f);
    EXPECT_FLOAT_EQ(section->DropdownLayoutElement->preferredHeight(), closedHeight);
    EXPECT_NEAR(section->DropdownArrowImg->transform().localEulerAngles().z, 0.0f, 0.01f);
}

TEST_F(PromptStatsTest, PausesTheGamesInputWhileShownAndResumesItOnClose) {
    int paused = 0, resumed = 0, dismissed = 0;
    // Both input handlers are added before Open, because the pause is raised while the prompt
    // opens. The handler on prompt can only follow once Open has provided it.
    InputManager::Instance()->OnGamePaused.add([&] { ++paused; });
    InputManager::Instance()->OnGameResumed.add([&] { ++resumed; });
    ASSERT_NO_FATAL_FAILURE(Open());
    prompt->OnModalDismissed.add([&] { ++dismissed; });
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(resumed, 0);
    ASSERT_TRUE(ui().click(Part("Content/Panel/CloseButton")));
    // Checked before Closed is asked, so the dismissal and the resumed input must come with the
    // press itself.
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(Closed());
}

}  // namespace
}  // namespace kvo::zeph::test
