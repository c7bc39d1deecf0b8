/*
 * Exercises one goal row of the menu: Init picks the open or the complete group and fills in the
 * reward, description and collect amount, and BuildReveal adds the fade from open to complete to a
 * sequence. Most expected texts and numbers are looked up in the app's own definitions and copy,
 * so they follow the data. Whether a goal is completed comes from the player record, which a test
 * has to fill before Init.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/app_data.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/ui/canvas_group.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/goal_util.hpp"
#include "run/definitions/stage_definition.hpp"
#include "tests/game/ui/widgets/widget_test_fixture.hpp"
#include "ui/menu/goal_control.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph::test {
namespace {

constexpr EpisodeType EPISODE = EpisodeType::CITY;
constexpr EpisodeStageType STAGE = EpisodeStageType::STAGE_3;

class GoalControlTest : public WidgetTest {
protected:
    GoalControl* Make() {
        // The row comes from the asset manager as an unmanaged component and is hung under the
        // canvas. Init is left to the test, since its arguments are what the cases vary.
        GoalControl* row =
            velmo::AssetManager::Instance()->CreateUnmanagedComponent<GoalControl>(GoalControl::TEMPLATE_ID);
        row->transform().setParent(&canvas->transform(), false);
        return row;
    }
    std::string Copy(const std::string& key) { return app().m_LocaleManager->GetCopy(key); }
};

// completedBefore is written to the record, willReveal is passed to Init, and open is the expected
// result: false only when the goal is completed and no reveal is to come.
struct RowCase {
    const char* name;
    EpisodeGoal goal;
    bool completedBefore;
    bool willReveal;
    bool open;
    const char* descriptionKey;
};

class GoalRowTest : public GoalControlTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(GoalRowTest, RowIsOpenWithItsRewardUnlessCompletedAndNotRevealed) {
    const RowCase& c = GetParam();
    // Has to precede Init, which chooses the visible group.
    if (c.completedBefore) record->SetGoalCompleteForEpisodeStage(EPISODE, STAGE, c.goal);
    GoalControl* row = Make();
    row->Init(c.goal, EPISODE, STAGE, true, c.willReveal);
    EXPECT_EQ(row->Type(), c.goal);
    EXPECT_EQ(row->m_IncompleteRoot->activeSelf(), c.open);
    EXPECT_EQ(row->m_CompleteRoot->activeSelf(), !c.open);
    if (c.open) {
        EXPECT_EQ(row->m_RewardText->text(),
                  std::to_string(GoalUtil::GetRewardForEpisodeStage(EPISODE, STAGE, c.goal)));
    }
    EXPECT_EQ(row->m_DescriptionText->text(), Copy(c.descriptionKey));
    // Of the three goals in the cases, only VUZEZ_EDIR shows an amount to collect.
    const bool collects = c.goal == EpisodeGoal::VUZEZ_EDIR;
    EXPECT_EQ(row->m_CollectAmountRoot->activeSelf(), collects);
    if (collects) {
        const int32_t requirement =
            app().AppData()->GameDefinition->GetStageDefinitionByType(STAGE)->VuzezEdirGoalRequirement;
        // Below 1000 the long form would have no comma, and the last check in this block would
        // then fail because of the data and not because of the row.
        ASSERT_GE(requirement, 1000) << "shown grouped";
        EXPECT_EQ(row->m_CollectAmountText->text(), QuantityUtil::FormatQuantityLongForm(requirement));
        EXPECT_NE(row->m_CollectAmountText->text().find(','), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, GoalRowTest,
                         ::testing::Values(RowCase{"OpenWin", EpisodeGoal::WIN, false, false, true,
                                                   "CP_GOAL_WIN"},
                                           RowCase{"CompletedNoDamage", EpisodeGoal::NO_DAMAGE, true, false,
                                                   false, "CP_GOAL_NO_DAMAGE"},
                                           RowCase{"CompletedButRevealed", EpisodeGoal::VUZEZ_EDIR, true,
                                                   true, true, "CP_GOAL_VUZEZ_EDIR"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoalControlTest, BackgroundIsOpaqueOnLightCardsAndFaintOnDarkOnes) {
    GoalControl* light = Make();
    light->Init(EpisodeGoal::WIN, EPISODE, STAGE, true, false);
    GoalControl* dark = Make();
    dark->Init(EpisodeGoal::WIN, EPISODE, STAGE, false, false);
    EXPECT_FLOAT_EQ(light->m_GoalBackground->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(dark->m_GoalBackground->alpha(), 0.25f);
}

TEST_F(GoalControlTest, GoalWithoutADescriptionThrows) {
    GoalControl* row = Make();
    try {
        // The cast makes a goal value that has no description key; the message must carry its
        // number.
        row->Init(static_cast<EpisodeGoal>(8), EPISODE, STAGE, true, false);
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "No description copy key given for goal 8");
    }
}

TEST_F(GoalControlTest, RevealFadesTheOpenGroupOutAndTheCompleteGroupIn) {
    GoalControl* row = Make();
    row->Init(EpisodeGoal::NO_DAMAGE, EPISODE, STAGE, true, true);
    platform::tween::Sequence sequence = platform::tween::sequence();
    row->BuildReveal(sequence);
    EXPECT_NEAR(sequence.duration(), 0.7f, 1e-4f);
    // At 0.2 s of 0.7 s the open group is still active but already partly faded. After 0.6 s more,
    // 0.8 s in all, the sequence is over and the groups have changed places.
    stepSeconds(0.2);
    EXPECT_TRUE(row->m_IncompleteRoot->activeSelf());
    EXPECT_LT(row->m_IncompleteRoot->get<platform::ui::CanvasGroup>()->alpha(), 1.0f);
    stepSeconds(0.6);
    EXPECT_FALSE(row->m_IncompleteRoot->activeSelf());
    EXPECT_TRUE(row->m_CompleteRoot->activeSelf());
    EXPECT_FLOAT_EQ(row->m_CompleteRoot->get<platform::ui::CanvasGroup>()->alpha(), 1.0f);
}

}  // namespace
}  // namespace kvo::zeph::test
