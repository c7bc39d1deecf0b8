/*
 * Runs the daily reward check against a frozen clock and a known seven-day table, and expects
 * nothing, a preview dialog or the collect prompt. A row gives the last collection, the streak,
 * the local offset and whether a stage was played in this session. The test writes these to the
 * user and the app, runs the command, then compares the streak, what is on screen and the moment
 * at which completions moves. Once a reward is due, the played flag chooses between preview and
 * prompt.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "app/app_data.hpp"
#include "app/commands/check_for_daily_reward_command.hpp"
#include "platform/base/date_time.hpp"
#include "player/data/user_daily_reward_vo.hpp"
#include "run/definitions/daily_reward_day_bacon_vo.hpp"
#include "run/definitions/daily_rewards_definition.hpp"
#include "tests/game/app/commands/check_command_fixture.hpp"
#include "ui/store/prompt_daily_reward_controller.hpp"

namespace kvo::zeph::test {
namespace {

using platform::base::DateTime;
using platform::base::DateTimeKind;
using platform::base::TimeSpan;

// AtOnce completes inside Run with nothing shown, Preview is a dialog with one button, and Prompt
// is the screen on which the reward is collected.
enum class Outcome { AtOnce, Preview, Prompt };

struct DailyCase {
    const char* name;
    std::optional<int64_t> collectedSecondsAgo;  // none: never collected
    int32_t streak;
    int localOffsetHours;
    bool playedThisSession;
    Outcome outcome;
    // The streak straight after Run, before anything is collected. A lapsed streak is already 0 by
    // then.
    int32_t streakAfter;
    int64_t previewAmount;  // the table pays 100 for day 1 up to 700 for day 7
};

void PrintTo(const DailyCase& c, std::ostream* os) {
    *os << c.name;
}

// 2026-03-10 12:00 UTC.
const DateTime NOW(2026, 3, 10, 12, 0, 0, 0, DateTimeKind::Utc);

class DailyRewardCheckTest : public CheckCommandTest, public ::testing::WithParamInterface<DailyCase> {
protected:
    void SetUp() override {
        CheckCommandTest::SetUp();
        if (HasFatalFailure()) return;
        clock().freezeUtc(true);
        clock().setUtc(NOW);
        // The table is replaced, so the expected amounts follow from the loop below: day 4 pays
        // 400.
        auto& days = app().AppData()->DailyRewards->StreakDayReward;
        days.clear();
        for (int32_t day = 1; day <= 7; ++day) {
            auto reward = std::make_shared<DailyRewardDayBaconVO>();
            reward->Day = day;
            reward->SetQuantity(day * 100);
            days.push_back(reward);
        }
    }
    UserDailyRewardVO& tracking() { return *user().DailyRewardTracking; }
};

TEST_P(DailyRewardCheckTest, ShowsWhatIsDue) {
    const DailyCase& c = GetParam();
    clock().setLocalOffset(TimeSpan::fromHours(c.localOffsetHours));
    if (c.collectedSecondsAgo) {
        const DateTime collected = NOW - TimeSpan::fromSeconds(double(*c.collectedSecondsAgo));
        // The start lies the streak's length before the last collection, so that dates and length
        // agree. A streak of 3 collected 172800 s ago was last collected on 8 March at 12:00 and
        // began on 5 March at 12:00.
        tracking().SetStreakStartDateUTC(collected - TimeSpan::fromDays(c.streak));
        tracking().SetLastCollectedDayUTC(collected);
    }
    tracking().SetStreakLength(c.streak);
    app().HasPlayedLevelThisSession = c.playedThisSession;

    Run<CheckForDailyRewardCommand>();
    EXPECT_EQ(tracking().StreakLength(), c.streakAfter);
    switch (c.outcome) {
        case Outcome::AtOnce:
            EXPECT_EQ(completions, 1);
            step(5);
            EXPECT_EQ(app().OpenDialog(), nullptr);
            EXPECT_EQ(Prompt<PromptDailyRewardController>(), nullptr);
            break;
        case Outcome::Preview: {
            auto dialog = app().OpenDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->DataVO()->Header, Copy("CP_DAILY_REWARD_HEADER_STEP_ONE"));
            EXPECT_EQ(dialog->DataVO()->MessageBody, Copy("CP_DAILY_REWARD_PREVIEW_BODY"));
            EXPECT_TRUE(dialog->DataVO()->ShouldShowVuzezEdir);
            // The preview is for the day after the streak: 3 leads to day 4 and 400. A streak of 9
            // is past the end of the table and gets its last entry, 700.
            EXPECT_EQ(dialog->DataVO()->VuzezEdirAmount, c.previewAmount);
            ASSERT_EQ(dialog->DataVO()->Buttons.size(), 1u);
            EXPECT_EQ(completions, 0);
            Press(dialog, 0);
            EXPECT_EQ(completions, 1);
            EXPECT_EQ(Prompt<PromptDailyRewardController>(), nullptr);
            break;
        }
        case Outcome::Prompt: {
            EXPECT_EQ(app().OpenDialog(), nullptr);
            auto prompt = WaitForPrompt<PromptDailyRewardController>();
            ASSERT_NE(prompt, nullptr);
            // The open prompt must hold the check back, so frames are stepped before the counter
            // is read.
            step(30);
            EXPECT_EQ(completions, 0);
            // Offline: collect, then the farewell step's done.
            Click(*prompt, "Panel/StepOne/ButtonCollect");
            // Collecting adds one to what the check left: 6 becomes 7, and a lapsed streak goes
            // from 0 to 1.
            EXPECT_EQ(tracking().StreakLength(), c.streakAfter + 1);
            stepSeconds(2.1);
            EXPECT_EQ(completions, 0);
            Click(*prompt, "Panel/StepThree/ButtonDone");
            EXPECT_EQ(completions, 1);
            EXPECT_TRUE(prompt->IsDisposed());
            break;
        }
    }
}

// A plain TEST_F on the parameterized fixture has no row, so GetParam must not be called here. The
// missing table is logged, yet the dialog still comes up and its button still completes the check.
TEST_F(DailyRewardCheckTest, PreviewWithoutARewardTableShowsNoAmount) {
    app().AppData()->DailyRewards->StreakDayReward.clear();
    Run<CheckForDailyRewardCommand>();
    auto dialog = app().OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->DataVO()->ShouldShowVuzezEdir);
    EXPECT_TRUE(logs().contains("holds no daily rewards"));
    Press(dialog, 0);
    EXPECT_EQ(completions, 1);
}

// The limit for keeping a streak is inclusive: 172800 s, exactly two days, keeps 3 and previews
// 400, while 172801 s resets it to 0 and previews 100. The reset happens whether or not a stage
// was played, as the last row shows.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyRewardCheckTest,
    ::testing::Values(
        DailyCase{"TakenEarlierToday", 3 * 3600, 2, 0, true, Outcome::AtOnce, 2, 0},
        // 22:00 UTC yesterday is 01:00 today at UTC+3.
        DailyCase{"TakenTodayInLocalTime", 14 * 3600, 2, 3, true, Outcome::AtOnce, 2, 0},
        DailyCase{"ExactlyTwoDaysAgoKeepsTheStreak", 172800, 3, 0, false, Outcome::Preview, 3, 400},
        DailyCase{"OneSecondMoreResetsIt", 172801, 3, 0, false, Outcome::Preview, 0, 100},
        DailyCase{"NeverCollected", std::nullopt, 0, 0, false, Outcome::Preview, 0, 100},
        DailyCase{"LongStreakPaysTheLastDay", 86400, 9, 0, false, Outcome::Preview, 9, 700},
        DailyCase{"AfterAStageThePromptShows", 86400, 6, 0, true, Outcome::Prompt, 6, 0},
        DailyCase{"LapsedAfterAStageResetsAndShows", 172801, 6, 0, true, Outcome::Prompt, 0, 0}),
    [](const ::testing::TestParamInfo<DailyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvo::zeph::test
