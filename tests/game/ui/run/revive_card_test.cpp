// The revive offer after a loss: paid with Ink, refused, run out, paid with an ad, and what the
// prompt does with each answer; its price doubling within a run; its answer counting once.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "app/dialogs/error_generic_controller.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "platform/core/object.hpp"
#include "platform/render/camera.hpp"
#include "platform/services/ads_control.hpp"
#include "platform/ui/rect_transform.hpp"
#include "player/ads/ads_manager.hpp"
#include "player/data/ink_spend_type.hpp"
#include "player/data/user_stats.hpp"
#include "run/definitions/ad_context_vo.hpp"
#include "run/definitions/ads_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "tests/game/ui/run/prompt_game_over_test.hpp"
#include "ui/run/ink_blob_revive_card.hpp"
#include "ui/widgets/error_generic_button.hpp"

namespace kvo::zeph::test {
namespace {

// Adds a loadable ad, the death that leads to the offer, and the dialogs' answers to the base
// fixture. Card, RevivePath and the clicks on the offer work only after Die has brought the offer
// up.
class ReviveCardTest : public PromptGameOverTest {
protected:
    void SetUp() override {
        // A fatal failure in the base only returns from the base's own SetUp, so it has to be
        // checked for before the camera is touched.
        PromptGameOverTest::SetUp();
        if (HasFatalFailure()) return;
        // Nearer groups take the pointer first, as on the device: the dialogs over the prompt.
        app().GuiCamera2D()->object().transform().setPosition(platform::Vec3(0.0f, 0.0f, -1000.0f));
    }
    void TearDown() override {
        // Set only by tests that called LoadAd. The app lets go of the manager before it is
        // disposed, and both happen before the base takes the app down.
        if (ads) {
            app().AdsManager = nullptr;
            ads->Dispose();
        }
        PromptGameOverTest::TearDown();
    }

    // A rewarded ad loaded for the revive's ad item.
    void LoadAd() {
        // The definition must hold the revive's ad item before the manager is initialised, and the
        // manager must be ready before Die for the offer to include the ad.
        auto context = std::make_shared<AdContextVO>();
        auto definition = std::make_shared<AdsDefinition>();
        definition->RewardedAds.set(InkBlobReviveCard::AD_ITEM_ID, context);
        app().AppData()->Ads = definition;
        ads = std::make_shared<AdsManager>("1a2b3c4d5", "abcdefgh12345678");
        app().AdsManager = ads;
        ads->Init();
        ASSERT_TRUE(stepUntil([this] { return ads->IsRewardedAdReadyToPlay(); }, 60, "ad loaded"));
    }

    // Kills the character and lets the ending play: the prompt offers the revive.
    void Die() {
        Character().SetCurrentHitPoints(0);
        registry().GameplayDirector->CharacterDeathTriggered(nullptr);
        // Opened through the run's host, since no boss victory plays here to open it. The cards
        // may start only once the prompt has played in.
        std::shared_ptr<IGameOverPrompt> prompt =
            RunHost::Current()->ShowGameOverPrompt({.DidPlayerWin = false});
        ASSERT_TRUE(stepUntil([&] { return PromptPlayedIn(); }, 200, "prompt played in"));
        prompt->BeginShowingCards();
        // Returns as soon as the skip button is visible, which can be before the card has faded
        // in. The countdown may therefore not be running yet when a test goes on.
        ASSERT_TRUE(stepUntil([&] { return ReviveOffered(); }, 120, "revive offered"));
    }
    // Dereferences without a check: the prompt must be open and its card not yet dismissed, as
    // ReviveCard() is null afterwards.
    InkBlobReviveCard& Card() { return *Prompt()->ReviveCard(); }

