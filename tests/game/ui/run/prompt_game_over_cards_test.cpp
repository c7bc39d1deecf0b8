// The game-over prompt's cards: the win card's goal rewards, a lost nightmare run's bonus,
// and the template of each card type.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/boss.hpp"
#include "actors/run_host.hpp"
#include "framework/content/content_group.hpp"
#include "player/analytics/analytics_client.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "player/data/user_data.hpp"
#include "player/data/user_stats.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/constants/episode_constants.hpp"
#include "run/definitions/boss_definition.hpp"
#include "run/definitions/goal_util.hpp"
#include "run/definitions/stage_definition.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/sessions/episode_session.hpp"
#include "tests/game/ui/run/prompt_game_over_test.hpp"
#include "ui/run/abstract_game_over_card.hpp"
#include "ui/run/game_over_card_vo.hpp"
#include "ui/run/prompt_game_over_content.hpp"
#include "ui/run/prompt_game_over_controller.hpp"
#include "util/music_manager.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph::test {
namespace {

// The parameter tells whether the stage's goals were already reached before the run: true for a
// repeated win, false for a first one.
class PromptGameOverWinCardTest : public PromptGameOverTest, public testing::WithParamInterface<bool> {};

// Works out the expected rewards from the difference between the goals held before and after the
// ending, then watches the counter frame by frame. This way the test need not know in advance
// which goals a bare win fulfils.
TEST_P(PromptGameOverWinCardTest, RollsTheGoalRewardsIntoTheCounterOnlyForGoalsFirstReachedNow) {
    const bool repeated = GetParam();
    // Past goals are recorded before the run begins, so they count as history and not as something
    // this win achieved.
    if (repeated)
        for (EpisodeGoal goal : {EpisodeGoal::WIN, EpisodeGoal::VUZEZ_EDIR, EpisodeGoal::NO_DAMAGE})
            User().SetGoalCompleteForEpisodeStage(EpisodeType::CITY, EpisodeStageType::STAGE_2, goal);
    ASSERT_TRUE(BeginAndShowHud(EpisodeStageType::STAGE_2));
    EndRun(true);
    // The balance before the ending is played is the base to which the counter must add the goal
    // rewards.
    const int64_t previous = User().VuzezEdir();
    const auto done = [&](EpisodeGoal goal) {
        return User().HasCompletedGoalForEpisodeStage(EpisodeType::CITY, EpisodeStageType::STAGE_2, goal);
    };
    // A snapshot of the goals held before the ending; whatever is missing here but done afterwards
    // was first reached by this win.
    std::vector<EpisodeGoal> before;
    for (EpisodeGoal goal : EpisodeConstants::GOAL_ORDER)
        if (done(goal)) before.push_back(goal);
    EndingPlayed(true, nullptr);
    step(1);
    PromptGameOverContent& content = *Prompt()->GetContent<PromptGameOverContent>();
    std::vector<EpisodeGoal> completed;
    int64_t rewards = 0;
    // Walking GOAL_ORDER keeps the new goals in that order, so the later check on
    // completed.front() also requires WIN to come before the other goals found.
    for (EpisodeGoal goal : EpisodeConstants::GOAL_ORDER) {
        if (!done(goal) || std::ranges::find(before, goal) != before.end()) continue;
        completed.push_back(goal);
        rewards += GoalUtil::GetRewardForEpisodeStage(EpisodeType::CITY, EpisodeStageType::STAGE_2, goal);
    }
    // The peak alpha is kept because the counter need not still be visible when the loop ends. The
    // text is overwritten on each frame, so what remains is the final amount and not a step of the
    // roll.
    float highest = 0.0f;
    std::string lastText;
    for (int i = 0; i < Frames(8.0); ++i) {
        step();
        highest = std::max(highest, content.VuzezEdirControl->alpha());
        lastText = content.VuzezEdirText->text();
    }
    // For a repeated win the peak must be exactly 0, meaning the counter did not appear in any of
    // the sampled frames.
    if (repeated) {
        EXPECT_TRUE(completed.empty());
        EXPECT_EQ(highest, 0.0f);
    } else {
        ASSERT_FALSE(completed.empty());
        EXPECT_EQ(completed.front(), EpisodeGoal::WIN);
        EXPECT_EQ(highest, 1.0f);
        EXPECT_EQ(lastText, QuantityUtil::FormatQuantityLongForm(previous + rewards));
    }
}

INSTANTIATE_TEST_SUITE_P(Wins, PromptGameOverWinCardTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "RepeatedWin" : "FirstWin";
                         });

// A nightmare run's Vuzez Edir and the bonus its multiplier of one half pays, rounded half to even.
struct NightmareBonus {
    std::string Name;
    int32_t Pickups;
    int32_t Kills;
    // With a multiplier of one half, 10 + 5 gives 7.5, which rounds up to 8, and 20 + 5 gives
    // 12.5, which rounds down to 12. Rounding halves upward would give 13 in the second case, so
    // the pair tells the two methods apart.
    int64_t Bonus;
};

void PrintTo(const NightmareBonus& bonus, std::ostream* os) {
    *os << bonus.Name;
}

class PromptGameOverNightmareTest : public PromptGameOverTest,
                                    public testing::WithParamInterface<NightmareBonus> {};

