/*
 * Drives the Tapjoy offerwall manager through its currency reward flow by calling the response
 * handlers directly, so no test waits for the service. RewardEarnedCurrency opens a flow, a
 * balance answer moves it on, and a positive balance needs a spend answer as well before anything
 * is paid. The fixture collects the two reward events in successes and failures, and the tests
 * compare these with the processing flag and the player's VuzezEdir balance.
 */
#include "player/offerwall/tapjoy_offerwall_manager.hpp"

#include <memory>
#include <vector>

#include "player/data/user_data.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {
namespace {

class TapjoyOfferwallManagerTest : public ZephAppTest {
protected:
    void SetUp() override {
        ZephAppTest::SetUp();
        app().IsConnectedToNetwork = true;
        // VuzezEdir() reads through app().UserData(), so a record has to be installed before a
        // test measures a grant.
        app().SetUserData(std::make_shared<UserData>());
        manager = std::make_shared<TapjoyOfferwallManager>();
        // Both handlers write into this fixture, so the manager must not raise these events once
        // the fixture is gone.
        manager->OnCurrencyRewardSuccess.add([this](int32_t amount) { successes.push_back(amount); });
        manager->OnCurrencyRewardFailed.add([this] { ++failures; });
    }

    void TearDown() override {
        // Disposed before the base teardown, in the reverse order of SetUp.
        manager->Dispose();
        ZephAppTest::TearDown();
    }

    int64_t VuzezEdir() { return app().UserData()->VuzezEdir(); }

    std::shared_ptr<TapjoyOfferwallManager> manager;
    std::vector<int32_t> successes;
    int failures = 0;
};

TEST_F(TapjoyOfferwallManagerTest, OfflineTheFlowFailsAtOnce) {
    // SetUp puts the app online, so the flag is cleared before Init.
    app().IsConnectedToNetwork = false;
    manager->Init();
    EXPECT_FALSE(manager->IsAvailable());
    manager->RewardEarnedCurrency();
    // The failure arrives inside RewardEarnedCurrency itself; no response handler has been called.
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(manager->IsProcessingCurrencyRewardTransaction());
}

TEST_F(TapjoyOfferwallManagerTest, RewardFlow) {
    struct Case {
        const char* name;
        int32_t balance;
        bool spendSucceeds;
        std::vector<int32_t> expectedSuccesses;
        int expectedFailures;
        int64_t expectedGrant;
    };
    // A balance of -5 is reported as a success of 0, the same as nothing earned, while a refused
    // spend of 120 gives one failure and no grant.
    const Case cases[] = {
        {"balance spent", 120, true, {120}, 0, 120},
        {"nothing earned", 0, true, {0}, 0, 0},
        {"negative balance", -5, true, {0}, 0, 0},
        {"spend failed", 120, false, {}, 1, 0},
    };
    manager->Init();
    ASSERT_TRUE(manager->IsAvailable());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        successes.clear();
        failures = 0;
        // The rows share one player record, so the grant is measured as a difference: the first
        // row leaves 120 behind for the next ones.
        const int64_t before = VuzezEdir();
        manager->RewardEarnedCurrency();
        ASSERT_TRUE(manager->IsProcessingCurrencyRewardTransaction());
        manager->HandleOnGetCurrencyBalanceSuccessResponse("VuzezEdir", c.balance);
        if (c.balance > 0) {
            // A positive balance is not reported until the spend is confirmed; 0 and -5 end the
            // flow at the balance answer.
            EXPECT_TRUE(successes.empty());
            // The spend answer carries 0 here, yet 120 is granted, so the amount comes from the
            // balance answer.
            if (c.spendSucceeds)
                manager->HandleOnSpendCurrencySuccessResponse("VuzezEdir", 0);
            else
                manager->HandleOnSpendCurrencyFailureResponse("declined");
        }
        EXPECT_EQ(successes, c.expectedSuccesses);
        EXPECT_EQ(failures, c.expectedFailures);
        EXPECT_EQ(VuzezEdir() - before, c.expectedGrant);
        EXPECT_FALSE(manager->IsProcessingCurrencyRewardTransaction());
    }
}

TEST_F(TapjoyOfferwallManagerTest, AnswersOutsideAFlowGrantNothing) {
    manager->Init();
    manager->RewardEarnedCurrency();
    manager->HandleOnGetCurrencyBalanceSuccessResponse("VuzezEdir", 50);
    manager->HandleOnSpendCurrencySuccessResponse("VuzezEdir", 50);
    const int64_t afterGrant = VuzezEdir();
    // A repeated answer of the service does not pay the balance a second time.
    manager->HandleOnSpendCurrencySuccessResponse("VuzezEdir", 50);
    // No flow is open any more, so this must not add a success of 0, and the late failure below
    // must not count either.
    manager->HandleOnGetCurrencyBalanceSuccessResponse("VuzezEdir", 0);
    manager->HandleOnGetCurrencyBalanceFailureResponse("late");
    EXPECT_EQ(VuzezEdir(), afterGrant);
    EXPECT_EQ(successes, std::vector<int32_t>{50});
    EXPECT_EQ(failures, 0);
}

TEST_F(TapjoyOfferwallManagerTest, AFlowWithoutAnswerIsEndedByTheNextRequest) {
    manager->Init();
    manager->RewardEarnedCurrency();
    // The second request ends the unanswered flow with a failure and opens no new one; it takes
    // the third request to start again.
    manager->RewardEarnedCurrency();
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(manager->IsProcessingCurrencyRewardTransaction());
    manager->RewardEarnedCurrency();
    EXPECT_TRUE(manager->IsProcessingCurrencyRewardTransaction());
    manager->HandleOnGetCurrencyBalanceFailureResponse("timeout");
    EXPECT_EQ(failures, 2);
    EXPECT_FALSE(manager->IsProcessingCurrencyRewardTransaction());
}

}  // namespace
}  // namespace kvo::zeph::test
