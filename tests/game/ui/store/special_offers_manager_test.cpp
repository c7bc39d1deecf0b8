/*
 * Exercises the rules that unlock special offers, mostly by setting player statistics just below
 * and exactly at a threshold and then asking the manager to try. An attempt has two separate
 * outcomes: the return value tells whether the offer is to be shown now, while the player record
 * keeps the unlock and the progress step. Tests therefore check both, since an attempt may return
 * false and still change the record. Most start the store first, because an offer unlocked without
 * it is kept but not reported for showing.
 */
#include "ui/store/special_offers_manager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config_data.hpp"
#include "player/data/user_daily_reward_vo.hpp"
#include "player/data/user_stats.hpp"
#include "tests/game/ui/store/store_test_fixture.hpp"

namespace kvo::zeph::test {
namespace {

class SpecialOffersTest : public StoreTest {
protected:
    SpecialOffersManager& Offers() { return *app().SpecialOffersManager; }
    bool Unlocked(const std::string& id) { return record->HasUnlockedIAPOffer(id); }
    bool Unseen(const std::string& id) {
        // Bound once so that both iterators passed to the search come from the same list.
        const auto& unseen = record->GetUnseenIAPOffers();
        return std::find(unseen.begin(), unseen.end(), id) != unseen.end();
    }
};

struct StepCase {
    // The number of steps already taken, which is also the index of the next entry in the list.
    int32_t current;
    // The lowest value that passes at this step; the test also tries one less, which must fail.
    int32_t threshold;
};

class MasteryStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(MasteryStepTest, ThresholdsFollowTheListThenTheOngoingStep) {
    // Steps 0 to 2 read the list directly. Past its end, each further step adds the ongoing
    // increment of 2 to the last entry: step 3 needs 9 + 2 = 11 and step 4 needs 9 + 4 = 13.
    const std::vector<int32_t> steps = {3, 6, 9};
    const StepCase c = GetParam();
    EXPECT_TRUE(SpecialOffersManager::DoesPassCheck(steps, 2, c.current, c.threshold));
    EXPECT_FALSE(SpecialOffersManager::DoesPassCheck(steps, 2, c.current, c.threshold - 1));
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, MasteryStepTest,
                         ::testing::Values(StepCase{0, 3}, StepCase{1, 6}, StepCase{2, 9}, StepCase{3, 11},
                                           StepCase{4, 13}),
                         [](const auto& info) { return "Step" + std::to_string(info.param.current); });

TEST_F(SpecialOffersTest, AnOfferUnlockedOfflineIsKeptButNotShownNow) {
    app().IsConnectedToNetwork = false;
    // False means only that nothing is shown now. The offer is still recorded as unlocked and
    // unseen, as the next two checks require.
    EXPECT_FALSE(Offers().TryUnlockBundleSpecialOffer("zph_bundle_grumo_starter"));
    EXPECT_TRUE(Unlocked("zph_bundle_grumo_starter"));
    EXPECT_TRUE(Unseen("zph_bundle_grumo_starter"));
    // Already unlocked: refused even once the store is there.
    StartStore();
    EXPECT_FALSE(Offers().TryUnlockBundleSpecialOffer("zph_bundle_grumo_starter"));
    // A different, still locked offer succeeds, which shows that the refusal above came from the
    // earlier unlock and not from the store.
    EXPECT_TRUE(Offers().TryUnlockBundleSpecialOffer("zph_bundle_veska_starter_discount"));
}

TEST_F(SpecialOffersTest, BundleOffersAreRefusedWhenOwnedUnknownOrTheirCharactersAreOwned) {
    StartStore();
    record->UnlockCharacter(CharacterType::GRUMO);
    EXPECT_FALSE(Offers().TryUnlockBundleSpecialOffer("zph_bundle_grumo_starter"));
    // Owning the full-price starter must also block its discounted variant, although the two have
    // different IDs.
    record->MarkOneTimeIAPPurchased("zph_bundle_veska_starter");
    EXPECT_FALSE(Offers().TryUnlockBundleSpecialOffer("zph_bundle_veska_starter_discount"));
    EXPECT_FALSE(Offers().TryUnlockBundleSpecialOffer("zph_no_such_bundle"));
    // Refusals must leave no trace: not one of the three attempts may add an unlock.
    EXPECT_TRUE(record->GetUnlockedIAPOffers().empty());
}

TEST_F(SpecialOffersTest, TheStarterOfferNeedsAWinOnATriggerStage) {
    StartStore();
    EXPECT_FALSE(Offers().TryUnlockStarterBundleSpecialOffer(EpisodeStageType::STAGE_1, false));
    // A win alone isn't enough: stage 3 is won here and refused, while a win on stage 2 unlocks
    // the offer below.
    EXPECT_FALSE(Offers().TryUnlockStarterBundleSpecialOffer(EpisodeStageType::STAGE_3, true));
    EXPECT_FALSE(Unlocked("zph_bundle_grumo_starter"));
    EXPECT_TRUE(Offers().TryUnlockStarterBundleSpecialOffer(EpisodeStageType::STAGE_2, true));
    EXPECT_TRUE(Unlocked("zph_bundle_grumo_starter"));
}

TEST_F(SpecialOffersTest, HardTimesNeedsTheLosingStreakAndRestartsItsCount) {
    StartStore();
    record->Stats->ConsecutiveLosses = 9;
    // The unlock depends on chance once the streak is long enough, so one refusal would prove
    // little. Twenty in a row at nine losses, with the count untouched, show that the roll isn't
    // reached.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(Offers().TryUnlockIAPHardTimesSpecialOffer());
    EXPECT_EQ(record->Stats->ConsecutiveLosses, 9);
    // From 15 losses on the chance is certain.
    record->Stats->ConsecutiveLosses = 15;
    EXPECT_TRUE(Offers().TryUnlockIAPHardTimesSpecialOffer());
    EXPECT_EQ(record->Stats->ConsecutiveLosses, 0);
    EXPECT_TRUE(Unlocked(SpecialOffersManager::HARD_TIMES_ID));
    record->Stats->ConsecutiveLosses = 20;
    // The offer is already unlocked, so nothing is shown, yet the passed roll still restarts the
    // count.
    EXPECT_FALSE(Offers().TryUnlockIAPHardTimesSpecialOffer());
    EXPECT_EQ(record->Stats->ConsecutiveLosses, 0);
}

TEST_F(SpecialOffersTest, HardTimesAtTheThresholdPassesAboutSevenTimesInTen) {
    int passes = 0;
    for (int i = 0; i < 400; ++i) {
        record->Stats->ConsecutiveLosses = 10;
        // Locking the offer and restoring the streak gives each trial the same starting state.
        record->LockIAPOffer(SpecialOffersManager::HARD_TIMES_ID);
        Offers().TryUnlockIAPHardTimesSpecialOffer();
        // The return value can't serve as the signal, since the store isn't started in this test.
        // A count reset to zero marks a passed roll instead.
        passes += record->Stats->ConsecutiveLosses == 0 ? 1 : 0;
    }
    // With 400 trials at 0.7 the standard deviation is about 0.023, so a tolerance of 0.08 is
    // roughly three and a half deviations and rarely fails by chance.
    EXPECT_NEAR(passes / 400.0, 0.7, 0.08);
}

TEST_F(SpecialOffersTest, DividendsStepOnAbilitySpending) {
    StartStore();
    record->Stats->AmountSpentOnAbilitiesBuffer = 4999;
    EXPECT_FALSE(Offers().TryUnlockIAPDividendsSpecialOffer());
    record->Stats->AmountSpentOnAbilitiesBuffer = 5000;
    EXPECT_TRUE(Offers().TryUnlockIAPDividendsSpecialOffer());
    EXPECT_EQ(record->DividendsStep(), 1);
    // The buffer is spent when the step advances, so the next threshold counts from zero and not
    // from the total spending.
    EXPECT_EQ(record->Stats->AmountSpentOnAbilitiesBuffer, 0);
    // Already unlocked: the step still moves on, nothing is shown.
    record->Stats->AmountSpentOnAbilitiesBuffer = 9999;
    EXPECT_FALSE(Offers().TryUnlockIAPDividendsSpecialOffer());
    EXPECT_EQ(record->DividendsStep(), 1);
    // The second step needs 10000, twice the first; 9999 above leaves the step at 1.
    record->Stats->AmountSpentOnAbilitiesBuffer = 10000;
    EXPECT_FALSE(Offers().TryUnlockIAPDividendsSpecialOffer());
    EXPECT_EQ(record->DividendsStep(), 2);
}

TEST_F(SpecialOffersTest, MasteryAndReturnChampStepOnTheirStatistics) {
    StartStore();
    // Starting at step 4 puts the threshold past the listed values: 12 fails and 13 passes,
    // matching the last case of the step test above.
    record->SetMasteryStep(4);
    record->Stats->BestGlobalNightmareScore = 12;
    EXPECT_FALSE(Offers().TryUnlockIAPMasterySpecialOffer());
    record->Stats->BestGlobalNightmareScore = 13;
    EXPECT_TRUE(Offers().TryUnlockIAPMasterySpecialOffer());
    EXPECT_EQ(record->MasteryStep(), 5);

    record->DailyRewardTracking->SetStreakLength(5);
    EXPECT_FALSE(Offers().TryUnlockIAPReturnChampSpecialOffer());
    record->DailyRewardTracking->SetStreakLength(6);
    EXPECT_TRUE(Offers().TryUnlockIAPReturnChampSpecialOffer());
    EXPECT_EQ(record->ReturnChampStep(), 1);
    EXPECT_TRUE(Unlocked(SpecialOffersManager::RETURN_CHAMP_ID));
}

TEST_F(SpecialOffersTest, APurchaseLocksItsOfferAndTheStarterChainsTheDiscount) {
    StartStore();
    record->UnlockIAPOffer("zph_vuzezedir_dividends");
    // An empty result means that this purchase leads to no further offer; the offer itself is
    // locked again either way.
    EXPECT_EQ(Offers().IAPPurchasedCompleted("zph_vuzezedir_dividends"), std::nullopt);
    EXPECT_FALSE(Unlocked("zph_vuzezedir_dividends"));
    record->UnlockIAPOffer("zph_bundle_grumo_starter");
    // Buying this starter names the next bundle to offer, and the caller receives its ID.
    EXPECT_EQ(Offers().IAPPurchasedCompleted("zph_bundle_grumo_starter"),
              std::optional<std::string>("zph_bundle_veska_starter_discount"));
    EXPECT_FALSE(Unlocked("zph_bundle_grumo_starter"));
}

struct UpsellCase {
    int64_t wins;
    bool upgraded;
    bool unlocks;
};

// The shared fixture has no parameter of its own, so the parameter interface is mixed in here.
class LoginUpsellTest : public SpecialOffersTest, public ::testing::WithParamInterface<UpsellCase> {};

TEST_P(LoginUpsellTest, OnTheSecondWinAndEveryTenth) {
    const UpsellCase c = GetParam();
    app().IsConnectedToNetwork = true;
    record->SetIsUpgradedAccount(c.upgraded);
    record->Stats->GlobalWins = c.wins;
    // The result and the unseen flag must agree: 2, 10 and 20 wins raise both, 3 wins raise
    // neither, and an upgraded account gets neither even at 2.
    EXPECT_EQ(Offers().TryUnlockLoginUpsellFromWins(), c.unlocks);
    EXPECT_EQ(record->HasUnseenLoginUpsell(), c.unlocks);
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, LoginUpsellTest,
                         ::testing::Values(UpsellCase{2, false, true}, UpsellCase{3, false, false},
                                           UpsellCase{10, false, true}, UpsellCase{20, false, true},
                                           UpsellCase{2, true, false}),
                         [](const auto& info) {
                             // Two cases share the win count 2, and GoogleTest needs unique names,
                             // so the suffix keeps "Wins2" and "Wins2Upgraded" apart.
                             return "Wins" + std::to_string(info.param.wins) +
                                    (info.param.upgraded ? "Upgraded" : "");
                         });

}  // namespace
}  // namespace kvo::zeph::test