TEST_P(PromptGameOverNightmareTest, ALostNightmareRunPaysItsRoundedBonusAndRecordsTheAttempt) {
    const NightmareBonus& bonus = GetParam();
    ASSERT_TRUE(BeginAndShowHud(EpisodeStageType::NIGHTMARE));
    std::shared_ptr<BossDefinition> boss = Boss().Definition();
    const float perKill = boss->NightmareBonusMultiplierPerKill;
    // One half is exact in binary floating point, so 7.5 and 12.5 are true ties and not values
    // slightly to one side.
    boss->NightmareBonusMultiplierPerKill = 0.5f;
    // The multiplier is per boss kill, so a count of one makes the whole factor 0.5. The best
    // nightmare score expected further down is also 1.
    Session().SetBossKillCounter(1);
    Session().SetVuzezEdirFromPickups(bonus.Pickups);
    Session().SetVuzezEdirFromKills(bonus.Kills);
    const int32_t xp = Session().ExperiencePointsCollected();
    std::shared_ptr<IGameOverPrompt> prompt = EndRun(false);
    EndingPlayed(false, prompt);
    // A lost run offers a revive first; it has to be refused before the cards can be pressed
    // through.
    RefuseRevive();
    const std::vector<std::string> cards = PressNextToTheEnd();
    ASSERT_FALSE(cards.empty());
    EXPECT_EQ(cards.front(), "GameOverNightmareCard");
    EXPECT_EQ(ui().text(Button("ReplayButton")), "RESTART");
    UserStats& stats = *User().Stats;
    EXPECT_EQ(stats.GetVuzezEdirEarned(VuzezEdirEarnType::COLLECTION), bonus.Pickups);
    EXPECT_EQ(stats.GetVuzezEdirEarned(VuzezEdirEarnType::ENEMIES), bonus.Kills);
    EXPECT_EQ(stats.GetVuzezEdirEarned(VuzezEdirEarnType::NIGHTMARE_BONUS), bonus.Bonus);
    // Experience earns the same one-half bonus. Under the default rounding mode nearbyintf also
    // takes ties to the even number: 5 points would give 5 + 2 = 7.
    EXPECT_EQ(User().GetCharacterXP(CharacterType::NUBBO), xp + int32_t(std::nearbyintf(0.5f * float(xp))));
    EXPECT_EQ(stats.GetNightmarePlayCount(CharacterType::NUBBO, EpisodeType::CITY), 1);
    EXPECT_EQ(stats.GetBestNightmareScore({}, EpisodeType::CITY), 1);
    EXPECT_EQ(stats.GetLosses(), 0) << "a nightmare run counts as an attempt, not a loss";
    boss->NightmareBonusMultiplierPerKill = perKill;
}

INSTANTIATE_TEST_SUITE_P(Bonuses, PromptGameOverNightmareTest,
                         testing::Values(NightmareBonus{"SevenAndAHalfToEight", 10, 5, 8},
                                         NightmareBonus{"TwelveAndAHalfToTwelve", 20, 5, 12}),
                         [](const testing::TestParamInfo<NightmareBonus>& info) { return info.param.Name; });

struct CardTemplate {
    GameOverCardType Type;
    const char* Template;
};

// Derives straight from GoogleTest's parameter class, since the value object can be checked
// without starting an app or a run.
class GameOverCardTemplateTest : public testing::TestWithParam<CardTemplate> {};

TEST_P(GameOverCardTemplateTest, EachTypeHasItsTemplate) {
    GameOverCardVO vo;
    vo.Type = GetParam().Type;
    EXPECT_EQ(vo.GetTemplateID(), GetParam().Template);
}

// Both unlock types share one template, so the suffixes are taken from the type; naming the tests
// by template would produce a duplicate.
INSTANTIATE_TEST_SUITE_P(
    Types, GameOverCardTemplateTest,
    testing::Values(CardTemplate{GameOverCardType::WIN, "GameOverWinCard_VProc.template"},
                    CardTemplate{GameOverCardType::KILLS, "GameOverKillsCard_VProc.template"},
                    CardTemplate{GameOverCardType::UNLOCK_CHARACTER_SKIN,
                                 "GameOverUnlockCard_VProc.template"},
                    CardTemplate{GameOverCardType::UNLOCK_WEAPON_SKIN, "GameOverUnlockCard_VProc.template"},
                    CardTemplate{GameOverCardType::EARN_ENERGY, "GameOverEarnEnergyCard_VProc.template"}),
    [](const testing::TestParamInfo<CardTemplate>& info) { return EnumMemberName(info.param.Type); });

// Casts a number that has no template to the enum and expects an exception whose message carries
// that number.
TEST(GameOverCardVOTest, ATypeWithoutTemplateFailsWithItsName) {
    try {
        GameOverCardVO vo;
        vo.Type = static_cast<GameOverCardType>(11);
        (void)vo.GetTemplateID();
        // Reached only when nothing was thrown; without it a silent return would pass the test.
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        // Compares the characters of the two C strings, not their addresses.
        EXPECT_STREQ(e.what(), "Failed to get template ID for game over card type 11");
    }
}

}  // namespace
}  // namespace kvo::zeph::test