    // Gives null if no dialog of the group takes input within 240 frames. An open dialog is not
    // enough, because a click before it is interactive could be lost.
    std::shared_ptr<ErrorGenericController> WaitDialog(const std::string& group) {
        std::shared_ptr<ErrorGenericController> dialog;
        stepUntil(
            [&] {
                dialog = app().OpenDialog(group);
                return dialog && dialog->IsInteractive();
            },
            240, "dialog interactive");
        return dialog && dialog->IsInteractive() ? dialog : nullptr;
    }
    // Finds the button by its exact text. The 40 frames after the click let the dialog's answer
    // take effect before the test looks at the card. A failure here does not stop the calling
    // test, only this helper.
    void Answer(const std::string& text) {
        std::shared_ptr<ErrorGenericController> dialog = WaitDialog(ZEPHApplication::DEFAULT_DIALOG_GROUP);
        ASSERT_NE(dialog, nullptr);
        for (const auto& button : dialog->Buttons()) {
            if (button->DataVO()->Text != text) continue;
            ASSERT_TRUE(ui().click(button->sceneObject().path())) << text;
            step(40);
            return;
        }
        FAIL() << "no button " << text;
    }

    // Leaves the insufficient-Ink dialog by its first button.
    void CloseCurrencyDialog() {
        // This dialog opens in a group of its own, so Answer, which looks in the default group,
        // would not find it.
        std::shared_ptr<ErrorGenericController> dialog = WaitDialog(ZEPHApplication::CURRENCY_DIALOG_GROUP);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(ui().click(dialog->Buttons().front()->sceneObject().path()));
        step(40);
    }
    // Steps until the prompt is gone and only then reads the session. If the prompt stays open,
    // the result is false without looking further.
    bool Revived() {
        return stepUntil([&] { return Prompt() == nullptr; }, 120, "the prompt closed") &&
               Session().IsRevive && !registry().GameplayDirector->IsCharacterDead();
    }
    int64_t InkSpentOnRevives() { return User().Stats->GetInkSpent(InkSpendType::REVIVE); }
    // In seconds, read from the content's definition, so the timing checks follow a change of the
    // limit.
    float TimeLimit() { return Session().Definition->InitialSetup->ReviveTimeLimit; }

    std::shared_ptr<AdsManager> ads;
};

// How the player answers the offer, and what follows.
enum class Reply {
    PAY,
    DECLINE_THEN_SKIP,
    SKIP,
    WAIT,
    PAY_WITHOUT_ENOUGH_INK,
    WATCH_AD,
    WATCH_AD_UNREWARDED
};

// One answer to the offer, with the player's Ink before the run and the Ink expected once the
// outcome is settled.
struct ReviveCase {
    std::string Name;
    Reply Answer;
    int64_t Ink;
    bool Revived;
    int64_t InkAfter;
};

void PrintTo(const ReviveCase& c, std::ostream* os) {
    *os << c.Name;
}

class ReviveOfferTest : public ReviveCardTest, public testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveOfferTest, TheAnswerRevivesOrLeadsToTheLossCardsAndInkIsSpentOnlyOnARevive) {
    const ReviveCase& c = GetParam();
    // Set before the run begins, so the offer shows this balance and any later difference comes
    // from the revive.
    User().SetInk(c.Ink);
    ASSERT_TRUE(BeginAndShowHud());
    const bool withAd = c.Answer == Reply::WATCH_AD || c.Answer == Reply::WATCH_AD_UNREWARDED;
    // Loaded before the death because the ad button's visibility is checked as soon as the offer
    // appears.
    if (withAd) LoadAd();
    if (c.Answer == Reply::WATCH_AD_UNREWARDED)
        platform::services::AdsControl().setCloseOrder(platform::services::AdCloseOrder::CloseOnly);
    Die();
    EXPECT_EQ(ui().text(RevivePath("BodyText")), "SAVE ME");
    EXPECT_EQ(ui().text(RevivePath("UseInkButton/UseInkText")), "USE");
    EXPECT_EQ(ui().text(RevivePath("UseInkButton/UseInkAmountText")), "10");
    EXPECT_EQ(ui().text(RevivePath("CurrentInkAmountText")), std::to_string(c.Ink));
    EXPECT_EQ(ui().isVisible(RevivePath("WatchAdButton")), withAd);
    EXPECT_FALSE(Shown("NextCardButton"));

