/*
 * Covers the check that asks the offer wall for earned currency. The fixture installs a manager
 * and sets the app online, and the tests play the wall's part by raising the manager's success and
 * failure events. The command completes at once when it cannot ask, on an answer with nothing to
 * show, on the button of the dialog for an earned amount, or after thirty seconds of scaled time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/commands/check_for_offer_wall_currency_command.hpp"
#include "platform/base/format.hpp"
#include "player/offerwall/tapjoy_offerwall_manager.hpp"
#include "tests/game/app/commands/check_command_fixture.hpp"

namespace kvo::zeph::test {
namespace {

class OfferWallCheckTest : public CheckCommandTest {
protected:
    void SetUp() override {
        CheckCommandTest::SetUp();
        if (HasFatalFailure()) return;
        app().IsConnectedToNetwork = true;
        manager = std::make_shared<TapjoyOfferwallManager>();
        manager->Init();
        // Stops here if the manager did not come up, instead of failing later in a test where the
        // cause is harder to see.
        ASSERT_TRUE(manager->IsAvailable());
        app().TapjoyOfferwallManager = manager;
    }
    void TearDown() override {
        // gtest runs TearDown even after a failed SetUp, so the manager may never have been
        // installed.
        if (app().TapjoyOfferwallManager) app().TapjoyOfferwallManager->Dispose();
        app().TapjoyOfferwallManager = nullptr;
        manager = nullptr;
        // The base teardown goes last, because the lines above still use the app.
        CheckCommandTest::TearDown();
    }
    std::shared_ptr<TapjoyOfferwallManager> manager;
};

TEST_F(OfferWallCheckTest, CompletesAtOnceWhenTheWallCannotAnswer) {
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"no manager", [&] { app().TapjoyOfferwallManager = nullptr; }},
        {"offline", [&] { app().IsConnectedToNetwork = false; }},
        {"already processing", [&] { manager->RewardEarnedCurrency(); }},
    };
    for (const auto& [name, arrange] : cases) {
        // Restores both conditions first, so that each case breaks one thing and does not inherit
        // the one before it.
        app().TapjoyOfferwallManager = manager;
        app().IsConnectedToNetwork = true;
        arrange();
        completions = 0;
        Run<CheckForOfferWallCurrencyCommand>();
        EXPECT_EQ(completions, 1) << name;
        // Drops what this case attached to the manager, so it cannot raise the counter in the next
        // one.
        manager->RemoveListeners();
    }
}

TEST_F(OfferWallCheckTest, NothingEarnedOrAFailureCompletes) {
    // A success with an amount of 0 is treated like a failure: the check completes and no dialog
    // opens.
    const std::vector<std::pair<const char*, std::function<void()>>> answers = {
        {"zero", [&] { manager->OnCurrencyRewardSuccess.raise(0); }},
        {"failure", [&] { manager->OnCurrencyRewardFailed.raise(); }},
    };
    for (const auto& [name, answer] : answers) {
        completions = 0;
        Run<CheckForOfferWallCurrencyCommand>();
        EXPECT_EQ(completions, 0) << name;
        answer();
        EXPECT_EQ(completions, 1) << name;
        EXPECT_EQ(app().OpenDialog(), nullptr) << name;
        manager->RemoveListeners();
    }
    // The answers were not heard again.
    manager->OnCurrencyRewardFailed.raise();
    EXPECT_EQ(completions, 1);
}

TEST_F(OfferWallCheckTest, AnEarnedAmountIsShownAndItsButtonCompletes) {
    Run<CheckForOfferWallCurrencyCommand>();
    manager->OnCurrencyRewardSuccess.raise(25);
    auto dialog = app().OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DataVO()->Header, Copy("CP_MODAL_OFFERWALL_CHECK_REWARD_HEADER"));
    EXPECT_EQ(dialog->DataVO()->MessageTitle, Copy("CP_MODAL_OFFERWALL_CHECK_REWARD_TITLE"));
    EXPECT_EQ(dialog->DataVO()->MessageBody,
              platform::base::format(Copy("CP_MODAL_OFFERWALL_CHECK_REWARD_BODY"), 25));
    // If the copy text had no placeholder, the comparison above would still match, so the number
    // is looked for by itself.
    EXPECT_NE(dialog->DataVO()->MessageBody.find("25"), std::string::npos);
    EXPECT_EQ(completions, 0);
    Press(dialog, 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(OfferWallCheckTest, GivesUpAfterThirtySecondsOfScaledTime) {
    Run<CheckForOfferWallCurrencyCommand>();
    // 29.9 s stay just short of the limit; the 0.2 s below bring it to 30.1 s.
    stepSeconds(29.9f);
    EXPECT_EQ(completions, 0);
    stepSeconds(0.2f);
    EXPECT_EQ(completions, 1);
    // A late answer changes nothing.
    manager->OnCurrencyRewardSuccess.raise(25);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(app().OpenDialog(), nullptr);
}

TEST_F(OfferWallCheckTest, TimeoutFollowsTheTimeScale) {
    setTimeScale(0.5f);
    Run<CheckForOfferWallCurrencyCommand>();
    // At half speed 59.8 s count as 29.9 s, and 0.4 s more make 60.2 s, counted as 30.1 s.
    stepSeconds(59.8f);
    EXPECT_EQ(completions, 0);
    stepSeconds(0.4f);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace kvo::zeph::test
