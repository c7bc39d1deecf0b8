/*
 * Checks the small records nested in the user data: experience, daily reward and free gift timers,
 * purchase transactions, skins and episode goals. Values are set through the records' own methods
 * or decoded from JSON, then compared with the exact text that encoding gives, so key names, key
 * order and rounding are all pinned. Experience needs a level curve before it can turn a stored
 * level and progress share back into points. The timers store whole Unix seconds and use the epoch
 * as their mark for "not set". Tests that need the application's content, save manager or clock
 * use a ZephAppTest fixture; the others run without one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "platform/base/date_time.hpp"
#include "platform/codec/json/json.hpp"
#include "platform/core/clock.hpp"
#include "player/data/episode_goal_data_vo.hpp"
#include "player/data/user_daily_reward_vo.hpp"
#include "player/data/user_free_gift_reward_vo.hpp"
#include "player/data/user_iap_transaction_vo.hpp"
#include "player/data/user_skin_data_vo.hpp"
#include "player/data/xp_data.hpp"
#include "player/persistence/save_manager.hpp"
#include "run/constants/stage_constants.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/xp_definition.hpp"
#include "tests/game/app/zeph_app_test.hpp"
#include "util/date_time_util.hpp"

namespace kvo::zeph {
namespace {

namespace json = platform::codec::json;
using platform::base::DateTime;
using platform::base::DateTimeKind;
using platform::base::TimeSpan;

// Uses EXPECT because the ASSERT macros need a function returning void. A failed decode therefore
// gives back a default T, and the checks after it still run.
template <typename T>
T Decode(const std::string& text) {
    auto result = json::decode<T>(text);
    EXPECT_TRUE(result.ok()) << result.error().message;
    return result.ok() ? std::move(result).value() : T();
}

DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DateTime(year, month, day, hour, minute, second, 0, DateTimeKind::Utc);
}

// ---- experience ----

// T(1) = 0, T(2) = 100, T(3) = 250; maximum level 3.
std::shared_ptr<XPDefinition> SmallCurve() {
    auto curve = std::make_shared<XPDefinition>();
    curve->CharacterMaxLevel = 3;
    curve->XPBase = 100;
    curve->XPStepInitial = 50;
    // Has to come after the fields are set, since the totals are worked out from them: level 2
    // needs 100, and level 3 needs another 100 + 50 = 150, so 250 in all.
    curve->CalculateXPValues();
    return curve;
}

TEST(XPDataTest, SettingExperienceClampsAndRecomputesTheLevel) {
    struct Case {
        int32_t set;
        int32_t stored;
        int32_t level;
    };
    // The values sit on both sides of each threshold. Points above the last total are cut to 250
    // and negative ones to 0.
    const Case cases[] = {{99, 99, 1},   {100, 100, 2},  {249, 249, 2},
                          {250, 250, 3}, {1000, 250, 3}, {-5, 0, 1}};
    for (const Case& c : cases) {
        XPData data(SmallCurve());
        data.SetXP(c.set);
        EXPECT_EQ(data.XP(), c.stored) << c.set;
        EXPECT_EQ(data.Level, c.level) << c.set;
    }
    // An unchanged value leaves the level alone.
    XPData same(SmallCurve());
    // Level is forced out of step with the points on purpose. Had SetXP(0) recomputed it, the
    // level would fall back to 1.
    same.Level = 2;
    same.SetXP(0);
    EXPECT_EQ(same.Level, 2);
}

TEST(XPDataTest, WritesLevelAndProgressAndRebuildsExperienceOnRead) {
    XPData data(SmallCurve());
    EXPECT_EQ(json::encode(data), R"({"Level":1,"Progress":0})");
    // Progress is the share of the way to the next level: (175 - 100) / (250 - 100) = 0.5.
    data.SetXP(175);
    EXPECT_EQ(json::encode(data), R"({"Level":2,"Progress":0.5})");

    // The points are not in the text. They come back once the curve is set: 100 + 0.5 × 150 = 175.
    XPData read = Decode<XPData>(R"({"Level":2,"Progress":0.5})");
    read.SetXPDefinition(SmallCurve());
    EXPECT_EQ(read.XP(), 175);
    EXPECT_EQ(read.Level, 2);

    // The top level has no next one to move towards, so its progress is written as 0, and a stored
    // share such as 0.75 is ignored on reading.
    XPData top(SmallCurve());
    top.SetXP(900);
    EXPECT_EQ(json::encode(top), R"({"Level":3,"Progress":0})");
    XPData topRead = Decode<XPData>(R"({"Level":3,"Progress":0.75})");
    topRead.SetXPDefinition(SmallCurve());
    EXPECT_EQ(topRead.XP(), 250);

    // The level is taken from the file unchanged; the progress share rounds halves to even.
    XPData halves = Decode<XPData>(R"({"Level":1,"Progress":0.125,"Unknown":true})");
    halves.SetXPDefinition(SmallCurve());  // 0.125 × 100 = 12.5 → 12
    EXPECT_EQ(halves.XP(), 12);
    EXPECT_EQ(halves.Level, 1);
}

// Until a curve is known the decoded pair is kept as it is. Writing such a record again must not
// lose the progress, and a curve set later still finds it.
TEST(XPDataTest, ReadWithoutContentKeepsLevelAndProgress) {
    XPData read = Decode<XPData>(R"({"Level":2,"Progress":0.5})");
    EXPECT_EQ(json::encode(read), R"({"Level":2,"Progress":0.5})");
    read.SetXPDefinition(SmallCurve());
    EXPECT_EQ(read.XP(), 175);
}

class XPDataContentTest : public test::ZephAppTest {};

TEST_F(XPDataContentTest, TakesTheCurveFromTheCurrentContent) {
    auto appData = app().AppData();
    // The content may not be loaded in this fixture, so an empty definition is put in place to
    // hold the curve.
    if (!appData->GameDefinition) appData->GameDefinition = std::make_shared<GameDefinition>();
    appData->GameDefinition->XPDefinition = SmallCurve();
    XPData read = Decode<XPData>(R"({"Level":2,"Progress":0.5})");
    // Compares pointers: the record shares the content's curve. No SetXPDefinition call is needed
    // when the application can supply one.
    EXPECT_EQ(read.XPDefinition(), appData->GameDefinition->XPDefinition);
    EXPECT_EQ(read.XP(), 175);
}

// ---- reward timers ----

class RewardTimerTest : public test::ZephAppTest {
protected:
    // Dereferences the pointer without a check, so a test should first make sure that the manager
    // exists.
    SaveManager& saves() { return *app().m_SaveManager; }
    void SetLocalOffset(TimeSpan offset) { platform::ClockControl(platform::clock()).setLocalOffset(offset); }
};

// A streak lasts 48 hours (172800 s) from the last collection, and the final second still counts:
// 172800 is valid, 172801 is not.
TEST_F(RewardTimerTest, DailyStreakValidityOverTimes) {
    const DateTime last = Utc(2025, 3, 10, 12);
    struct Case {
        int64_t secondsAfter;
        bool valid;
    };
    const Case cases[] = {{0, true}, {3600, true}, {172800, true}, {172801, false}, {400000, false}};
    for (const Case& c : cases) {
        UserDailyRewardVO streak;
        streak.SetLastCollectedDayUTC(last);
        EXPECT_EQ(streak.IsStreakStillValid(last.addSeconds(double(c.secondsAfter))), c.valid)
            << c.secondsAfter;
    }
    UserDailyRewardVO never;
    EXPECT_FALSE(never.IsStreakStillValid(last));
    UserDailyRewardVO collected;
    collected.SetLastCollectedDayUTC(last);
    // The epoch as current time means "not set" and gives false, although it lies before the
    // expiry date.
    EXPECT_FALSE(collected.IsStreakStillValid(DateTimeUtil::Epoch));
    EXPECT_EQ(collected.StreakExpirationDayUTC(), last.addSeconds(172800));
}

// With the offset of two hours the local day changes at 22:00 UTC. The first case shares a UTC day
// but not a local one, and the third is the other way round, so comparing UTC dates would fail
// both.
TEST_F(RewardTimerTest, TodaysRewardComparesLocalCalendarDays) {
    SetLocalOffset(TimeSpan::fromHours(2));
    struct Case {
        DateTime collected;
        DateTime now;
        bool received;
    };
    // Local = UTC + 2 h.
    const Case cases[] = {
        {Utc(2025, 3, 10, 21, 30), Utc(2025, 3, 10, 22, 10), false},  // 23:30 → 00:10 next local day
        {Utc(2025, 3, 10, 21, 30), Utc(2025, 3, 10, 21, 50), true},
        {Utc(2025, 3, 10, 22, 30), Utc(2025, 3, 11, 20, 0), true},  // both on local 11 March
        {Utc(2024, 3, 10, 8, 0), Utc(2025, 3, 10, 8, 0), false},    // same day of year, other year
    };
    for (const Case& c : cases) {
        UserDailyRewardVO streak;
        streak.SetLastCollectedDayUTC(c.collected);
        EXPECT_EQ(streak.HasReceivedTodaysReward(c.now), c.received) << c.collected.toRoundTrip();
    }
    EXPECT_FALSE(UserDailyRewardVO().HasReceivedTodaysReward(Utc(2025, 3, 10)));
}

TEST_F(RewardTimerTest, CollectingAndMissingTheStreak) {
    UserDailyRewardVO streak;
    // These key names are the stored format. The first one is spelled StreakStartDataUTC, unlike
    // its accessor, and renaming it would make existing records read as having no start date.
    EXPECT_EQ(json::encode(streak), R"({"StreakStartDataUTC":0,"LastCollectedDayUTC":0,"StreakLength":0})");
    const DateTime first = Utc(2025, 3, 10, 9);
    // One day and one second after the first collection, 86401 s, so still inside the 48 hours.
    // The length grows to 2 while the start date stays at the first day.
    const DateTime second = Utc(2025, 3, 11, 9, 0, 1);
    streak.SetDailyRewardCollected(first);
    streak.SetDailyRewardCollected(second);
    EXPECT_EQ(streak.StreakStartDateUTC(), first);
    EXPECT_EQ(streak.LastCollectedDayUTC(), second);
    EXPECT_EQ(streak.StreakLength(), 2);
    EXPECT_EQ(json::encode(streak),
              R"({"StreakStartDataUTC":1741597200,"LastCollectedDayUTC":1741683601,"StreakLength":2})");

    // A missing key leaves its field at the epoch, and an unknown key is ignored.
    UserDailyRewardVO read =
        Decode<UserDailyRewardVO>(R"({"LastCollectedDayUTC":1741683601,"StreakLength":2,"Other":1})");
    EXPECT_EQ(read.LastCollectedDayUTC(), second);
    EXPECT_TRUE(DateTimeUtil::IsDateTimeDefaultValue(read.StreakStartDateUTC()));

    // Missing the streak clears both dates as well as the length, which brings back the text of a
    // fresh record.
    streak.SetMissedStreak();
    EXPECT_EQ(json::encode(streak), R"({"StreakStartDataUTC":0,"LastCollectedDayUTC":0,"StreakLength":0})");
}

// Setters compare in stored whole seconds and ask for a save only when that value changes. The
// steps that change nothing come first, because the pending flags are not cleared between the two
// halves.
TEST_F(RewardTimerTest, ChangesAskForASaveAndSync) {
    ASSERT_NE(app().m_SaveManager, nullptr);
    const DateTime at = Utc(2025, 3, 10, 9);
    UserDailyRewardVO streak;
    streak.SetStreakLength(0);
    streak.SetLastCollectedDayUTC(DateTimeUtil::Epoch);
    // Less than half a second off the stored seconds: the same value.
    UserFreeGiftRewardVO gift;
    gift.SetLastCollectedUTC(DateTimeUtil::Epoch + TimeSpan::fromMilliseconds(400));
    EXPECT_FALSE(saves().IsLocalUserSavePending());

    // A real change marks both the local save and the server sync.
    streak.SetLastCollectedDayUTC(at);
    EXPECT_TRUE(saves().IsLocalUserSavePending());
    EXPECT_TRUE(saves().IsUserServerSyncPending());
}

// The gift waits 8 hours (28800 s), and here the limit itself is still too early: 28800 is
// refused, 28801 accepted. This is the opposite of the streak, where the limit is included.
TEST_F(RewardTimerTest, FreeGiftClaimableOverTimes) {
    const DateTime last = Utc(2025, 3, 10, 12);
    struct Case {
        int64_t secondsAfter;
        bool claimable;
    };
    const Case cases[] = {{0, false}, {28799, false}, {28800, false}, {28801, true}, {90000, true}};
    // Repeating the table under another local offset shows that the wait is elapsed time and does
    // not depend on the local calendar.
    for (const TimeSpan offset : {TimeSpan(), TimeSpan::fromHours(-7)}) {
        SetLocalOffset(offset);
        for (const Case& c : cases) {
            UserFreeGiftRewardVO gift;
            gift.SetFreeGiftCollected(last);
            EXPECT_EQ(gift.IsRewardClaimable(last.addSeconds(double(c.secondsAfter))), c.claimable)
                << c.secondsAfter;
        }
    }
    // Without an earlier collection there is nothing to wait for, so the gift can be claimed at
    // once.
    UserFreeGiftRewardVO never;
    EXPECT_TRUE(never.IsRewardClaimable(last));
    EXPECT_EQ(json::encode(never), R"({"LastCollectedUTC":0})");
    never.SetGiftCollected(last);
    EXPECT_EQ(never.FreeGiftAvailableDateUTC(), last.addSeconds(28800));
    EXPECT_EQ(json::encode(never), R"({"LastCollectedUTC":1741608000})");
}

// Half seconds round to the even neighbour: 0.5 becomes 0 and 1.5 becomes 2. A default DateTime is
// the start of year 1, hence the large negative number, and must survive the way there and back.
TEST(DateTimeUtilTest, UnixSecondConversions) {
    EXPECT_EQ(DateTimeUtil::ToUnixTimestamp(DateTimeUtil::Epoch), 0);
    EXPECT_EQ(DateTimeUtil::ToUnixTimestamp(DateTimeUtil::Epoch + TimeSpan::fromMilliseconds(500)), 0);
    EXPECT_EQ(DateTimeUtil::ToUnixTimestamp(DateTimeUtil::Epoch + TimeSpan::fromMilliseconds(1500)), 2);
    EXPECT_EQ(DateTimeUtil::ToUnixTimestamp(DateTime()), -62135596800);
    EXPECT_EQ(DateTimeUtil::ToDateTime(-62135596800), DateTime());
    EXPECT_EQ(DateTimeUtil::ToDateTime(1741608000), Utc(2025, 3, 10, 12));
    EXPECT_EQ(DateTimeUtil::ToDateTime(1741608000).kind(), DateTimeKind::Utc);
    // Seconds beyond the calendar are held at its ends.
    EXPECT_EQ(DateTimeUtil::ToDateTime(INT64_MIN), DateTime::minValue());
    EXPECT_EQ(DateTimeUtil::ToDateTime(INT64_MAX), DateTime::maxValue());
    // Zero seconds is the epoch, the value the reward records take as "not set".
    EXPECT_TRUE(DateTimeUtil::IsDateTimeDefaultValue(DateTimeUtil::ToDateTime(0)));
}

// A damaged record can hold any 64-bit number. The date is held at the end of the calendar, and
// adding the 8 hours to it must stay there too.
TEST(RewardTimerCorruptTest, HugeStoredSecondsDoNotOverflow) {
    UserFreeGiftRewardVO gift = Decode<UserFreeGiftRewardVO>(R"({"LastCollectedUTC":9223372036854775807})");
    EXPECT_EQ(gift.FreeGiftAvailableDateUTC(), DateTime::maxValue());
    UserDailyRewardVO streak = Decode<UserDailyRewardVO>(R"({"LastCollectedDayUTC":-9223372036854775807})");
    EXPECT_EQ(streak.LastCollectedDayUTC(), DateTime::minValue());
}

// ---- purchase transactions and skins ----

TEST(UserIAPTransactionVOTest, FreshAndFilledJson) {
    // Unset texts are written as null instead of being left out. Unset dates are the start of year
    // 1 here, not the epoch as in the reward records.
    UserIAPTransactionVO fresh;
    EXPECT_EQ(
        json::encode(fresh),
        R"({"TransactionID":null,"DefinitionID":null,"LocalizedPriceString":null,"ISOCurrencyCode":null,)"
        R"("WasVuzezEdirSale":false,"WasPriceSale":false,"WasSpecialOffer":false,"VuzezEdirAwarded":0,)"
        R"("State":"STARTED","FailureReason":null,"Receipt":null,)"
        R"("StartDateUTC":-62135596800,"EndDateUTC":-62135596800})");

    UserIAPTransactionVO filled;
    filled.DefinitionID = "iap_bundle_1";
    // The price holds the UTF-8 bytes of the euro sign. Encoding writes it as an escape, and
    // decoding must restore the same bytes.
    filled.LocalizedPriceString = "4,99 \xe2\x82\xac";
    filled.ISOCurrencyCode = "EUR";
    filled.WasPriceSale = true;
    filled.State = UserIAPTransactionState::PURCHASE_AWARDED;
    filled.VuzezEdirAwarded = 1200;
    filled.TransactionID = "T-1";
    filled.Receipt = "{\"r\":1}";
    // The start ends in .5 after the even second 1741608000 and stays there; the end is
    // 1741608001.5 and goes up to 1741608002.
    filled.StartDateUTC = Utc(2025, 3, 10, 12) + TimeSpan::fromMilliseconds(500);      // halves to even: down
    filled.EndDateUTC = Utc(2025, 3, 10, 12, 0, 1) + TimeSpan::fromMilliseconds(500);  // up
    const std::string text = json::encode(filled);
    EXPECT_EQ(
        text,
        R"({"TransactionID":"T-1","DefinitionID":"iap_bundle_1","LocalizedPriceString":"4,99 \u20ac",)"
        R"("ISOCurrencyCode":"EUR","WasVuzezEdirSale":false,"WasPriceSale":true,"WasSpecialOffer":false,)"
        R"("VuzezEdirAwarded":1200,"State":"PURCHASE_AWARDED","FailureReason":null,"Receipt":"{\"r\":1}",)"
        R"("StartDateUTC":1741608000,"EndDateUTC":1741608002})");

    // The half seconds are gone after one round trip. From then on the dates are whole seconds, so
    // encoding again gives the same text.
    UserIAPTransactionVO read = Decode<UserIAPTransactionVO>(text);
    EXPECT_EQ(read.StartDateUTC, Utc(2025, 3, 10, 12));
    EXPECT_EQ(read.EndDateUTC, Utc(2025, 3, 10, 12, 0, 2));
    EXPECT_EQ(read.LocalizedPriceString, filled.LocalizedPriceString);
    EXPECT_FALSE(read.FailureReason.has_value());
    EXPECT_EQ(json::encode(read), text);

    // Absent keys keep their defaults and unknown ones are skipped, but an unknown state name
    // fails the whole decode instead of falling back to STARTED.
    UserIAPTransactionVO partial =
        Decode<UserIAPTransactionVO>(R"({"State":"PURCHASE_VALIDATED","Extra":[]})");
    EXPECT_EQ(partial.State, UserIAPTransactionState::PURCHASE_VALIDATED);
    EXPECT_EQ(partial.EndDateUTC, DateTime());
    EXPECT_FALSE(json::decode<UserIAPTransactionVO>(R"({"State":"LOST"})").ok());
}

TEST(UserSkinDataVOTest, FreshAndFilledJson) {
    UserSkinDataVO fresh;
    EXPECT_EQ(json::encode(fresh), R"({"CharacterSkinID":null,"AvailableEpisodeSkins":[],"WeaponSkins":{}})");
    // The two weapon keys are weapon sizes. Equal text after decoding and encoding shows that
    // lists and map entries keep their order.
    const std::string text =
        R"({"CharacterSkinID":"skin_nubbo_gold","AvailableEpisodeSkins":["skin_a","skin_b"],)"
        R"("WeaponSkins":{"weapon_size_large":"weapon_anvil","weapon_size_small":"weapon_brick"}})";
    UserSkinDataVO read = Decode<UserSkinDataVO>(text);
    EXPECT_EQ(read.CharacterSkinID, "skin_nubbo_gold");
    EXPECT_EQ(read.AvailableEpisodeSkins.size(), 2u);
    EXPECT_EQ(json::encode(read), text);
}

// ---- goals ----

TEST(EpisodeGoalDataVOTest, GoalBitsPerStage) {
    // The list grows on demand up to the stage being set and fills the stages before it with 0.
    // STAGE_6 lands at index 6 while STAGE_2 is at index 1, so an index is not simply the stage
    // number less one.
    EpisodeGoalDataVO goals;
    EXPECT_EQ(json::encode(goals), R"({"GoalData":[]})");
    goals.SetGoalCompleteForStage(EpisodeStageType::STAGE_6, EpisodeGoal::WIN);
    EXPECT_EQ(goals.GoalData(), (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 1}));
    // Nightmare stages keep no goals: the list neither grows nor changes, and asking for their
    // goals gives false.
    for (const auto nightmare : {EpisodeStageType::NIGHTMARE, EpisodeStageType::NIGHTMARE_RERUN5}) {
        goals.SetGoalCompleteForStage(nightmare, EpisodeGoal::WIN);
    }
    EXPECT_EQ(goals.GoalData().size(), 7u);
    // Goals of one stage are bits of one number. NO_DAMAGE and VUZEZ_EDIR together make 6, and
    // setting the second one again must leave it at 6, which adding would not.
    goals.SetGoalCompleteForStage(EpisodeStageType::STAGE_2, EpisodeGoal::NO_DAMAGE);
    goals.SetGoalCompleteForStage(EpisodeStageType::STAGE_2, EpisodeGoal::VUZEZ_EDIR);
    goals.SetGoalCompleteForStage(EpisodeStageType::STAGE_2, EpisodeGoal::VUZEZ_EDIR);
    EXPECT_EQ(json::encode(goals), R"({"GoalData":[0,6,0,0,0,0,1]})");

    struct Case {
        EpisodeStageType stage;
        EpisodeGoal goal;
        bool done;
    };
    const Case cases[] = {
        {EpisodeStageType::STAGE_6, EpisodeGoal::WIN, true},
        {EpisodeStageType::STAGE_6, EpisodeGoal::NO_DAMAGE, false},
        {EpisodeStageType::STAGE_2, EpisodeGoal::WIN, false},
        {EpisodeStageType::STAGE_2, EpisodeGoal::VUZEZ_EDIR, true},
        {EpisodeStageType::STAGE_2, EpisodeGoal::NO_DAMAGE, true},
        {EpisodeStageType::STAGE_10, EpisodeGoal::WIN, false},  // past the list
        {EpisodeStageType::NIGHTMARE, EpisodeGoal::WIN, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(goals.HasCompletedGoalForStage(c.stage, c.goal), c.done)
            << int(c.stage) << "/" << int(c.goal);
    }

    // Resetting writes 0 but keeps the place, so later stages do not move to another index.
    goals.ResetGoalsForStage(EpisodeStageType::STAGE_2);
    goals.ResetGoalsForStage(EpisodeStageType::STAGE_9);  // missing: stays missing
    EXPECT_EQ(json::encode(goals), R"({"GoalData":[0,0,0,0,0,0,1]})");
}

TEST(EpisodeGoalDataVOTest, UnlockedStageUpToTheFinalAct) {
    // Wins the first count stages in playing order. Going through EpisodeStageNumericMap avoids
    // relying on the enum values.
    auto wonUpTo = [](int count) {
        EpisodeGoalDataVO goals;
        for (int i = 0; i < count; ++i) {
            goals.SetGoalCompleteForStage(StageConstants::EpisodeStageNumericMap[size_t(i)],
                                          EpisodeGoal::WIN);
        }
        return goals;
    };
    struct Case {
        int won;
        EpisodeStageType finalAct;
        EpisodeStageType unlocked;
    };
    // The first stage without a win is offered, up to the final act; once that is won too,
    // NIGHTMARE opens. Five wins thus give NIGHTMARE when the act ends at stage 5, but STAGE_6
    // when it ends at stage 6.
    const Case cases[] = {
        {0, EpisodeStageType::STAGE_5, EpisodeStageType::STAGE_1},
        {3, EpisodeStageType::STAGE_5, EpisodeStageType::STAGE_4},
        {5, EpisodeStageType::STAGE_5, EpisodeStageType::NIGHTMARE},
        {5, EpisodeStageType::STAGE_6, EpisodeStageType::STAGE_6},
        {6, EpisodeStageType::STAGE_6, EpisodeStageType::NIGHTMARE},
        {9, EpisodeStageType::STAGE_10, EpisodeStageType::STAGE_10},
        {10, EpisodeStageType::STAGE_10, EpisodeStageType::NIGHTMARE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wonUpTo(c.won).GetUnlockedStage(c.finalAct), c.unlocked) << c.won;
    }
    // A gap before the final act is offered first.
    EpisodeGoalDataVO gap = Decode<EpisodeGoalDataVO>(R"({"GoalData":[1,0,1,1,1]})");
    EXPECT_EQ(gap.GetUnlockedStage(EpisodeStageType::STAGE_5), EpisodeStageType::STAGE_2);
}

}  // namespace
}  // namespace kvo::zeph