    switch (c.Answer) {
        case Reply::PAY:
            // Pressing the button only opens the confirmation; the Ink is spent on "YES". The next
            // case shows that "NO" leaves all 50 in place.
            ASSERT_TRUE(ui().click(RevivePath("UseInkButton")));
            Answer("YES");
            break;
        case Reply::DECLINE_THEN_SKIP:
            ASSERT_TRUE(ui().click(RevivePath("UseInkButton")));
            EXPECT_FALSE(Card().IsCountingDown()) << "paused while the player decides";
            Answer("NO");
            EXPECT_TRUE(Card().IsCountingDown());
            ASSERT_TRUE(ui().click(RevivePath("SkipButton")));
            break;
        case Reply::SKIP:
            ASSERT_TRUE(ui().click(RevivePath("SkipButton")));
            break;
        // Nothing is pressed: the wait for the cards below outlasts the time limit by two seconds
        // and sees the offer run out.
        case Reply::WAIT:
            break;
        case Reply::PAY_WITHOUT_ENOUGH_INK:
            ASSERT_TRUE(ui().click(RevivePath("UseInkButton")));
            EXPECT_NE(WaitDialog(ZEPHApplication::CURRENCY_DIALOG_GROUP), nullptr);
            EXPECT_TRUE(Card().IsCountingDown()) << "the countdown runs on behind the dialog";
            break;
        case Reply::WATCH_AD:
        case Reply::WATCH_AD_UNREWARDED:
            ASSERT_TRUE(ui().click(RevivePath("WatchAdButton")));
            EXPECT_FALSE(Card().IsCountingDown()) << "paused while the ad plays";
            break;
    }
    if (c.Answer == Reply::WATCH_AD_UNREWARDED) {
        // Closing the ad without its reward neither revives nor refuses. The countdown resumes on
        // the same unresolved card and then runs out.
        ASSERT_TRUE(stepUntil([&] { return Card().IsCountingDown(); }, 120, "the offer goes on"));
        EXPECT_TRUE(Prompt()->ReviveCard() && !Card().HasResolved());
    }
    if (c.Revived) {
        EXPECT_TRUE(Revived());
        EXPECT_EQ(Tracked("runEnd"), 0u) << "a revived run is not over";
        EXPECT_EQ(User().Stats->GetLosses(), 0);
    } else {
        // Long enough for every refused case: a skip ends the offer early, while the others need
        // the whole time limit plus the change to the cards.
        ASSERT_TRUE(
            stepUntil([&] { return Shown("NextCardButton"); }, Frames(TimeLimit() + 2.0), "the cards"));
        EXPECT_EQ(Prompt()->ReviveCard(), nullptr) << "dismissed";
        // The dialog outlives the offer and lies over the prompt, so it has to go before NEXT can
        // be pressed.
        if (c.Answer == Reply::PAY_WITHOUT_ENOUGH_INK) CloseCurrencyDialog();
        const std::vector<std::string> cards = PressNextToTheEnd();
        ASSERT_FALSE(cards.empty());
        EXPECT_EQ(cards.front(), "GameOverLoseCard");
        EXPECT_EQ(cards.back(), "GameOverStatsCard");
        EXPECT_EQ(Tracked("runEnd"), 1u);
    }
    EXPECT_EQ(User().Ink(), c.InkAfter);
    // Checks the balance against the statistics. Paying takes 10 to 0 and records 10, while a
    // refusal or an ad records 0.
    EXPECT_EQ(InkSpentOnRevives(), c.Ink - c.InkAfter);
}

// The price is 10, so 10 and 9 Ink test both sides of the limit: the first just pays, the second
// falls one short.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReviveOfferTest,
    testing::Values(ReviveCase{"PaidWithExactlyTheCost", Reply::PAY, 10, true, 0},
                    ReviveCase{"DeclinedInTheDialogThenSkipped", Reply::DECLINE_THEN_SKIP, 50, false, 50},
                    ReviveCase{"Skipped", Reply::SKIP, 50, false, 50},
                    ReviveCase{"TimedOut", Reply::WAIT, 50, false, 50},
                    ReviveCase{"NotEnoughInkRunsOut", Reply::PAY_WITHOUT_ENOUGH_INK, 9, false, 9},
                    ReviveCase{"RewardedAd", Reply::WATCH_AD, 50, true, 50},
                    ReviveCase{"AdClosedEarlyRunsOut", Reply::WATCH_AD_UNREWARDED, 50, false, 50}),
    [](const testing::TestParamInfo<ReviveCase>& info) { return info.param.Name; });

