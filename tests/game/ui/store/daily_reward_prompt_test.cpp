/*
 * Drives the daily reward prompt through its scene buttons and checks what reaches the player
 * record, the notification schedule and the analytics queue. A test picks a reward table, may load
 * an ad, opens the prompt at a fixed time and streak, then taps and steps frames until the fades
 * are over. Ads have to be ready before the collect tap, because that decides whether step two
 * (the ad offer) appears or the card goes straight to step three. The managers are installed on
 * the shared app object, so the fixture takes them off again after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "framework/content/abstract_content.hpp"
#include "framework/content/content_group.hpp"
#include "framework/content/content_manager.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/core/clock.hpp"
#include "platform/render/camera.hpp"
#include "platform/services/ads_control.hpp"
#include "player/ads/ads_manager.hpp"
#include "player/data/user_daily_reward_vo.hpp"
#include "player/notifications/android_notification_manager.hpp"
#include "run/definitions/ad_context_vo.hpp"
#include "run/definitions/ads_definition.hpp"
#include "run/definitions/daily_reward_day_bacon_vo.hpp"
#include "run/definitions/daily_rewards_definition.hpp"
#include "tests/game/player/analytics/tracking_manager_fixture.hpp"
#include "ui/store/daily_reward_card.hpp"
#include "ui/store/daily_reward_card_item.hpp"
#include "ui/store/prompt_daily_reward_content.hpp"
#include "ui/store/prompt_daily_reward_controller.hpp"
#include "ui/store/store_data.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph::test {
namespace {

using Type = NotificationManager::NotificationType;
using platform::base::DateTime;
using platform::base::DateTimeKind;

// Noon UTC keeps the test time twelve hours from either day boundary, so whole-day offsets from it
// land clearly on the neighbouring dates.
const DateTime NOW(2026, 3, 10, 12, 0, 0, 0, DateTimeKind::Utc);

// The prompt on a player record with tracking that keeps its events queued, the notification
// manager, and (when asked) a loaded rewarded ad for the daily bonus.
class DailyRewardPromptTest : public TrackingManagerTest {
protected:
    void SetUp() override {
        TrackingManagerTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so the failure has
        // to be checked here before app() is used.
        if (HasFatalFailure()) return;
        app().GuiCamera2D()->object().transform().setPosition(platform::Vec3(0.0f, 0.0f, -1000.0f));
        StartTracking(GDPRConsentState::AGREED);
        // The closed gate holds events in the client's queue, which is where DailyRewardEvents
        // looks for them.
        Client().SetUploadGate([] { return false; });
        notifications = std::make_shared<AndroidNotificationManager>();
        app().NotificationManager = notifications;
        // With this default, day one pays 100 and the ad adds 50. A test that needs other amounts
        // replaces the table before Open.
        SetTable({100, 200, 300, 400, 500, 600, 700}, 1.5f);
    }

    // Each manager is detached from the app before it is disposed, so nothing can reach a disposed
    // one through app(). The base fixture goes last because these steps still use the app. Only
    // tests that called StartAds have an ads manager to remove.
    void TearDown() override {
        app().NotificationManager = nullptr;
        notifications->Dispose();
        if (ads) {
            app().AdsManager = nullptr;
            ads->Dispose();
        }
        TrackingManagerTest::TearDown();
    }

    // Days are numbered from 1, so amounts[0] belongs to day 1. The whole definition is replaced,
    // and an empty list gives a table without days.
    void SetTable(const std::vector<int32_t>& amounts, float multiplier) {
        auto table = std::make_shared<DailyRewardsDefinition>();
        for (size_t i = 0; i < amounts.size(); ++i) {
            auto day = std::make_shared<DailyRewardDayBaconVO>();
            day->Day = int32_t(i + 1);
            day->SetQuantity(amounts[i]);
            table->StreakDayReward.push_back(day);
        }
        table->AdRewardMultiplier = multiplier;
        app().AppData()->DailyRewards = table;
    }

    void StartAds() {
        auto context = std::make_shared<AdContextVO>();
        context->Enabled = true;
        auto definition = std::make_shared<AdsDefinition>();
        // The ad is registered under the context of the store item that the card names by AD_ID,
        // so the definition and the card refer to the same placement.
        definition->RewardedAds.set(
            app().AppData()->Store->GetAdStoreItemByID(DailyRewardCard::AD_ID)->Context, context);
        app().AppData()->Ads = definition;
        ads = std::make_shared<AdsManager>("1a2b3c4d5", "abcdefgh12345678");
        app().AdsManager = ads;
        ads->Init();
        // A failure here leaves only StartAds, and the calling test carries on.
        ASSERT_TRUE(stepUntil([this] { return ads->IsRewardedAdReadyToPlay(); }, 60, "ad loaded"));
    }

    // Sets the clock and the streak before showing the prompt, then waits until it has played in.
    // A streak of 7 starts on 3 March and was last collected on 9 March, so it is unbroken and
    // today's reward is still due. A streak of 0 leaves both dates untouched. The returned card
    // belongs to the content of the prompt held by the fixture.
    DailyRewardCard& Open(int32_t streak = 0) {
        platform::ClockControl(platform::clock()).setUtc(NOW);
        auto& tracking = *app().UserData()->DailyRewardTracking;
        tracking.SetStreakLength(streak);
        if (streak > 0) {
            tracking.SetStreakStartDateUTC(NOW.addDays(-streak));
            tracking.SetLastCollectedDayUTC(NOW.addDays(-1));
        }
        prompt = std::make_shared<PromptDailyRewardController>();
        app().m_ContentManager->Show(prompt);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a timeout is recorded
        // and the function goes on.
        EXPECT_TRUE(stepUntil([&] { return prompt->State() == velmo::ContentState::PlayedIn; }, 240,
                              "prompt played in"));
        return *prompt->GetContent<PromptDailyRewardContent>()->DailyReward;
    }

    // The path is relative to the prompt's Panel object. One step follows the tap, so its effects
    // can be checked as soon as this returns.
    void Click(const std::string& relative) {
        const std::string path =
            prompt->GetContent<velmo::AbstractContent>()->sceneObject().path() + "/Panel/" + relative;
        const auto clicked = ui().click(path);
        ASSERT_TRUE(clicked) << path << ": " << clicked.toString();
        step();
    }

    bool Active(const platform::Ref<platform::ui::CanvasGroup>& step) { return step->object().activeSelf(); }
    std::string Copy(const std::string& key) { return app().m_LocaleManager->GetCopy(key); }

    // The "dailyReward" events tracked so far.
    std::vector<nlohmann::ordered_json> DailyRewardEvents() {
        std::vector<nlohmann::ordered_json> events;
        for (const auto& line : Client().Queue()) {
            auto record = ParseJson(line);
            if (record.at("name") == "dailyReward") events.push_back(record);
        }
        return events;
    }

    std::shared_ptr<AndroidNotificationManager> notifications;
    std::shared_ptr<AdsManager> ads;
    std::shared_ptr<PromptDailyRewardController> prompt;
};

// The table, multiplier and streak are inputs, the rest is expected. The streak counts days
// already collected, so the day on offer is one higher. The bonus is only the extra part: 100 at
// 1.5 gives 50, not 150.
struct AmountCase {
    const char* name;
    std::vector<int32_t> table;
    float multiplier;
    int32_t streak;
    const char* dayLabel;
    int64_t reward;
    int64_t bonus;
    int64_t tomorrow;
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes.
void PrintTo(const AmountCase& c, std::ostream* os) {
    *os << c.name;
}

class DailyRewardAmountTest : public DailyRewardPromptTest,
                              public ::testing::WithParamInterface<AmountCase> {};

TEST_P(DailyRewardAmountTest, StepOneShowsTheStreakDayAndItsReward) {
    const AmountCase& c = GetParam();
    SetTable(c.table, c.multiplier);
    DailyRewardCard& card = Open(c.streak);
    // The day number is not capped by the table: a streak of 7 gives day 8, although the label
    // reads "DAY 7+" and the reward stays at 700.
    EXPECT_EQ(card.CurrentDay(), c.streak + 1);
    EXPECT_EQ(card.VuzezEdirReward(), c.reward);
    EXPECT_EQ(card.VuzezEdirAdReward(), c.bonus);
    EXPECT_EQ(card.m_HeaderText->text(), "DAILY REWARD");
    EXPECT_EQ(card.m_StepOneDayText->text(), c.dayLabel);
    EXPECT_EQ(card.m_StepOneRewardCardItem->QuantityText(), QuantityUtil::FormatQuantityLongForm(c.reward));
    EXPECT_TRUE(Active(card.m_StepOneCanvasGroup));
    EXPECT_FALSE(Active(card.m_StepTwoCanvasGroup));
    EXPECT_FALSE(Active(card.m_StepThreeCanvasGroup));

    Click("StepOne/ButtonCollect");
    // Lets the fade finish. No ad was started, so the card moves from step one to step three,
    // which shows tomorrow's amount.
    stepSeconds(1.2);
    EXPECT_EQ(card.m_StepThreeRewardCardItem->QuantityText(),
              QuantityUtil::FormatQuantityLongForm(c.tomorrow));
}

// In the second case, 700 times 1.5 leaves a bonus of 350, and tomorrow repeats the last day. In
// the third, a quarter of 10 is 2.5, which becomes 2, where rounding halves up would give 3.
INSTANTIATE_TEST_SUITE_P(
    Table, DailyRewardAmountTest,
    ::testing::Values(
        AmountCase{
            "FirstEverCollection", {100, 200, 300, 400, 500, 600, 700}, 1.5f, 0, "DAY 1", 100, 50, 200},
        AmountCase{"PastTheTableKeepsTheLastDay",
                   {100, 200, 300, 400, 500, 600, 700},
                   1.5f,
                   7,
                   "DAY 7+",
                   700,
                   350,
                   700},
        AmountCase{"AQuarterMoreRoundsHalvesToEven", {10, 20}, 1.25f, 0, "DAY 1", 10, 2, 20}),
    [](const ::testing::TestParamInfo<AmountCase>& info) { return std::string(info.param.name); });

TEST_F(DailyRewardPromptTest, OfflineCollectGrantsAdvancesTheStreakAndFinishesWithTwoReminders) {
    DailyRewardCard& card = Open();
    Click("StepOne/ButtonCollect");
    // Granted and recorded at the tap, before any fade.
    EXPECT_EQ(app().UserData()->VuzezEdir(), 100);
    EXPECT_EQ(app().UserData()->DailyRewardTracking->StreakLength(), 1);
    EXPECT_TRUE(app().UserData()->DailyRewardTracking->HasReceivedTodaysReward(NOW));
    stepSeconds(1.2);
    EXPECT_FALSE(Active(card.m_StepOneCanvasGroup));
    EXPECT_FALSE(Active(card.m_StepTwoCanvasGroup));
    ASSERT_TRUE(Active(card.m_StepThreeCanvasGroup));
    EXPECT_EQ(card.m_HeaderText->text(), "COLLECTED!");
    // Collecting alone schedules no reminders. They appear after the Done tap below.
    EXPECT_EQ(notifications->NotificationsToSchedule().size(), 0u);

    Click("StepThree/ButtonDone");
    EXPECT_NE(notifications->NotificationsToSchedule().find(Type::DailyRewardReminder), nullptr);
    EXPECT_NE(notifications->NotificationsToSchedule().find(Type::StreakExpiring), nullptr);
    EXPECT_TRUE(prompt->IsDisposed());
    auto events = DailyRewardEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].at("params").at("rewardDay"), 1);
    EXPECT_EQ(events[0]
                  .at("params")
                  .at("reward")
                  .at("virtualCurrencies")[0]
                  .at("virtualCurrency")
                  .at("virtualCurrencyAmount"),
              100);
    // Finishing the prompt must not pay the reward a second time.
    EXPECT_EQ(app().UserData()->VuzezEdir(), 100);
}

TEST_F(DailyRewardPromptTest, AWatchedAdAddsTheBonusOnceAndAnalyticsKeepsTheBaseAmount) {
    StartAds();
    DailyRewardCard& card = Open();
    Click("StepOne/ButtonCollect");
    stepSeconds(1.2);
    ASSERT_TRUE(Active(card.m_StepTwoCanvasGroup));
    EXPECT_EQ(card.m_StepTwoWatchAdBonusVuzezEdirText->text(), "50!");
    // Step two already shows tomorrow's reward, day two of the default table.
    EXPECT_EQ(card.m_StepTwoRewardCardItem->QuantityText(), "200");

    Click("StepTwo/WatchAd/ButtonWatchAd");
    // Rewarded, then closed: one bonus, one step three.
    ASSERT_TRUE(stepUntil([&] { return Active(card.m_StepThreeCanvasGroup); }, 240, "step three"));
    // The extra steps give a repeated ad callback time to show itself: a second bonus would make
    // the balance 200 instead of 150.
    step(120);
    EXPECT_EQ(app().UserData()->VuzezEdir(), 150);
    EXPECT_TRUE(card.DidWatchAd());
    EXPECT_EQ(card.m_HeaderText->text(), "AD BONUS COLLECTED!");
    Click("StepThree/ButtonDone");
    auto events = DailyRewardEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]
                  .at("params")
                  .at("reward")
                  .at("virtualCurrencies")[0]
                  .at("virtualCurrency")
                  .at("virtualCurrencyAmount"),
              100);
}

TEST_F(DailyRewardPromptTest, DoneOnTheAdOfferFinishesAtOnceWithoutABonus) {
    StartAds();
    DailyRewardCard& card = Open();
    Click("StepOne/ButtonCollect");
    stepSeconds(1.2);
    ASSERT_TRUE(Active(card.m_StepTwoCanvasGroup));
    // Done on this step closes the prompt without passing through step three, yet both reminders
    // are still scheduled.
    Click("StepTwo/ButtonDone");
    EXPECT_TRUE(prompt->IsDisposed());
    EXPECT_EQ(app().UserData()->VuzezEdir(), 100);
    EXPECT_EQ(notifications->NotificationsToSchedule().size(), 2u);
}

TEST_F(DailyRewardPromptTest, AnEmptyTableGrantsNothingAndStillFinishes) {
    // The table has to be swapped before Open, since the log line is expected as soon as the
    // prompt is up.
    SetTable({}, 1.5f);
    Open();
    EXPECT_TRUE(logs().contains("holds no daily rewards"));
    Click("StepOne/ButtonCollect");
    stepSeconds(1.2);
    Click("StepThree/ButtonDone");
    EXPECT_TRUE(prompt->IsDisposed());
    EXPECT_EQ(app().UserData()->VuzezEdir(), 0);
}

}  // namespace
}  // namespace kvo::zeph::test