// Repeats the steps of Die without its last wait, because the card has to be observed from the
// frame it is created.
TEST_F(ReviveCardTest, TheCountdownStartsOnceTheCardHasFadedIn) {
    ASSERT_TRUE(BeginAndShowHud());
    Character().SetCurrentHitPoints(0);
    registry().GameplayDirector->CharacterDeathTriggered(nullptr);
    std::shared_ptr<IGameOverPrompt> prompt = RunHost::Current()->ShowGameOverPrompt({.DidPlayerWin = false});
    ASSERT_TRUE(stepUntil([&] { return PromptPlayedIn(); }, 200, "prompt played in"));
    prompt->BeginShowingCards();
    ASSERT_NE(Prompt()->ReviveCard(), nullptr);
    platform::ui::RectTransform& fill = *platform::ui::rectOf(*find(RevivePath("TimerBar/TimerBarFill")));
    // The bar's full width, read before the countdown shrinks it.
    const float width = fill.sizeDelta().x;
    // Stops two frames before the fade ends. The time left is compared exactly because nothing may
    // have been taken from it yet.
    step(Frames(AbstractGameOverCard::FADE_TIME) - 2);
    EXPECT_FALSE(Card().IsCountingDown());
    EXPECT_EQ(Card().TimeLeft(), TimeLimit());
    // The 4 extra frames cover the last two of the fade and leave two to spare, well within the
    // tolerance of 0.1 s, or 6 frames.
    step(Frames(TimeLimit() / 2.0f) + 4);
    EXPECT_TRUE(Card().IsCountingDown());
    EXPECT_NEAR(Card().TimeLeft(), TimeLimit() / 2.0f, 0.1f);
    EXPECT_NEAR(fill.sizeDelta().x, width / 2.0f, width * 0.02f);
    ASSERT_TRUE(stepUntil([&] { return Card().HasResolved(); }, Frames(TimeLimit() / 2.0f) + 4, "time out"));
    EXPECT_EQ(fill.sizeDelta().x, 0.0f);
}

TEST_F(ReviveCardTest, AnInkDialogOpenedDuringTheFadeInHoldsTheCountdownUntilAnswered) {
    User().SetInk(50);
    ASSERT_TRUE(BeginAndShowHud());
    Die();
    ASSERT_TRUE(ui().click(RevivePath("UseInkButton")));
    // The countdown would otherwise have begun within this second. The full time left shows that
    // the open dialog kept it from starting at all.
    step(Frames(1.0));
    EXPECT_FALSE(Card().IsCountingDown());
    EXPECT_EQ(Card().TimeLeft(), TimeLimit());
    Answer("NO");
    EXPECT_TRUE(Card().IsCountingDown());
    // Answer steps 40 frames after the click, so some of the time has already gone.
    EXPECT_LT(Card().TimeLeft(), TimeLimit());
}

TEST_F(ReviveCardTest, EachReviveOfARunCostsTwiceThePreviousOne) {
    User().SetInk(100);
    ASSERT_TRUE(BeginAndShowHud());
    int64_t spent = 0;
    // The three prices add up to 70 and leave 30 of the 100 Ink. Each round needs a completed
    // revive before the character can die again.
    for (int64_t cost : {10, 20, 40}) {
        SCOPED_TRACE(cost);
        Die();
        EXPECT_EQ(ui().text(RevivePath("UseInkButton/UseInkAmountText")), std::to_string(cost));
        ASSERT_TRUE(ui().click(RevivePath("UseInkButton")));
        Answer("YES");
        ASSERT_TRUE(Revived());
        spent += cost;
        EXPECT_EQ(User().Ink(), 100 - spent);
        step(Frames(1.0));
    }
    // Three doublings from 1 give 8, and the base price of 10 makes the next revive 80.
    EXPECT_EQ(Session().ReviveMultiplier(), 8);
    // The fourth would cost 80: more than is left.
    Die();
    EXPECT_EQ(ui().text(RevivePath("UseInkButton/UseInkAmountText")), "80");
    ASSERT_TRUE(ui().click(RevivePath("UseInkButton")));
    EXPECT_NE(WaitDialog(ZEPHApplication::CURRENCY_DIALOG_GROUP), nullptr);
    EXPECT_EQ(User().Ink(), 30);
}

TEST_F(ReviveCardTest, TheCostAndTheMultiplierStopAtTheLargestValueInsteadOfOverflowing) {
    ASSERT_TRUE(BeginAndShowHud());
    // With 2^62, ten times the multiplier is beyond int64_t, and doubling it gives 2^63, one more
    // than the largest value. Both must stop at that largest value. The multiplier has already
    // moved on here although nothing was paid: making the offer is enough to double it.
    Session().SetReviveMultiplier(int64_t(1) << 62);
    Die();
    const int64_t largest = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(ui().text(RevivePath("UseInkButton/UseInkAmountText")), std::to_string(largest));
    EXPECT_EQ(Session().ReviveMultiplier(), largest);
}

TEST_F(ReviveCardTest, OfflineTheAdIsNotOffered) {
    ASSERT_TRUE(BeginAndShowHud());
    // The ad is loaded before the connection goes, so being offline is the only reason left for
    // the button to be missing.
    LoadAd();
    app().IsConnectedToNetwork = false;
    Die();
    EXPECT_FALSE(ui().isVisible(RevivePath("WatchAdButton")));
    EXPECT_TRUE(ui().isVisible(RevivePath("UseInkButton")));
}

TEST_F(ReviveCardTest, AnAnswerAfterTheOfferResolvedDoesNothing) {
    User().SetInk(50);
    ASSERT_TRUE(BeginAndShowHud());
    LoadAd();
    // The ad lasts 60 frames, so its reward arrives within the 90 frames stepped further down,
    // after SKIP has already settled the offer.
    platform::services::AdsControl().setAdLengthFrames(60);
    Die();
    int timeOuts = 0;
    int revives = 0;
    Card().OnTimeOut.add([&] { ++timeOuts; });
    Card().OnRevive.add([&] { ++revives; });
    // SKIP stays live while the ad plays; the ad's reward then comes too late.
    ASSERT_TRUE(ui().click(RevivePath("WatchAdButton")));
    ASSERT_TRUE(ui().click(RevivePath("SkipButton")));
    EXPECT_EQ(timeOuts, 1);
    // Pressed again while the card fades out.
    EXPECT_TRUE(ui().click(RevivePath("SkipButton")));
    // Both clicks still reach their buttons, so it is the resolved card that has to ignore them,
    // and not a hidden button that blocks them.
    EXPECT_TRUE(ui().click(RevivePath("UseInkButton")));
    step(Frames(1.5));
    EXPECT_EQ(timeOuts, 1);
    EXPECT_EQ(revives, 0);
    EXPECT_EQ(app().OpenDialog(), nullptr) << "no Ink confirmation";
    ASSERT_TRUE(stepUntil([&] { return Shown("NextCardButton"); }, 120, "the cards"));
    EXPECT_FALSE(Session().IsRevive);
    EXPECT_TRUE(registry().GameplayDirector->IsCharacterDead());
    EXPECT_EQ(User().Ink(), 50);
    // A late second answer could end the run twice or revive it after its end. Exactly one event
    // shows that neither happened.
    EXPECT_EQ(Tracked("runEnd"), 1u);
}

}  // namespace
}  // namespace kvo::zeph::test
